// The design editor and the terrain editor driven through their widgets: taking stock chassis
// and propulsion systems into the project, typing into their boxes, holding the speed-weight
// ratio, the upgrades pop-up, the speed table, the weaknesses against the warheads, the
// graphics per chassis, and the terrain grid with its enable boxes and edit box.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QtTest>

#include "data/data_set.h"
#include "editor_driver.h"
#include "running_program.h"
#include "shell/edit_helpers.h"
#include "shell/status_panel.h"
#include "shell/text_codec.h"
#include "turrets/warhead_strip.h"
#include "vehicles/chassis_stats.h"
#include "vehicles/chassis_upgrades.h"
#include "vehicles/design_calculations.h"
#include "vehicles/design_editor.h"
#include "vehicles/speed_table_chart.h"
#include "vehicles/terrain_editing.h"
#include "vehicles/terrain_editor.h"

namespace tb::test {

using Tab = app::DesignEditor::Tab;

class DesignEditorTest : public QObject {
  Q_OBJECT

  std::unique_ptr<RunningProgram> run_;
  app::DesignEditor* editor_ = nullptr;

  Session& S() { return run_->Session(); }
  ChassisData& Chassis() {
    return S().ProjectSet.Chassis.Items[static_cast<std::size_t>(editor_->getCurBody())];
  }
  PropulsionData& Propulsion() {
    return S().ProjectSet.Propulsion.Items[static_cast<std::size_t>(editor_->getCurProp())];
  }
  template <class Widget = QLineEdit>
  Widget* Find(const char* name) {
    auto* widget = editor_->findChild<Widget*>(QString::fromLatin1(name));
    if (!widget) qWarning("no control %s", name);
    return widget;
  }
  QString Text(const char* name) { return Find(name)->text(); }
  void Type(const char* name, const QString& text) {
    QLineEdit* box = Find(name);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
  }
  static bool Yellow(const QWidget* control) {
    return app::StockColourOf(control) == app::kChangedColour;
  }
  // Takes a stock item into the project through its list and the Add button.
  [[nodiscard]] bool Add(app::ItemLists* lists, Tab listTab, const std::string& id) {
    editor_->ChangeTab(listTab);
    QTreeWidgetItem* item = lists->StockItem(id);
    if (!item) return false;
    ClickItem(lists->StockList(), item);
    QTest::mouseClick(lists->AddButton(), Qt::LeftButton);
    return lists->Current() > 0;
  }
  bool AddChassis(const std::string& id) {
    return Add(editor_->ChassisLists(), Tab::kTabChassis, id) && Chassis().ID == id;
  }
  bool AddPropulsion(const std::string& id) {
    return Add(editor_->PropulsionLists(), Tab::kTabPropulsion, id) && Propulsion().ID == id;
  }

