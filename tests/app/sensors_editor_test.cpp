// The sensors editor driven through its widgets: taking stock systems into the project, the
// kind and type lists, the range with its unit and the calculated values, the flags and the
// list operations with their questions.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QtTest>

#include "data/data_set.h"
#include "data/icon_table.h"
#include "editor_driver.h"
#include "running_program.h"
#include "shell/edit_helpers.h"
#include "shell/status_panel.h"
#include "shell/text_codec.h"
#include "turrets/sensor_stats.h"
#include "turrets/sensors_editor.h"

namespace tb::test {

namespace {

enum Tab { kGeneral = 1, kEdit, kSpecs, kStatSheet };

}  // namespace

class SensorsEditorTest : public QObject, EditorDriver {
  Q_OBJECT

  app::SensorsEditor* editor_ = nullptr;

  app::ItemLists& Lists() { return *editor_->PrimaryLists(); }
  SensorData& Current() {
    return S().ProjectSet.Sensors.Items[static_cast<std::size_t>(editor_->getCurData())];
  }
  QString Status() { return editor_->Status()->Text(); }
  [[nodiscard]] bool Add(const std::string& id) {
    return AddStockItem(*editor_, Lists(), kGeneral, id);
  }

 private slots:
  void init() {
    editor_ = Start<app::SensorsEditor>(app::kModuleSensors, "Sensors");
    QVERIFY(editor_);
  }
  void cleanup() {
    editor_ = nullptr;
    Stop();
  }

  void OpensWithBothKindsInOneList() {
    QCOMPARE(editor_->windowTitle(), QStringLiteral("Sensors Editor"));
    QCOMPARE(editor_->HelpForm(), QStringLiteral("formSensors"));
    QCOMPARE(editor_->IndexTB, 3);
    QStringList tabs;
    for (int i = 0; i < editor_->Tabs()->count(); ++i) tabs << editor_->Tabs()->tabText(i);
    QCOMPARE(tabs, QStringList({"General", "Edit ->", "Specs.", "Stat Sheet"}));
    // Every stock system but the two null records, sensors and ECM systems alike.
    QCOMPARE(Lists().StockList()->topLevelItemCount(),
             CountOf(S().StandardSet, ComponentKind::Sensor) - 1);
    QVERIFY(Lists().StockItem("ECM-Jammer"));
    QVERIFY(Lists().StockItem("Sensor-Wide"));
    QCOMPARE(Lists().SortOption(2)->text(), QStringLiteral("Sort By Type"));
    QVERIFY(Lists().SortOption(1)->isChecked());
    editor_->ChangeTab(kSpecs);
    QCOMPARE(editor_->CurrentTab(), static_cast<int>(kGeneral));
  }

  // Switching an "Artillery CB" sensor to ECM makes it an "ECM Turret"; the list row and the
  // change stamps follow.
  void KindAndTypeLists() {
    QVERIFY(Add("Sensor-CB"));
    QCOMPARE(Status(), QStringLiteral("Added CB Radar Turret"));
    editor_->ChangeTab(kEdit);
    QCOMPARE(Text("txtInterName"), QStringLiteral("Sensor-CB"));
    auto* kind = Find<QComboBox>("lstECM");
    auto* type = Find<QComboBox>("cboType");
    QCOMPARE(kind->currentText(), QStringLiteral("Sensor"));
    QCOMPARE(type->currentText(), QStringLiteral("Artillery CB"));
    QVERIFY(!Yellow(type));
    const auto listBefore = S().ProjectSet.Stamps[1].ListChangeSerial;
    kind->setCurrentIndex(1);
    QCOMPARE(Current().Kind, std::int16_t{1});
    QCOMPARE(Current().Type, std::int16_t{1});
    QCOMPARE(type->currentText(), QStringLiteral("ECM Turret"));
    QCOMPARE(type->count(), 2);
    QVERIFY(Yellow(type) && Yellow(kind));
    QVERIFY(S().ProjectSet.Stamps[1].ListChangeSerial > listBefore);
    QCOMPARE(Lists().ProjectItem(editor_->getCurData())->text(app::kColumnType),
             QStringLiteral("1"));
    // The calculation is a sensor's alone, and so is the range: ECM.txt has none.
    editor_->ChangeTab(kSpecs);
    QCOMPARE(Text("txtResolution"), QStringLiteral("- N/A -"));
    QVERIFY(!Find<QWidget>("txtResolution")->isVisibleTo(editor_));
    QVERIFY(!Find<QWidget>("txtRange")->isVisibleTo(editor_));
    QVERIFY(!Find<QWidget>("cmdRangeUnit")->isVisibleTo(editor_));
    kind->setCurrentIndex(0);
    QVERIFY(Find<QWidget>("txtRange")->isVisibleTo(editor_));
  }

