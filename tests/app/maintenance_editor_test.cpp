// The maintenance editor driven through its widgets: repair and construction systems in one
// pair of lists, the kind and location that decide the flags, the values and models, and the
// questions of the list operations.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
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
#include "turrets/maintenance_editor.h"

namespace tb::test {

namespace {

enum Tab { kGeneral = 1, kEdit, kSpecs };

}  // namespace

class MaintenanceEditorTest : public QObject, EditorDriver {
  Q_OBJECT

  app::MaintenanceEditor* editor_ = nullptr;

  app::ItemLists& Lists() { return *editor_->PrimaryLists(); }
  RepairData& Current() {
    return S().ProjectSet.Maintenance.Items[static_cast<std::size_t>(editor_->getCurData())];
  }
  [[nodiscard]] bool Add(const std::string& id) {
    return AddStockItem(*editor_, Lists(), kGeneral, id);
  }

 private slots:
  void init() {
    editor_ = Start<app::MaintenanceEditor>(app::kModuleMaintenance, "Repr");
    QVERIFY(editor_);
  }
  void cleanup() {
    editor_ = nullptr;
    Stop();
  }

  // The kind is a choice of its own, captioned "Kind:"; the location of a repair system is
  // the "Type:" beside the options.
  void KindAndTypeHaveTheirOwnCaptions() {
    QVERIFY(Add("Repair-Light"));
    editor_->ChangeTab(kEdit);
    auto* kind = Find<QComboBox>("cboKind");
    QCOMPARE(kind->itemText(0), QStringLiteral("Construction System"));
    QCOMPARE(kind->itemText(1), QStringLiteral("Repair System"));
    QStringList captions;
    for (QLabel* label : editor_->findChildren<QLabel*>()) {
      if (label->isVisibleTo(editor_)) captions << label->text();
    }
    QVERIFY(captions.contains(QStringLiteral("Kind:")));
    QVERIFY(captions.contains(QStringLiteral("Type:")));
  }

  void OpensWithRepairAndConstructionSystems() {
    QCOMPARE(editor_->windowTitle(), QStringLiteral("Maintenance Editor"));
    QCOMPARE(editor_->HelpForm(), QStringLiteral("formRepair"));
    QStringList tabs;
    for (int i = 0; i < editor_->Tabs()->count(); ++i) tabs << editor_->Tabs()->tabText(i);
    QCOMPARE(tabs, QStringList({"General", "Edit ->", "Specs."}));
    QVERIFY(Lists().StockItem("Spade-Truck"));
    QVERIFY(Lists().StockItem("Repair-Heavy"));
    QVERIFY(!Lists().SortOption(2));
    QCOMPARE(Lists().AddButton()->text(), QStringLiteral("<- Add Repair"));
  }

