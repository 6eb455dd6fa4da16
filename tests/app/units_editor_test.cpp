// The units editor driven through its widgets: a stock template taken into the project, its
// chassis, propulsion, turret and secondary systems chosen from the pickers, the change marks,
// a Stat Sheet figure worked out by hand, a template whose chassis is gone, and the project
// saved and read back.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QtTest>
#include <cmath>

#include "data/data_set.h"
#include "data/file_loading.h"
#include "data/project_file.h"
#include "editor_driver.h"
#include "running_program.h"
#include "shell/edit_helpers.h"
#include "shell/status_panel.h"
#include "shell/text_codec.h"
#include "vehicles/unit_analysis.h"
#include "vehicles/unit_report_chart.h"
#include "vehicles/units_editor.h"

namespace tb::test {

namespace {

using Editor = app::UnitsEditor;
constexpr int kTemplates = 10;

}  // namespace

class UnitsEditorTest : public QObject, EditorDriver {
  Q_OBJECT

  Editor* editor_ = nullptr;

  app::ItemLists& Lists() { return *editor_->PrimaryLists(); }
  UnitTemplateData& Current() {
    return S().ProjectSet.Templates.Items[static_cast<std::size_t>(editor_->CurUnit())];
  }
  // Chooses the entry of `key` in a picker as a person would.
  [[nodiscard]] bool Pick(const char* picker, const QString& key) {
    auto* box = Find<QComboBox>(picker);
    const int index = box ? box->findData(key) : -1;
    if (index < 0) return false;
    box->setCurrentIndex(index);
    return true;
  }
  // The text of the Stat Sheet's line that begins with `label`.
  QString ReportLine(const QString& label) {
    for (const QString& line : editor_->Report()->Lines()) {
      if (line.startsWith(label)) return line;
    }
    return {};
  }
  std::uint64_t Serial() { return S().ProjectSet.Stamps[kTemplates].ChangeSerial; }

 private slots:
  void init() {
    editor_ = Start<Editor>(app::kModuleUnits, "Units");
    QVERIFY(editor_);
  }
  void cleanup() {
    editor_ = nullptr;
    Stop();
  }

  void OpensWithTheStockTemplatesAndFourSortOptions() {
    QCOMPARE(editor_->windowTitle(), QStringLiteral("Units Editor"));
    QCOMPARE(editor_->HelpForm(), QStringLiteral("formUnits"));
    QCOMPARE(editor_->IndexTB, 6);
    QStringList tabs;
    for (int i = 0; i < editor_->Tabs()->count(); ++i) tabs << editor_->Tabs()->tabText(i);
    QCOMPARE(tabs, QStringList({"General", "Edit ->", "Composition", "Systems", "Stat Sheet"}));
    QCOMPARE(Lists().StockList()->topLevelItemCount(),
             CountOf(S().StandardSet, ComponentKind::Template));
    QVERIFY(Lists().SortOption(1)->isChecked());
    QCOMPARE(Lists().SortOption(3)->text(), QStringLiteral("Sort by Group"));
    // Sorting by group puts the stock templates in the order of their players.
    QTest::mouseClick(Lists().SortOption(3), Qt::LeftButton);
    QTreeWidget* stock = Lists().StockList();
    for (int i = 1; i < stock->topLevelItemCount(); ++i) {
      QVERIFY(stock->topLevelItem(i - 1)->text(app::kColumnGroup) <=
              stock->topLevelItem(i)->text(app::kColumnGroup));
    }
    // Pages other than the lists wait for a template.
    editor_->ChangeTab(Editor::kTabComposition);
    QCOMPARE(editor_->CurrentTab(), static_cast<int>(Editor::kTabGeneral));
  }