  // An internal system's design flags are locked, show what the record keeps and say what the
  // game file gets; the Stat Sheet shows the system's line as the compile writes it.
  void InternalFlagsAndTheStatSheet() {
    QVERIFY(Add("Sensor-Turret"));
    editor_->ChangeTab(kEdit);
    auto* design = Find<QCheckBox>("chkDesign");
    QVERIFY(Current().DesignWindow && design->isChecked());
    Find<QComboBox>("cboType")->setCurrentIndex(0);  // internal
    QCOMPARE(Current().Type, std::int16_t{0});
    QVERIFY(!design->isEnabled());
    QVERIFY2(design->isChecked(), "the box shows the kept flag");
    QVERIFY(Find<QLabel>("lblFlagsNote")->isVisibleTo(editor_));
    QVERIFY(Find<QLabel>("lblFlagsNote")->text().contains(QStringLiteral("Sensor.txt gets 0")));

    editor_->ChangeTab(kStatSheet);
    const QString line = Text("txtStatLine");
    QCOMPARE(line, app::FromBytes(CompiledSensorLine(Current())));
    QVERIFY(line.endsWith(QStringLiteral(",DEFAULT,STANDARD,0,") +
                          QString::number(Current().Power) + QStringLiteral(",0")));
    QVERIFY(Find<QLabel>("lblStatFile")->text().contains(QStringLiteral("Sensor.txt")));
    auto* sheet = Find<QTreeWidget>("lstStatSheet");
    QCOMPARE(sheet->topLevelItemCount(), 16);
    QCOMPARE(sheet->topLevelItem(10)->text(1), QStringLiteral("Range"));
    QCOMPARE(sheet->topLevelItem(10)->text(2), QString::number(Current().Range));
  }

  // Range 1024 shows 8 in squares and 1024 in game units; 2.5 squares store 320; range 0 gives
  // full resolution and detection.
  void RangeUnitsAndCalculations() {
    QVERIFY(Add("Sensor-Turret"));
    editor_->ChangeTab(kSpecs);
    Type("txtRange", "8");
    QCOMPARE(Current().Range, 1024);
    QCOMPARE(Text("txtDetection"), QStringLiteral("100.0%"));
    Type("txtRange", "32");
    QCOMPARE(Current().Range, 4096);
    QCOMPARE(Text("txtResolution"), QStringLiteral("44.8%"));
    QCOMPARE(Text("txtDetection"), QStringLiteral("75.0%"));
    QVERIFY(Yellow(Find("txtRange")));
    QCOMPARE(app::DefTagValue(Find("txtRange")), QStringLiteral("12 sq. (1,536 dst.)"));
    QPushButton* unit = Find<QPushButton>("cmdRangeUnit");
    QTest::mouseClick(unit, Qt::LeftButton);
    QCOMPARE(unit->text(), QStringLiteral("dst"));
    QCOMPARE(Text("txtRange"), QStringLiteral("4096"));
    Type("txtRange", "4.5");  // no decimal point in game units
    QCOMPARE(Text("txtRange"), QStringLiteral("45"));
    QCOMPARE(Current().Range, 45);
    QTest::mouseClick(unit, Qt::LeftButton);
    Type("txtRange", "-2.5");  // no minus sign in squares
    QCOMPARE(Current().Range, 320);
    Type("txtRange", "0");
    QCOMPARE(Text("txtResolution"), QStringLiteral("100.0%"));
    QCOMPARE(Text("txtDetection"), QStringLiteral("100.0%"));
    Type("txtBuildTime", "12.5");
    QCOMPARE(Current().BuildTime, std::int16_t{125});
  }