  // A construction system's design check is locked; an internal repair system is never on the
  // design screen and has no auto-enable; a repair turret takes both.
  void KindAndLocationDecideTheFlags() {
    QVERIFY(Add("Spade-Truck"));
    editor_->ChangeTab(kEdit);
    auto* design = Find<QCheckBox>("chkDesign");
    auto* autoEnable = Find<QCheckBox>("chkAutoEnable");
    QVERIFY(!design->isEnabled() && design->isChecked());
    QVERIFY(autoEnable->isEnabled());
    QVERIFY(!Find<QWidget>("optTurret")->isVisibleTo(editor_));

    QVERIFY(Add("Repair-Light"));
    editor_->ChangeTab(kEdit);
    QVERIFY(design->isEnabled() && design->isChecked());
    const auto listBefore = S().ProjectSet.Stamps[4].ListChangeSerial;
    Find<QRadioButton>("optInternal")->click();
    QCOMPARE(Current().Type, std::int16_t{0});
    QVERIFY(S().ProjectSet.Stamps[4].ListChangeSerial > listBefore);
    // The locked check shows what is kept, looks locked, and the note says what the game gets.
    QVERIFY2(Current().DesignWindow, "the stored flag stays; an internal system writes 0");
    QVERIFY(!design->isEnabled() && design->isChecked());
    QVERIFY(design->palette().color(QPalette::Disabled, QPalette::WindowText) !=
            design->palette().color(QPalette::Active, QPalette::WindowText));
    auto* note = Find<QLabel>("lblFlagsNote");
    QVERIFY(note->isVisibleTo(editor_));
    QVERIFY(note->text().contains(QStringLiteral("Repair.txt gets 0")));
    QVERIFY(!autoEnable->isEnabled());
    QCOMPARE(Lists().ProjectItem(editor_->getCurData())->text(app::kColumnType),
             QStringLiteral("0"));
    QVERIFY(Yellow(Find<QRadioButton>("optInternal")));

    // Back to a turret, the check takes clicks again and the note goes.
    Find<QRadioButton>("optTurret")->click();
    QVERIFY(design->isEnabled() && design->isChecked());
    QVERIFY(!note->isVisibleTo(editor_));
    QTest::mouseClick(design, Qt::LeftButton, {}, QPoint(6, design->height() / 2));
    QVERIFY(!Current().DesignWindow);
    Find<QRadioButton>("optInternal")->click();
    QVERIFY(!design->isEnabled() && !design->isChecked());

    // Turning it into a construction system marks the list changed; no stock construction
    // system has its ID, so its ID box turns yellow and the stock repair turret is free again.
    const auto kindBefore = S().ProjectSet.Stamps[4].ListChangeSerial;
    Find<QComboBox>("cboKind")->setCurrentIndex(0);
    QCOMPARE(Current().Kind, std::int16_t{0});
    QVERIFY(S().ProjectSet.Stamps[4].ListChangeSerial > kindBefore);
    QVERIFY(Yellow(Find("txtInterName")));
    QCOMPARE(Lists().StockItem("Repair-Light")->foreground(0).color(), QColor(Qt::black));
  }

  void ValuesAndModels() {
    QVERIFY(Add("Repair-Heavy"));
    editor_->ChangeTab(kSpecs);
    Type("txtBuildTime", "90.5");
    QCOMPARE(Current().BuildTime, std::int16_t{905});
    Type("txtSkillRate", "-35");  // no minus sign
    QCOMPARE(Current().SkillRate, std::int16_t{35});
    QVERIFY(Yellow(Find("txtSkillRate")));
    Type("txtRepairMisc", "7");
    QCOMPARE(Current().RepairMisc, std::int16_t{7});

    auto* turretList = Find<QComboBox>("cboTurretGfx");
    QCOMPARE(turretList->itemText(turretList->count() - 1), QStringLiteral("<User Specified>"));
    auto* mountList = Find<QComboBox>("cboMountGfx");
    QCOMPARE(mountList->itemText(mountList->count() - 1), QStringLiteral("<User specified>"));
    QCOMPARE(mountList->currentText(), QStringLiteral("Heavy turret mount"));
    Type("txtMountGfx", " mtlight.kvm ");
    QCOMPARE(Current().MountGFX, std::string(" mtlight.kvm "));
    QCOMPARE(mountList->currentText(), QStringLiteral("Light turret mount"));
    QVERIFY(Yellow(mountList));
    Type("txtMountGfx", "mine.kvm");
    QCOMPARE(mountList->currentIndex(), mountList->count() - 1);
  }

  void AddingWhatTheProjectHoldsAsksByKind() {
    QVERIFY(Add("Spade-Heavy"));
    Current().Cost = 1;
    run_->Answer(Answer::No);
    QVERIFY(Add("Spade-Heavy"));
    QCOMPARE(run_->LastMessage(), std::string("This truck already exists in your mod.  Do you "
                                              "want to re-set it to its default values?"));
    QCOMPARE(Current().Cost, std::int16_t{1});
    QVERIFY(Add("Repair-Field"));
    run_->Answer(Answer::Yes);
    QVERIFY(Add("Repair-Field"));
    QCOMPARE(run_->LastMessage(), std::string("This repair item already exists in your mod.  Do "
                                              "you want to re-set it to its default values?"));
    run_->Answer(Answer::Yes);
    Lists().DeleteAll();
    QCOMPARE(run_->LastMessage(), std::string("Delete all customized Repair types?  (Other data in "
                                              "this project will remain intact)"));
    QCOMPARE(S().ProjectSet.Maintenance.Last(), 0);
    QCOMPARE(editor_->Status()->Text(), QStringLiteral("Deleted all customized Repairs"));
  }
};

}  // namespace tb::test

QTEST_MAIN(tb::test::MaintenanceEditorTest)
#include "maintenance_editor_test.moc"
