// Undo and redo through the editor frame, on the weapons editor: every kind of committed edit
// (a typed value, add, remove, reset, duplicate, rename, delete all, new) is taken back with
// Ctrl+Z and made again with Ctrl+Y, the lists, the boxes and the yellow marks following; an
// undo marks the kind changed so the compile set is merged again.

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QListWidget>
#include <QPushButton>
#include <QToolTip>
#include <QtTest>

#include "compiler/merge.h"
#include "data/data_set.h"
#include "running_program.h"
#include "shell/edit_helpers.h"
#include "shell/status_panel.h"
#include "shell/text_codec.h"
#include "turrets/warheads_editor.h"
#include "turrets/weapons_editor.h"
#include "vehicles/design_editor.h"
#include "vehicles/terrain_editor.h"
#include "vehicles/terrain_table.h"

namespace tb::test {

namespace {

enum Tab { kList = 1, kEdit = 2, kDamage = 5 };

enum class EditKind { Value, Add, Remove, Reset, Duplicate, Rename, DeleteAll, New };

}  // namespace

class EditorUndoTest : public QObject {
  Q_OBJECT

  std::unique_ptr<RunningProgram> run_;
  app::WeaponsEditor* editor_ = nullptr;

  Session& S() { return run_->Session(); }
  app::ItemLists& Lists() { return *editor_->PrimaryLists(); }
  const std::vector<WeaponData>& Weapons() { return S().ProjectSet.Weapons.Items; }
  QLineEdit* Box(const char* name) { return editor_->findChild<QLineEdit*>(QLatin1String(name)); }
  QStringList ProjectNames() { return ColumnTexts(Lists().ProjectList(), app::kColumnName); }

  [[nodiscard]] bool Add(const std::string& id) {
    editor_->ChangeTab(kList);
    QTreeWidgetItem* item = Lists().StockItem(id);
    if (!item) return false;
    ClickItem(Lists().StockList(), item);
    QTest::mouseClick(Lists().AddButton(), Qt::LeftButton);
    return editor_->CurWeapon() > 0;
  }
  void Type(const char* name, const QString& text) {
    QLineEdit* box = Box(name);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
  }
  // The keys, sent to whatever has the focus in the window.
  void Press(Qt::Key key) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : editor_;
    QTest::keyClick(target, key, Qt::ControlModifier);
  }
  QAction* EditEntry(const char* caption) {
    for (QAction* action : editor_->EditMenu()->actions()) {
      if (action->text() == QLatin1String(caption)) return action;
    }
    return nullptr;
  }

  void DoEdit(EditKind kind) {
    switch (kind) {
      case EditKind::Value:
        editor_->ChangeTab(kDamage);
        Type("txtFirepower", "123");  // three keys, one step
        break;
      case EditKind::Add: {
        editor_->ChangeTab(kList);
        QTreeWidgetItem* item = Lists().StockItem("Rocket-Pod");
        QVERIFY(item);
        ClickItem(Lists().StockList(), item);  // the press, then the second click
        QTest::mouseDClick(Lists().StockList()->viewport(), Qt::LeftButton, {},
                           Lists().StockList()->visualItemRect(item).center());
        break;
      }
      case EditKind::Remove:
        run_->Answer(Answer::Yes);
        Lists().RemoveCurrent();
        break;
      case EditKind::Reset:
        run_->Answer(Answer::Yes);
        Lists().ResetCurrent();
        break;
      case EditKind::Duplicate:
        Press(Qt::Key_D);
        break;
      case EditKind::Rename:
        editor_->ChangeTab(kEdit);
        Type("txtName", "Zapper");
        break;
      case EditKind::DeleteAll:
        run_->Answer(Answer::Yes);
        Lists().DeleteAll();
        break;
      case EditKind::New:
        editor_->ChangeTab(kList);
        QTest::mouseClick(Lists().NewButton(), Qt::LeftButton);
        break;
    }
  }