  // An internal sensor cannot go on the design screen; "Add to KVA" unticked paints it red and
  // gives the list row the ignored icon.
  void FlagsFollowTheTypeAndTheArchive() {
    QVERIFY(Add("DefaultSensor1Mk1"));
    editor_->ChangeTab(kEdit);
    QVERIFY(!Find<QCheckBox>("chkDesign")->isEnabled());
    QVERIFY(!Find<QCheckBox>("chkAutoEnable")->isEnabled());
    Find<QComboBox>("cboType")->setCurrentIndex(1);
    QVERIFY(Find<QCheckBox>("chkDesign")->isEnabled());

    auto* add = Find<QCheckBox>("chkAddToKva");
    QVERIFY(add->isChecked());
    add->click();
    QVERIFY(Current().Ignore);
    QCOMPARE(add->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    const QIcon ignored = Lists().ProjectItem(editor_->getCurData())->icon(0);
    QVERIFY(!ignored.isNull());
    QCOMPARE(IconIndex(S().Master.Icons, 1, Current().Type, 1, Current().Kind), kIgnoredIcon);

    // At least one tech level stays ticked.
    Current().TechLevel = 1;
    editor_->ChangeData();
    Find<QCheckBox>("chkTech1")->click();
    QCOMPARE(Current().TechLevel, std::int16_t{1});
    QVERIFY(Find<QCheckBox>("chkTech1")->isChecked());
  }

  void ListOperationsAskAndMarkTheKind() {
    QVERIFY(Add("ECM-Jammer"));
    QVERIFY(Add("Sensor-Wide"));
    // Taking a system the project holds asks first; No changes nothing.
    Current().Power = 1;
    run_->Answer(Answer::No);
    QVERIFY(Add("Sensor-Wide"));
    QCOMPARE(run_->LastMessage(), std::string("This item already exists in your mod.  Do you "
                                              "want to re-set it to its default values?"));
    QCOMPARE(Current().Power, std::int16_t{1});

    Lists().DuplicateCurrent();
    QCOMPARE(Current().ID, std::string("Sensor-Wide_2"));
    QCOMPARE(Current().Name, std::string("Wide Spectrum Sensor (2)"));
    QCOMPARE(S().ProjectSet.Sensors.Last(), 3);

    run_->Answer(Answer::Yes);
    QTest::mouseClick(Lists().RemoveButton(), Qt::LeftButton);
    QCOMPARE(run_->LastMessage(), std::string("Remove this item from your mod?"));
    QCOMPARE(S().ProjectSet.Sensors.Last(), 2);
    QCOMPARE(Status(), QStringLiteral("Removed Wide Spectrum Sensor (2)"));

    run_->Answer(Answer::Yes);
    Lists().DeleteAll();
    QCOMPARE(run_->LastMessage(), std::string("Delete all customized sensor types?  (Other data "
                                              "in this project will remain intact)"));
    QCOMPARE(S().ProjectSet.Sensors.Last(), 0);
    QCOMPARE(Status(), QStringLiteral("Deleted all customized sensors"));
    QVERIFY(HasUnsavedChanges(S().ProjectSet));

    // "New" makes a sensor of the sensors' own, not a weapon.
    QCOMPARE(Lists().NewButton()->text(), QStringLiteral("New Sensor"));
    QTest::mouseClick(Lists().NewButton(), Qt::LeftButton);
    QCOMPARE(S().ProjectSet.Sensors.Last(), 1);
    QCOMPARE(Current().ID, std::string("NewSensor"));
    QCOMPARE(Current().Name, std::string("New Sensor"));
  }
};

}  // namespace tb::test

QTEST_MAIN(tb::test::SensorsEditorTest)
#include "sensors_editor_test.moc"