 private slots:
  void init() {
    run_ = std::make_unique<RunningProgram>();
    QVERIFY(run_->Started);
    editor_ = qobject_cast<app::DesignEditor*>(run_->Editors().OpenEditor(app::kModuleDesign));
    QVERIFY(editor_);
    editor_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor_));
  }
  void cleanup() {
    editor_ = nullptr;
    run_.reset();
  }

  void OpensWithBothKindsAndTheirPages() {
    QCOMPARE(editor_->windowTitle(), QStringLiteral("Design Editor"));
    QCOMPARE(editor_->IndexTB, 4);
    QCOMPARE(editor_->HelpForm(), QStringLiteral("formBody"));
    QStringList captions;
    for (int i = 0; i < editor_->Tabs()->count(); ++i) captions << editor_->Tabs()->tabText(i);
    QCOMPARE(captions, QStringList({"Chassis", "Edit", "Specs.", "Speed Table", "Misc.",
                                    "Propulsions", "Edit", "Mobility", "Graphics", "Misc."}));
    QCOMPARE(editor_->ChassisLists()->StockList()->topLevelItemCount(), 15);
    QCOMPARE(editor_->PropulsionLists()->StockList()->topLevelItemCount(),
             CountOf(S().StandardSet, ComponentKind::Propulsion));
    QCOMPARE(editor_->ChassisLists()->SortOption(2)->text(), QStringLiteral("Sort by Size"));
    // Without a current item the edit pages fall back to their list page.
    editor_->ChangeTab(Tab::kTabMobility);
    QCOMPARE(editor_->CurrentTab(), static_cast<int>(Tab::kTabPropulsion));
    // The module is opened from the Tools menu too.
    QMenu* editors = nullptr;
    for (QAction* action : run_->Main().menuBar()->actions()) {
      if (action->text() != QStringLiteral("&Tools")) continue;
      for (QAction* entry : action->menu()->actions()) {
        if (entry->text() == QStringLiteral("&Editors")) editors = entry->menu();
      }
    }
    QVERIFY(editors);
    QStringList names;
    for (QAction* action : editors->actions()) names << action->text();
    QVERIFY(names.contains(QStringLiteral("Design Editor")));
    QVERIFY(names.contains(QStringLiteral("Terrain Types Editor")));
  }

  void ChassisPagesStoreWhatIsTyped() {
    QVERIFY(AddChassis("Body7ABT"));
    QVERIFY(HasUnsavedChanges(S().ProjectSet));
    editor_->ChangeTab(Tab::kTabSpecs);
    QCOMPARE(Text("txtCost"), QStringLiteral("95"));
    QCOMPARE(Text("txtRatio"),
             app::FromBytes(SpeedWeightText(
                 Chassis(), ChassisUpgradesFor(S(), editor_->UpgradeClassChoice()).Engine)));
    QVERIFY(!Yellow(Find("txtCost")));
    Type("txtCost", QStringLiteral("120"));
    QCOMPARE(Chassis().Cost, 120);
    QVERIFY(Yellow(Find("txtCost")));
    QCOMPARE(app::DefTagValue(Find("txtCost")), QStringLiteral("95"));
    Type("txtCost", QStringLiteral("abc"));  // not a number: not stored
    QCOMPARE(Chassis().Cost, 120);
    QCOMPARE(Find<QPlainTextEdit>("txtBodyLine")->toPlainText(),
             app::FromBytes(ChassisRowText(Chassis())));

    // A weight of 0 is stored as 1; the ratio then is the engine output x 100.
    Type("txtWeight", QStringLiteral("0"));
    QCOMPARE(Chassis().Weight, 1);

    // A chassis ID box takes any key but what an ID cannot hold: a blank and a comma are
    // refused, with the reason.
    editor_->ChangeTab(Tab::kTabChassisEdit);
    Type("txtBodyId", QStringLiteral("My Body,2.x"));
    QCOMPARE(Chassis().ID, std::string("MyBody2.x"));
    QTest::keyClicks(Find("txtBodyId"), QStringLiteral(","));
    QCOMPARE(Chassis().ID, std::string("MyBody2.x"));
    QCOMPARE(editor_->Status()->Text(),
             QStringLiteral("A comma cannot be stored here: the game's files cannot carry it"));
    QVERIFY(Yellow(Find("txtBodyId")));
    // The size changes the list row.
    Find<QComboBox>("cboSize")->setCurrentIndex(3);
    QCOMPARE(Chassis().Size, 3);
    QCOMPARE(editor_->ChassisLists()->ProjectItem(editor_->getCurBody())->text(app::kColumnType),
             QStringLiteral("3"));
  }

  // The boxes show only what the chassis holds, and its ID box is never left empty.
  void BoxesShowWhatTheChassisHolds() {
    QVERIFY(AddChassis("Body7ABT"));
    editor_->ChangeTab(Tab::kTabSpecs);
    Type("txtBuildTime", QStringLiteral("99999"));  // the last 9 would not fit 16 bits
    QCOMPARE(Text("txtBuildTime"), QStringLiteral("9999"));
    QCOMPARE(Chassis().BuildTime, std::int16_t{9999});
    Type("txtCost", QStringLiteral("-"));  // not a number: leaving the box shows the stored one
    Find("txtBuildTime")->setFocus();
    QCOMPARE(Text("txtCost"), QStringLiteral("95"));
    Type("txtWeight", QStringLiteral("0"));  // stored as 1, and shown so once committed
    QTest::keyClick(Find("txtWeight"), Qt::Key_Return);
    QCOMPARE(Text("txtWeight"), QStringLiteral("1"));
    QCOMPARE(Chassis().Weight, 1);

    editor_->ChangeTab(Tab::kTabChassisEdit);
    QLineEdit* id = Find("txtBodyId");
    id->setFocus();
    id->selectAll();
    QTest::keyClick(id, Qt::Key_Backspace);
    QCOMPARE(Chassis().ID, std::string("Body7ABT"));
    Find("txtBodyName")->setFocus();
    QCOMPARE(id->text(), QStringLiteral("Body7ABT"));
  }

  void TheLockHoldsTheRatioWhenTheWeightIsCommitted() {
    QVERIFY(AddChassis("Body3MBT"));
    editor_->ChangeTab(Tab::kTabSpecs);
    Type("txtEngine", QStringLiteral("3000"));
    Type("txtWeight", QStringLiteral("1000"));
    QTest::keyClick(Find("txtWeight"), Qt::Key_Return);
    Find<QCheckBox>("chkLock")->setChecked(true);
    // Key by key the weight passes through 1, 15 and 150; the engine follows only at Enter.
    Type("txtWeight", QStringLiteral("1500"));
    QCOMPARE(Chassis().EngineOutput, 3000);
    QTest::keyClick(Find("txtWeight"), Qt::Key_Return);
    QCOMPARE(Chassis().Weight, 1500);
    QCOMPARE(Chassis().EngineOutput, 4500);
    QCOMPARE(Text("txtEngine"), QStringLiteral("4500"));
    // Leaving the box commits too: 1234 scales from 1500.
    Type("txtWeight", QStringLiteral("1234"));
    Find("txtCost")->setFocus();
    QCOMPARE(Chassis().EngineOutput, 3700);
  }

  void UpgradesAndTheSpeedTable() {
    QVERIFY(AddChassis("Body1REC"));
    editor_->ChangeTab(Tab::kTabSpecs);
    QCOMPARE(
        Text("txtKineticUp"),
        app::FromBytes(UpgradedValueText(
            Chassis().Armor[0], ChassisUpgradesFor(S(), editor_->UpgradeClassChoice()).Kinetic)));
    editor_->UpgradesMenu()->actions()[1]->trigger();
    QCOMPARE(editor_->UpgradeClassChoice(), UpgradeClass::Cyborg);
    QVERIFY(editor_->UpgradesMenu()->actions()[1]->isChecked());

    editor_->ChangeTab(Tab::kTabSpeedTable);
    QComboBox* comparison = editor_->ComparisonList();
    QCOMPARE(comparison->itemText(0), QStringLiteral("Chassis only (no propulsion)"));
    QCOMPARE(comparison->count(), 1 + CountOf(S().StandardSet, ComponentKind::Propulsion));
    QCOMPARE(editor_->Chart()->Drawn().size(), std::size_t{1});  // the current chassis
    QCOMPARE(editor_->Chart()->Comparison().Cap, 1000);
    comparison->setCurrentIndex(comparison->findText(QStringLiteral("(1.11) VTOL Lift Jets")));
    emit comparison->activated(comparison->currentIndex());
    QVERIFY(editor_->Chart()->Comparison().Vtol);
    QCOMPARE(editor_->Chart()->Comparison().Cap, 1500);
  }

  void AddingAChassisTheProjectHoldsAsksFirst() {
    QVERIFY(AddChassis("Body2SUP"));
    Chassis().Cost = 1;
    run_->Answer(Answer::Cancel);
    QVERIFY(AddChassis("Body2SUP"));
    QCOMPARE(run_->Script.Messages.back().Buttons, MessageButtons::OkCancel);
    QCOMPARE(run_->Script.Messages.back().Title, std::string("Confirmation"));
    QCOMPARE(Chassis().Cost, 1);  // Cancel keeps the project's chassis
    run_->Answer(Answer::Ok);
    QVERIFY(AddChassis("Body2SUP"));
    QCOMPARE(Chassis().Cost, 30);
  }

  void PropulsionPagesRatingsAndWeaknesses() {
    QVERIFY(AddPropulsion("Tracked01"));
    const int held = CountOf(S().ProjectSet, ComponentKind::Propulsion);
    QVERIFY(AddPropulsion("Tracked01"));  // held already: said so, nothing added
    QCOMPARE(run_->LastMessage(), std::string("This propulsion already exists in your mod."));
    QCOMPARE(CountOf(S().ProjectSet, ComponentKind::Propulsion), held);

    editor_->ChangeTab(Tab::kTabPropulsionEdit);
    Type("txtPropId", QStringLiteral("My Tracks"));  // a blank becomes "_"
    QCOMPARE(Propulsion().ID, std::string("My_Tracks"));
    Find<QComboBox>("cboType")->setCurrentIndex(kHoverType);
    QCOMPARE(Propulsion().Type, kHoverType);
    QCOMPARE(Find<QPlainTextEdit>("txtNotes")->toPlainText(),
             QStringLiteral("Aquatic; can traverse water"));

    editor_->ChangeTab(Tab::kTabMobility);
    QCOMPARE(Text("txtLoadRating"), QStringLiteral("140%"));
    Type("txtPropWeight", QStringLiteral("0"));
    QCOMPARE(Text("txtSpeedRating"), QStringLiteral("140.0%"));

    // A weakness cell edits the project's warheads chart and marks it changed.
    app::WarheadStrip* strip = editor_->Weaknesses();
    QCOMPARE(strip->CellCount(), 6);
    const std::uint64_t before = S().ProjectSet.Stamps[11].ChangeSerial;
    QVERIFY(strip->EditCell(1));
    strip->Editor()->selectAll();
    QTest::keyClicks(strip->Editor(), QStringLiteral("250"));
    QCOMPARE(S().ProjectSet.Warheads.Rows[2].Modifiers[kHoverType], 250);
    QVERIFY(S().ProjectSet.Warheads.Rows[2].Enabled);
    QVERIFY(S().ProjectSet.Stamps[11].ChangeSerial > before);
    QVERIFY(
        app::FromBytes(
            AverageDurability(S().ProjectSet.Warheads, kHoverType, Propulsion().BodyPts).Text()) ==
        Find<QLabel>("lblAvgDurability")->text());
  }

  void GraphicsPerChassis() {
    QVERIFY(AddPropulsion("Wheeled01"));
    editor_->ChangeTab(Tab::kTabGraphics);
    auto* list = Find<QListWidget>("lstGfx");
    QCOMPARE(list->count(), 15);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Body1REC"));
    QCOMPARE(Text("txtLeftGfx"), QStringLiteral("PSWHLL.KVM"));
    QVERIFY(!Yellow(Find("txtLeftGfx")));
    Type("txtLeftGfx", QStringLiteral("MYLEFT.KVM"));
    QCOMPARE(Propulsion().GfxList[0].LeftGFX, std::string("MYLEFT.KVM"));
    QVERIFY(Yellow(Find("txtLeftGfx")));

    // A new entry: "(New GFX)" until a chassis is chosen; "- None -" stores "0".
    QTest::mouseClick(Find<QPushButton>("cmdAddGfx"), Qt::LeftButton);
    QCOMPARE(list->count(), 16);
    QCOMPARE(list->item(15)->text(), QStringLiteral("(New GFX)"));
    auto* chassis = Find<QComboBox>("cboGfxChassis");
    QCOMPARE(chassis->itemText(0), QStringLiteral("- None -"));
    emit chassis->activated(0);
    QCOMPARE(Propulsion().GfxList[15].BodyID, std::string("0"));
    Type("txtRightGfx", QStringLiteral("R.KVM"));

    // Removing asks first.
    run_->Answer(Answer::No);
    QTest::mouseClick(Find<QPushButton>("cmdRemoveGfx"), Qt::LeftButton);
    QCOMPARE(run_->LastMessage(), std::string("Remove this GFX from the propulsion?"));
    QCOMPARE(Propulsion().GfxList.size(), std::size_t{16});
    run_->Answer(Answer::Yes);
    QTest::mouseClick(Find<QPushButton>("cmdRemoveGfx"), Qt::LeftButton);
    QCOMPARE(Propulsion().GfxList.size(), std::size_t{15});
  }

  void TerrainGridEnablingAndEditing() {
    auto* terrain =
        qobject_cast<app::TerrainEditor*>(run_->Editors().OpenEditor(app::kModuleTerrain));
    QVERIFY(terrain);
    QCOMPARE(terrain->windowTitle(), QStringLiteral("Terrain Types Editor"));
    QCOMPARE(terrain->HelpForm(), QStringLiteral("formTerrain"));
    app::TerrainGrid* grid = terrain->Grid();
    QCOMPARE(grid->width(), 13 * 36 + 1);
    QCOMPARE(terrain->EnableBox(8)->text(), QStringLiteral("VTOL"));
    QCOMPARE(terrain->ColumnLabel(0)->toolTip(),
             QStringLiteral("Basic speed modifier across all terrain"));

    // A row that is not enabled cannot be edited.
    QTest::mouseDClick(grid, Qt::LeftButton, {}, grid->CellRect(1, 3).center());
    QVERIFY(!grid->Editor());
    QVERIFY(!HasUnsavedChanges(S().ProjectSet));
    QTest::mouseClick(terrain->EnableBox(1), Qt::LeftButton, {}, QPoint(6, 10));
    QVERIFY(S().ProjectSet.Terrain.Rows[1].Enabled);
    QVERIFY(HasUnsavedChanges(S().ProjectSet));
    QTest::mouseDClick(grid, Qt::LeftButton, {}, grid->CellRect(1, 3).center());
    QLineEdit* box = grid->Editor();
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("100"));
    QCOMPARE(app::DefTagValue(box), QStringLiteral("100%"));
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("-5"));  // no minus sign at the keystroke
    QCOMPARE(S().ProjectSet.Terrain.Rows[1].Cells[3], 5);
    QCOMPARE(box->text(), QStringLiteral("5"));
    QCOMPARE(box->palette().color(QPalette::Base), QColor(255, 255, 128));
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(!grid->Editor());

    // Escape takes an edit back.
    QVERIFY(grid->EditCell(1, 3));
    grid->Editor()->selectAll();
    QTest::keyClicks(grid->Editor(), QStringLiteral("77"));
    QCOMPARE(S().ProjectSet.Terrain.Rows[1].Cells[3], 77);
    QTest::keyClick(grid->Editor(), Qt::Key_Escape);
    QVERIFY(!grid->Editor());
    QCOMPARE(S().ProjectSet.Terrain.Rows[1].Cells[3], 5);

    // A right click offers "Reset to stock value" on a cell that differs from stock.
    QCOMPARE(CellMenuReset(grid, grid->CellRect(1, 3).center(), true), std::optional<bool>(true));
    QCOMPARE(S().ProjectSet.Terrain.Rows[1].Cells[3], S().StandardSet.Terrain.Rows[1].Cells[3]);
    QCOMPARE(CellMenuReset(grid, grid->CellRect(1, 3).center(), false), std::optional<bool>(false));

    // An impassable cell shows what the table keeps under "- N/A -", and edits like any other.
    QTest::mouseClick(terrain->EnableBox(7), Qt::LeftButton, {}, QPoint(6, 10));
    QVERIFY(grid->EditCell(7, kWaterTerrain));
    grid->Editor()->selectAll();
    QTest::keyClicks(grid->Editor(), QStringLiteral("140"));
    QTest::keyClick(grid->Editor(), Qt::Key_Return);
    QCOMPARE(S().ProjectSet.Terrain.Rows[7].Cells[kWaterTerrain], 140);
    QCOMPARE(TerrainCellLookOf(S(), 7, kWaterTerrain, terrain->ShowImpassable()).Stored,
             std::string("140%"));

    // "Begin New Terrain" gives back the stock table after its question.
    run_->Answer(Answer::Yes);
    terrain->ResetTable();
    QCOMPARE(S().ProjectSet.Terrain, S().StandardSet.Terrain);
    QVERIFY(!terrain->EnableBox(1)->isChecked());
    QCOMPARE(terrain->Status()->Text(),
             QStringLiteral("Reset the terrain table to default values"));
  }
};

}  // namespace tb::test

QTEST_MAIN(tb::test::DesignEditorTest)
#include "design_editor_test.moc"