 private slots:
  void init() {
    run_ = std::make_unique<RunningProgram>();
    QVERIFY(run_->Started);
    editor_ = qobject_cast<app::WeaponsEditor*>(run_->Editors().Editor(app::kModuleWeapons));
    QVERIFY(editor_);
    editor_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor_));
  }
  void cleanup() {
    editor_ = nullptr;
    run_.reset();
  }

  void EveryEditIsUndoneAndRedone_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("value") << static_cast<int>(EditKind::Value);
    QTest::newRow("add") << static_cast<int>(EditKind::Add);
    QTest::newRow("remove") << static_cast<int>(EditKind::Remove);
    QTest::newRow("reset") << static_cast<int>(EditKind::Reset);
    QTest::newRow("duplicate") << static_cast<int>(EditKind::Duplicate);
    QTest::newRow("rename") << static_cast<int>(EditKind::Rename);
    QTest::newRow("delete all") << static_cast<int>(EditKind::DeleteAll);
    QTest::newRow("new") << static_cast<int>(EditKind::New);
  }
  void EveryEditIsUndoneAndRedone() {
    QFETCH(int, kind);
    QVERIFY(Add("Cannon-Light"));
    QVERIFY(Add("Cannon-Medium"));
    // A value of its own, so that a reset has something to take back.
    editor_->ChangeTab(kDamage);
    Type("txtFirepower", "99");
    editor_->Tabs()->setFocus();  // the focus moves on: the next typing is a step of its own
    QVERIFY(Lists().Current() == 2);
    const std::vector<WeaponData> before = Weapons();
    const QStringList namesBefore = ProjectNames();

    DoEdit(static_cast<EditKind>(kind));
    const std::vector<WeaponData> after = Weapons();
    QVERIFY(after != before);
    const QStringList namesAfter = ProjectNames();

    QVERIFY(PrepareCompileSet(S()) == 0);
    QVERIFY(!CompileSetIsStale(S()));
    Press(Qt::Key_Z);
    QVERIFY(Weapons() == before);
    QCOMPARE(ProjectNames(), namesBefore);
    QVERIFY(editor_->Status()->Text().startsWith(QStringLiteral("Undone: ")));
    QVERIFY(CompileSetIsStale(S()));  // merged again before the next compile
    QVERIFY(HasUnsavedChanges(S().ProjectSet));
    // The stock list ghosts exactly what the project holds again.
    for (const char* id : {"Cannon-Light", "Cannon-Medium", "Rocket-Pod"}) {
      const bool held = FindById(S().ProjectSet, ComponentKind::Weapon, id) >= 0;
      QCOMPARE(Lists().StockItem(id)->data(0, Qt::UserRole + 2).toBool(), held);
    }

    Press(Qt::Key_Y);
    QVERIFY(Weapons() == after);
    QCOMPARE(ProjectNames(), namesAfter);
    QVERIFY(editor_->Status()->Text().startsWith(QStringLiteral("Redone: ")));
  }

  void TheBoxesAndTheirYellowMarksFollow() {
    QVERIFY(Add("Cannon-Light"));
    editor_->ChangeTab(kDamage);
    QLineEdit* firepower = Box("txtFirepower");
    const QString stock = firepower->text();
    Type("txtFirepower", "250");
    QVERIFY(app::DiffersFromStock(firepower));
    QVERIFY(firepower->hasFocus());
    // Ctrl+Z in the box is the window's undo, not the box's own.
    Press(Qt::Key_Z);
    QCOMPARE(firepower->text(), stock);
    QVERIFY(!app::DiffersFromStock(firepower));
    QCOMPARE(editor_->CurrentTab(), static_cast<int>(kDamage));
    QTest::keyClick(firepower, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // redo
    QCOMPARE(firepower->text(), QStringLiteral("250"));
    QVERIFY(app::DiffersFromStock(firepower));

    // The menu names what would be undone; with nothing left the keys say so.
    editor_->EditMenu()->popup(QPoint());
    QVERIFY(EditEntry("&Undo change to Light Cannon"));
    editor_->EditMenu()->close();
    Press(Qt::Key_Z);
    Press(Qt::Key_Z);  // the add
    Press(Qt::Key_Z);
    QCOMPARE(editor_->Status()->Text(), QStringLiteral("Nothing to undo"));
    QCOMPARE(CountOf(S().ProjectSet, ComponentKind::Weapon), 0);
  }

  void AHundredStepsAreKept() {
    QVERIFY(Add("Cannon-Light"));
    editor_->ChangeTab(kDamage);
    for (int n = 1; n <= 120; ++n) {
      Type("txtFirepower", QString::number(n));
      editor_->Tabs()->setFocus();  // the focus moves on: every value its own step
    }
    for (int n = 0; n < 100; ++n) Press(Qt::Key_Z);
    QCOMPARE(Weapons()[1].Firepower, std::int16_t{20});
    QCOMPARE(Box("txtFirepower")->text(), QStringLiteral("20"));
  }

  void TheWarheadsChartIsUndoneInBothItsWindows() {
    auto* warheads = qobject_cast<app::WarheadsEditor*>(
        run_->Editors().OpenEditor(app::kModuleWarheads));
    QVERIFY(warheads);
    QVERIFY(warheads->UndoAction());
    QVERIFY(QTest::qWaitForWindowActive(warheads));
    QTest::mouseClick(warheads->EnableBox(4), Qt::LeftButton, {}, QPoint(6, 6));
    QVERIFY(S().ProjectSet.Warheads.Rows[4].Enabled);
    QTest::keyClick(warheads, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!S().ProjectSet.Warheads.Rows[4].Enabled);
    QVERIFY(!warheads->EnableBox(4)->isChecked());
    // The weapons editor's strip edits the same chart: its Ctrl+Y brings the row back.
    editor_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor_));
    Press(Qt::Key_Y);
    QVERIFY(S().ProjectSet.Warheads.Rows[4].Enabled);
    QVERIFY(warheads->EnableBox(4)->isChecked());
  }

  // The design and terrain editors get the same through the frame: their lists' commands, typed
  // values, the graphics entries of a propulsion, the terrain grid; chart cells show and reset
  // their stock value.
  void TheDesignAndTerrainEditorsUndoThroughTheFrame() {
    using Tab = app::DesignEditor::Tab;
    auto* design =
        qobject_cast<app::DesignEditor*>(run_->Editors().OpenEditor(app::kModuleDesign));
    QVERIFY(design);
    QVERIFY(QTest::qWaitForWindowActive(design));
    const auto find = [design](const char* name) {
      return design->findChild<QWidget*>(QLatin1String(name));
    };
    const auto key = [](QWidget* window, Qt::Key which) {
      QTest::keyClick(window, which, Qt::ControlModifier);
    };
    app::ItemLists& chassis = *design->ChassisLists();
    design->ChangeTab(Tab::kTabChassis);
    QTest::mouseClick(chassis.NewButton(), Qt::LeftButton);
    QCOMPARE(chassis.Current(), 1);
    QCOMPARE(S().ProjectSet.Chassis.Items[1].ID, std::string("NewChassis"));
    QCOMPARE(S().ProjectSet.Chassis.Items[1].Name, std::string("New Chassis"));
    key(design, Qt::Key_Z);
    QCOMPARE(CountOf(S().ProjectSet, ComponentKind::Chassis), 0);

    design->ChangeTab(Tab::kTabChassis);
    ClickItem(chassis.StockList(), chassis.StockItem("Body7ABT"));
    QTest::mouseClick(chassis.AddButton(), Qt::LeftButton);
    design->ChangeTab(Tab::kTabSpecs);
    auto* cost = qobject_cast<QLineEdit*>(find("txtCost"));
    const QString stockCost = cost->text();
    cost->setFocus();
    cost->selectAll();
    QTest::keyClicks(cost, QStringLiteral("120"));
    QCOMPARE(S().ProjectSet.Chassis.Items[1].Cost, 120);
    key(design, Qt::Key_Z);
    QCOMPARE(cost->text(), stockCost);
    QVERIFY(!app::DiffersFromStock(cost));
    key(design, Qt::Key_Z);
    QCOMPARE(CountOf(S().ProjectSet, ComponentKind::Chassis), 0);
    key(design, Qt::Key_Y);
    key(design, Qt::Key_Y);
    QCOMPARE(S().ProjectSet.Chassis.Items[1].Cost, 120);
    QCOMPARE(chassis.ProjectList()->topLevelItemCount(), 1);

    // A new graphics entry has no model yet; showing the propulsion again after an undo does
    // not tidy it away, which would be a change of its own that undo could never pass.
    app::ItemLists& propulsion = *design->PropulsionLists();
    design->ChangeTab(Tab::kTabPropulsion);
    ClickItem(propulsion.StockList(), propulsion.StockItem("Wheeled01"));
    QTest::mouseClick(propulsion.AddButton(), Qt::LeftButton);
    design->ChangeTab(Tab::kTabGraphics);
    auto* entries = design->findChild<QListWidget*>(QStringLiteral("lstGfx"));
    const int count = entries->count();
    QTest::mouseClick(qobject_cast<QPushButton*>(find("cmdAddGfx")), Qt::LeftButton);
    QCOMPARE(entries->count(), count + 1);
    key(design, Qt::Key_Z);
    QCOMPARE(entries->count(), count);
    key(design, Qt::Key_Y);
    QCOMPARE(entries->count(), count + 1);
    QCOMPARE(S().ProjectSet.Propulsion.Items[1].GfxList.size(), std::size_t(count + 1));
    key(design, Qt::Key_Z);
    QCOMPARE(entries->count(), count);
    key(design, Qt::Key_Z);
    QCOMPARE(CountOf(S().ProjectSet, ComponentKind::Propulsion), 0);

    // The terrain table: a row enabled and a cell typed are two steps.
    auto* terrain =
        qobject_cast<app::TerrainEditor*>(run_->Editors().OpenEditor(app::kModuleTerrain));
    QVERIFY(terrain);
    QVERIFY(terrain->UndoAction());
    QVERIFY(QTest::qWaitForWindowActive(terrain));
    app::TerrainGrid* grid = terrain->Grid();
    QTest::mouseClick(terrain->EnableBox(1), Qt::LeftButton, {}, QPoint(6, 10));
    QTest::mouseDClick(grid, Qt::LeftButton, {}, grid->CellRect(1, 3).center());
    QLineEdit* box = grid->Editor();
    QVERIFY(box);
    const std::int16_t stock = S().StandardSet.Terrain.Rows[1].Cells[3];
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("55"));
    QCOMPARE(S().ProjectSet.Terrain.Rows[1].Cells[3], 55);
    QVERIFY(app::CanResetToStock(box));
    QTest::keyClick(box, Qt::Key_Return);
    // Over the cell: its row and terrain type, and the stock value while it differs.
    QHelpEvent help(QEvent::ToolTip, grid->CellRect(1, 3).center(),
                    grid->mapToGlobal(grid->CellRect(1, 3).center()));
    QApplication::sendEvent(grid, &help);
    QCOMPARE(QToolTip::text(), app::FromBytes(std::string(TerrainRowLabel(1))) + ", " +
                                   app::FromBytes(std::string(TerrainTypeLabel(3))) +
                                   "\nStock: " + QString::number(stock) + "%");
    key(terrain, Qt::Key_Z);
    QCOMPARE(S().ProjectSet.Terrain.Rows[1].Cells[3], stock);
    QVERIFY(S().ProjectSet.Terrain.Rows[1].Enabled);
    key(terrain, Qt::Key_Z);
    QVERIFY(!S().ProjectSet.Terrain.Rows[1].Enabled);
    QVERIFY(!terrain->EnableBox(1)->isChecked());
    key(terrain, Qt::Key_Y);
    QVERIFY(terrain->EnableBox(1)->isChecked());

    // "Reset to stock value" on a cell's box stores the stock percentage.
    QVERIFY(grid->EditCell(1, 3));
    grid->Editor()->selectAll();
    QTest::keyClicks(grid->Editor(), QStringLiteral("70"));
    QVERIFY(app::ResetToStock(grid->Editor()));
    QCOMPARE(S().ProjectSet.Terrain.Rows[1].Cells[3], stock);
    QVERIFY(!app::DiffersFromStock(grid->Editor()));
  }
};

}  // namespace tb::test

QTEST_MAIN(tb::test::EditorUndoTest)
#include "editor_undo_test.moc"