  // A stock template rebuilt through the pickers; every choice marks the templates changed and
  // colours its picker against the stock template.
  void ComposeAUnitSeeTheStatSheetSaveAndReadBack() {
    QVERIFY(AddStockItem(*editor_, Lists(), Editor::kTabGeneral, "TmplScoutMG"));
    QCOMPARE(editor_->Status()->Text(), QStringLiteral("Added Scout Machinegun Wheels"));
    editor_->ChangeTab(Editor::kTabComposition);
    auto* body = Find<QComboBox>("cboBody");
    QVERIFY(!app::DiffersFromStock(body));

    auto before = Serial();
    QVERIFY(Pick("cboBody", "Body5REC"));
    QCOMPARE(Current().Body, std::string("Body5REC"));
    QVERIFY(Serial() > before);
    QVERIFY(app::DiffersFromStock(body));
    QCOMPARE(app::StockColourOf(body), app::kLightYellow);
    QVERIFY(app::DefTagValue(body).endsWith(
        app::FromBytes(S().StandardSet.Chassis
                           .Items[static_cast<std::size_t>(
                               FindById(S().StandardSet, ComponentKind::Chassis, "Body1REC"))]
                           .Name)));
    QVERIFY(Pick("cboProp", "HalfTracked01"));
    QCOMPARE(Current().Prop, std::string("HalfTracked01"));
    QCOMPARE(Find<QLabel>("lblSpeedLimit")->text(), QStringLiteral("600"));

    // A sensor turret takes the secondary sensor's place: its picker turns grey.
    Find<QComboBox>("cboTurretType")->setCurrentIndex(1);
    QCOMPARE(Current().TurretType, std::int16_t{1});
    QCOMPARE(Current().Turret, std::string("ZNULLSENSOR"));
    QVERIFY(Pick("cboTurret", "Sensor-Turret"));
    QCOMPARE(Current().Turret, std::string("Sensor-Turret"));
    auto* sensor = Find<QComboBox>("cboSensor");
    QCOMPARE(sensor->palette().color(QPalette::Base), app::kIgnoredGrey);
    QVERIFY(!app::DiffersFromStock(sensor));
    // Back to a weapon: the sensor counts again.
    Find<QComboBox>("cboTurretType")->setCurrentIndex(6);
    QVERIFY(Pick("cboTurret", "Cannon-Medium"));
    QCOMPARE(Current().TurretType, std::int16_t{6});
    QVERIFY(sensor->palette().color(QPalette::Base) != app::kIgnoredGrey);

    editor_->ChangeTab(Editor::kTabSystems);
    QVERIFY(Pick("cboECM", "ECM-Chassis"));
    QVERIFY(Pick("cboRepair", "AutoRepair"));
    QCOMPARE(Current().ECM, std::string("ECM-Chassis"));
    QCOMPARE(Current().Repair, std::string("AutoRepair"));
    QCOMPARE(Find<QLabel>("lblRepairRate")->text(), QStringLiteral("5 /sec."));
    QCOMPARE(Find<QLabel>("lblSightRange")->text(), QStringLiteral("8.00 sq."));

    // "Auto-enable" is a change like any other.
    editor_->ChangeTab(Editor::kTabEdit);
    before = Serial();
    QTest::mouseClick(Find<QCheckBox>("chkAutoEnable"), Qt::LeftButton);
    QVERIFY(Current().AutoEnable);
    QVERIFY(Serial() > before);

    // The Stat Sheet, redrawn on the tab change: the cost by hand from the records.
    editor_->ChangeTab(Editor::kTabStatSheet);
    const auto& chassis = S().StandardSet.Chassis.Items[static_cast<std::size_t>(
        FindById(S().StandardSet, ComponentKind::Chassis, "Body5REC"))];
    const auto& propulsion = S().StandardSet.Propulsion.Items[static_cast<std::size_t>(
        FindById(S().StandardSet, ComponentKind::Propulsion, "HalfTracked01"))];
    const auto& cannon = S().StandardSet.Weapons.Items[static_cast<std::size_t>(
        FindById(S().StandardSet, ComponentKind::Weapon, "Cannon-Medium"))];
    const long long cost =
        std::llround(chassis.Cost * (1.0 + propulsion.Cost / 100.0)) + cannon.Cost;
    QCOMPARE(ReportLine(QStringLiteral("Production Cost: ")),
             QStringLiteral("Production Cost: %1 power").arg(cost));
    QCOMPARE(ReportLine(QStringLiteral("Built by: ")),
             QStringLiteral("Built by: Medium Tank Factory"));
    // The propulsion's speed limit is named as the cap it is; the weight says what the engine
    // drives at full speed, with no bare "+ /" left.
    QCOMPARE(ReportLine(QStringLiteral("Speed Limit (cap): ")),
             QStringLiteral("Speed Limit (cap): 600"));
    QVERIFY(!ReportLine(QStringLiteral("Full Speed up to Weight: ")).isEmpty());
    QVERIFY(!ReportLine(QStringLiteral("Total Weight: ")).contains(QLatin1Char('/')));
    // Each defence bar has its armour against the warhead as a number.
    const DefenseBar bar = AnalyseUnit(S(), Current()).Defense[0];
    std::string name = S().ProjectSet.Warheads.Rows[1].Name;
    if (name.empty()) name = S().StandardSet.Warheads.Rows[1].Name;
    const QString warhead = app::FromBytes(name);
    QVERIFY(!warhead.isEmpty());
    QCOMPARE(ReportLine(warhead + QStringLiteral(": ")),
             QStringLiteral("%1: %2 / %3").arg(warhead).arg(bar.Kinetic).arg(bar.Thermal));
    QVERIFY(editor_->Report()->height() > 400);  // terrain, defence and durability drawn
    const int drawn = editor_->Report()->Lines().size();
    editor_->ChangeTab(Editor::kTabEdit);
    editor_->ChangeTab(Editor::kTabStatSheet);
    QCOMPARE(editor_->Report()->Lines().size(), drawn);

    // Saved and read back through the library, the template is what the pickers made.
    const UnitTemplateData made = Current();
    const std::string path = run_->In("units.kvp");
    QCOMPARE(SaveBinary(S(), path), 0);
    QCOMPARE(LoadFileByName(S(), path), 0);
    QCOMPARE(S().ProjectSet.Templates.Items.size(), std::size_t{2});
    QCOMPARE(S().ProjectSet.Templates.Items[1], made);
    // The open editor shows what was read.
    QCOMPARE(Lists().ProjectList()->topLevelItemCount(), 1);
  }

  // A template whose chassis was deleted: the picker names it, the report says it is missing.
  void AMissingChassisIsShownAndReported() {
    QVERIFY(AddStockItem(*editor_, Lists(), Editor::kTabGeneral, "TmplCyborgRifle"));
    Current().Body = "GoneBody";
    editor_->ChangeData();
    editor_->ChangeTab(Editor::kTabComposition);
    QCOMPARE(Find<QComboBox>("cboBody")->currentText(), QStringLiteral("GoneBody (not found)"));
    editor_->ChangeTab(Editor::kTabStatSheet);
    QCOMPARE(ReportLine(QStringLiteral("Unit type: ")), QStringLiteral("Unit type: Cyborg"));
    QCOMPARE(ReportLine(QStringLiteral("Chassis")),
             QStringLiteral("Chassis Data Not Found (GoneBody)"));
    QVERIFY(ReportLine(QStringLiteral("Production Cost")).isEmpty());
  }
};

}  // namespace tb::test

QTEST_MAIN(tb::test::UnitsEditorTest)
#include "units_editor_test.moc"
