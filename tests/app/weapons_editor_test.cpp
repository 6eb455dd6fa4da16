// The weapons editor driven through its widgets: typing into boxes, clicking options, check
// boxes, list items and buttons, answering its questions, and looking at the project's weapon,
// the colours, the calculated displays and the status line.

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QtTest>

#include "core/file_io.h"
#include "core/text.h"
#include "data/data_set.h"
#include "data/project_file.h"
#include "program_folder_fixture.h"
#include "running_program.h"
#include "shell/edit_helpers.h"
#include "shell/status_panel.h"
#include "shell/text_codec.h"
#include "turrets/data_line_box.h"
#include "turrets/editor_controls.h"
#include "turrets/warhead_strip.h"
#include "turrets/weapon_calculations.h"
#include "turrets/weapon_stats.h"
#include "turrets/weapon_upgrades.h"
#include "turrets/weapons_editor.h"
#include "turrets/weapons_editor_parts.h"

namespace tb::test {

namespace {

// Tabs of the editor (1-based).
enum Tab { kList = 1, kEdit, kDesign, kTargetting, kDamage, kVisuals, kMisc };

}  // namespace

class WeaponsEditorTest : public QObject {
  Q_OBJECT

  std::unique_ptr<RunningProgram> run_;
  app::WeaponsEditor* editor_ = nullptr;

  Session& S() { return run_->Session(); }
  app::ItemLists& Lists() { return *editor_->PrimaryLists(); }
  WeaponData& Current() {
    return S().ProjectSet.Weapons.Items[static_cast<std::size_t>(editor_->CurWeapon())];
  }
  const WeaponData& StockOf(const std::string& id) {
    const int element = FindById(S().StandardSet, ComponentKind::Weapon, id);
    return S().StandardSet.Weapons.Items[static_cast<std::size_t>(element)];
  }
  QString Status() { return editor_->Status()->Text(); }

  template <class Widget = QLineEdit>
  Widget* Find(const char* name) {
    auto* widget = editor_->findChild<Widget*>(QString::fromLatin1(name));
    if (!widget) qWarning("no control %s", name);
    return widget;
  }
  QString Text(const char* name) { return Find(name)->text(); }

  // Takes a stock weapon into the project through the list and the Add button; it becomes
  // the current weapon.
  [[nodiscard]] bool Add(const std::string& id) {
    editor_->ChangeTab(kList);
    QTreeWidgetItem* item = Lists().StockItem(id);
    if (!item) return false;
    ClickItem(Lists().StockList(), item);
    QTest::mouseClick(Lists().AddButton(), Qt::LeftButton);
    return editor_->CurWeapon() > 0 && Current().ID == id;
  }
  // Replaces a box's text by typing, as a person would.
  void Type(const char* name, const QString& text) {
    QLineEdit* box = Find(name);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
  }
  // Replaces a box's text at once, as pasting does.
  void Paste(const char* name, const QString& text) {
    QLineEdit* box = Find(name);
    box->setFocus();
    box->selectAll();
    box->insert(text);
  }
  void Click(const char* name) {
    auto* button = Find<QAbstractButton>(name);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
  }
  // "Reset to stock value" from the control's context menu.
  bool ResetByMenu(QWidget* control) {
    auto* controls = editor_->findChild<app::EditorControls*>();
    std::unique_ptr<QMenu> menu(controls ? controls->ContextMenuFor(control) : nullptr);
    QAction* reset = menu ? menu->findChild<QAction*>(QStringLiteral("mnuResetToStock")) : nullptr;
    if (!reset) return false;
    reset->trigger();
    return true;
  }
  static bool Yellow(const QWidget* control) {
    return app::StockColourOf(control) == app::kChangedColour ||
           app::StockColourOf(control) == app::kChangedTextColour;
  }

 private slots:
  void init() {
    run_ = std::make_unique<RunningProgram>();
    QVERIFY(run_->Started);
    editor_ = qobject_cast<app::WeaponsEditor*>(run_->Editors().Editor(app::kModuleWeapons));
    QVERIFY2(editor_, "start-up opens the weapons editor");
    editor_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor_));
  }
  void cleanup() {
    editor_ = nullptr;
    run_.reset();
  }

  void OpensWithItsTabsAndTheStockWeapons() {
    QCOMPARE(editor_->windowTitle(), QStringLiteral("Weapons Editor"));
    QCOMPARE(editor_->HelpForm(), QStringLiteral("formMain"));
    QCOMPARE(editor_->IndexTB, 1);
    QStringList captions;
    for (int i = 0; i < editor_->Tabs()->count(); ++i) captions << editor_->Tabs()->tabText(i);
    QCOMPARE(captions, QStringList({"&Weapons", "&Edit", "&Design", "&Targetting", "&Damage",
                                    "&Visuals / SFX", "Misc.", "Commanders", "Edit", "Specs."}));
    QCOMPARE(Lists().StockList()->topLevelItemCount(),
             CountOf(S().StandardSet, ComponentKind::Weapon));
    // Without a current weapon the edit pages fall back to the list page.
    editor_->ChangeTab(kDamage);
    QCOMPARE(editor_->CurrentTab(), static_cast<int>(kList));
  }

  void TheSecondExportFilterWritesPlainText() {
    QVERIFY(Add("Cannon-Light"));
    const std::string path = run_->In("weapons.txt");
    run_->ChooseFile(run_->In("weapons"), 2);  // the extension is added
    Lists().Export();
    QCOMPARE(run_->Script.FileDialogs.back().Filter,
             std::string("KVTB Binary Data (*.kvp)|*.kvp|KVTB Plain-Text Data (*.txt)|*.txt"));
    const std::string text = ReadFile(PathFromBytes(path));
    QCOMPARE(
        text.rfind("KVTB 2.5.0.Text\r\n\r\nKVP.Standard=1.11 Update\r\n\r\n\r\nBegin Weapon.", 0),
        std::size_t{0});
    QVERIFY(text.find("Begin Weapon.Cannon-Light\r\n") != std::string::npos);
    QCOMPARE(Status(), QStringLiteral("Exported weapons data to disk"));
  }

  void AddingAWeaponFillsEveryPage() {
    QVERIFY(Add("Cannon-Light"));
    const WeaponData& stock = StockOf("Cannon-Light");
    QCOMPARE(Text("txtInterName"), QStringLiteral("Cannon-Light"));
    QCOMPARE(Text("txtName"), app::FromBytes(stock.Name));
    QCOMPARE(Find<QComboBox>("cboType")->currentText(), QStringLiteral("Cannon"));
    QCOMPARE(Text("txtCost"), QString::number(stock.Cost));
    QCOMPARE(Text("txtBuildTime"), QString::number(stock.BuildTime / 10.0, 'f', 1));
    QCOMPARE(Text("txtLongRange"), QString::number(stock.LongRange / 128.0));
    QCOMPARE(Text("txtFirepower"), QString::number(stock.Firepower));
    // The stock research's damage upgrades of the weapon's class.
    const WeaponUpgrades upgrades = WeaponUpgradesFor(S(), stock.Type);
    QVERIFY(upgrades.Damage > 0);
    QCOMPARE(Text("txtDamageUp"),
             app::FromBytes(UpgradedDamageText(stock.Firepower, upgrades.Damage)));
    QVERIFY(Find<QRadioButton>("optSingle")->isChecked());
    QCOMPARE(Find<app::DataLineBox>("txtDataLine")->Line(),
             app::FromBytes(WeaponRowText(S(), Current())));
    // Shown with a place to wrap after every comma, never inside a value; copied without them.
    auto* dataLine = Find<app::DataLineBox>("txtDataLine");
    QCOMPARE(dataLine->toPlainText().count(QChar(0x200B)),
             dataLine->Line().count(QLatin1Char(',')));
    dataLine->selectAll();
    dataLine->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), dataLine->Line());
    // A stock weapon taken as it is: every box white, every tag the stock value.
    for (const char* name : {"txtCost", "txtFirepower", "txtLongRange", "txtShortHit"}) {
      QVERIFY2(!Yellow(Find(name)), name);
    }
    QCOMPARE(app::DefTagValue(Find("txtLongRange")), QStringLiteral("8.00 sq. (1,024 dst.)"));
    // The commander pages are there and empty.
    editor_->ChangeTab(8);
    QCOMPARE(editor_->CurrentTab(), 8);
  }

  void TypedValuesAreStoredColouredAndUpgraded() {
    QVERIFY(Add("Cannon-Medium"));
    editor_->ChangeTab(kDamage);
    const auto changedBefore = S().ProjectSet.Stamps[6].ChangeSerial;
    Type("txtFirepower", "95");
    QCOMPARE(Current().Firepower, std::int16_t{95});
    QVERIFY(Yellow(Find("txtFirepower")));
    QCOMPARE(app::DefTagValue(Find("txtFirepower")),
             QString::number(StockOf("Cannon-Medium").Firepower));
    QCOMPARE(Text("txtDamageUp"),
             app::FromBytes(UpgradedDamageText(95, WeaponUpgradesFor(S(), Current().Type).Damage)));
    QVERIFY(S().ProjectSet.Stamps[6].ChangeSerial > changedBefore);
    Type("txtFirepower", QString::number(StockOf("Cannon-Medium").Firepower));
    QVERIFY(!Yellow(Find("txtFirepower")));

    // A text that is not a number changes nothing; a value that does not fit is not stored.
    Type("txtFirepower", "-");
    QCOMPARE(Current().Firepower, StockOf("Cannon-Medium").Firepower);
    editor_->ChangeTab(kDesign);
    Paste("txtCost", "40000");
    QCOMPARE(Current().Cost, StockOf("Cannon-Medium").Cost);
    // Build time and reloads are typed in seconds and stored in tenths, halves to even.
    Type("txtBuildTime", "12.25");
    QCOMPARE(Current().BuildTime, std::int16_t{122});
    // The data line follows every change.
    QVERIFY(Find<app::DataLineBox>("txtDataLine")->Line().contains(QStringLiteral(",122,")));
  }

  // A number box never shows a value other than the one the weapon holds.
  void NumberBoxesShowWhatTheWeaponHolds() {
    QVERIFY(Add("Cannon-Medium"));
    editor_->ChangeTab(kDesign);
    Type("txtCost", "99999999999");  // the keys past what 16 bits hold are refused
    QCOMPARE(Text("txtCost"), QStringLiteral("9999"));
    QCOMPARE(Current().Cost, std::int16_t{9999});
    Paste("txtCost", "40000");  // a paste is not stored; leaving the box shows the stored value
    QCOMPARE(Current().Cost, std::int16_t{9999});
    Find("txtWeight")->setFocus();
    QCOMPARE(Text("txtCost"), QStringLiteral("9999"));
    Type("txtBuildTime", "-");  // not a number: nothing stored, the stored value comes back
    Find("txtCost")->setFocus();
    QCOMPARE(Text("txtBuildTime"), QString::number(Current().BuildTime / 10.0, 'f', 1));
    // Shots per salvo are a byte in the project file.
    Type("txtShots", "300");
    QCOMPARE(Text("txtShots"), QStringLiteral("30"));
    QCOMPARE(Current().SalvoFire, std::int16_t{30});
  }

  // The ID box is never left empty: the weapon keeps its last ID, and leaving the box shows it.
  void TheIdBoxIsNeverLeftEmpty() {
    QVERIFY(Add("Cannon-Light"));
    editor_->ChangeTab(kEdit);
    Type("txtInterName", "MyCannon");
    QCOMPARE(Current().ID, std::string("MyCannon"));
    QLineEdit* id = Find("txtInterName");
    id->setFocus();
    id->selectAll();
    QTest::keyClick(id, Qt::Key_Backspace);
    QCOMPARE(id->text(), QString());
    QCOMPARE(Current().ID, std::string("MyCannon"));
    Find("txtName")->setFocus();
    QCOMPARE(id->text(), QStringLiteral("MyCannon"));
    // Names take no comma or double quote, pasted ones included: refused whole, with the reason.
    const std::string before = Current().Name;
    Paste("txtName", QStringLiteral("Big \"Gun\", Mk 2"));
    QCOMPARE(Current().Name, before);
    QCOMPARE(Status(), QStringLiteral("A double quote cannot be stored here: the game's files "
                                      "cannot carry it"));
    Paste("txtName", QStringLiteral("Big Gun Mk 2"));
    QCOMPARE(Current().Name, std::string("Big Gun Mk 2"));
  }

  void RateOfFireFigures() {
    QVERIFY(Add("Cannon-Light"));
    editor_->ChangeTab(kDesign);
    Type("txtShotReload", "0.1");
    QCOMPARE(Current().ShotReload, std::int16_t{1});
    QCOMPARE(Text("txtRof"), app::FromBytes(RateOfFireText(
                                 Current(), WeaponUpgradesFor(S(), Current().Type).RateOfFire)));
    QCOMPARE(Text("txtShotReloadUp"), QStringLiteral("0.25"));

    Type("txtShotReload", "1");
    Type("txtShots", "3");
    QVERIFY(Find<QRadioButton>("optSalvo")->isChecked());  // the option follows the shots
    Type("txtSalvoReload", "4");
    QCOMPARE(Current().SalvoFire, std::int16_t{3});
    QCOMPARE(Current().SalvoReload, std::int16_t{40});
    QCOMPARE(Text("txtRof"), app::FromBytes(RateOfFireText(
                                 Current(), WeaponUpgradesFor(S(), Current().Type).RateOfFire)));
    QCOMPARE(Text("txtSalvoReloadUp"),
             app::FromBytes(UpgradedSalvoReloadText(
                 Current(), WeaponUpgradesFor(S(), Current().Type).RateOfFire)));
    QVERIFY(Text("txtSalvoReloadUp") != QStringLiteral("4.00"));  // the stock upgrades count
  }

  void ChangedControlsShowTheStockValueAndResetToIt() {
    QVERIFY(Add("Cannon-Light"));
    const WeaponData& stock = StockOf("Cannon-Light");
    editor_->ChangeTab(kTargetting);
    QVERIFY(Find("txtLongRange")->toolTip().isEmpty());
    Type("txtLongRange", "3");
    QCOMPARE(Find("txtLongRange")->toolTip(), QStringLiteral("Stock: 8.00 sq. (1,024 dst.)"));
    // The reset types the stock value in the box's own unit; its handler stores it.
    QVERIFY(ResetByMenu(Find("txtLongRange")));
    QCOMPARE(Text("txtLongRange"), QStringLiteral("8"));
    QCOMPARE(Current().LongRange, stock.LongRange);
    QVERIFY(!Yellow(Find("txtLongRange")));

    Click("chkMoving");
    QVERIFY(Yellow(Find<QCheckBox>("chkMoving")));
    QVERIFY(ResetByMenu(Find<QCheckBox>("chkMoving")));
    QCOMPARE(Current().UseMoving, stock.UseMoving);

    editor_->ChangeTab(kEdit);
    Find<QComboBox>("cboType")->setCurrentIndex(3);
    QCOMPARE(Find<QComboBox>("cboType")->toolTip(), QStringLiteral("Stock: Cannon"));
    QVERIFY(ResetByMenu(Find<QComboBox>("cboType")));
    QCOMPARE(Current().Type, stock.Type);

    editor_->ChangeTab(kDesign);
    Click("optSalvo");
    QVERIFY(Current().SalvoFire > 0);
    QVERIFY(ResetByMenu(Find<QRadioButton>("optSalvo")));  // the stock option again
    QCOMPARE(Current().SalvoFire, std::int16_t{0});
    QVERIFY(!Yellow(Find<QRadioButton>("optSingle")));
    // A reset is a change like any other, a step of its own.
    editor_->Undo();
    QVERIFY(Current().SalvoFire > 0);
    QVERIFY(Find<QRadioButton>("optSalvo")->isChecked());
  }

  void SalvoAndPayloadOptions() {
    QVERIFY(Add("Cannon-Light"));  // single fire, ground weapon; stock has no salvo values
    editor_->ChangeTab(kDesign);
    QCOMPARE(Find("txtShots")->palette().color(QPalette::Base), app::kDisabledGrey);
    Click("optSalvo");
    QCOMPARE(Text("txtShots"), QStringLiteral("2"));
    QCOMPARE(Text("txtSalvoReload"), QStringLiteral("5.0"));
    QCOMPARE(Current().SalvoFire, std::int16_t{2});
    QCOMPARE(Current().SalvoReload, std::int16_t{50});
    QVERIFY(Yellow(Find<QRadioButton>("optSalvo")));
    Click("optSingle");
    QCOMPARE(Current().SalvoFire, std::int16_t{0});
    QCOMPARE(Current().SalvoReload, std::int16_t{0});
    QCOMPARE(Text("txtShots"), QStringLiteral("0"));
    QCOMPARE(Find("txtSalvoReload")->palette().color(QPalette::Base), app::kDisabledGrey);

    const auto listBefore = S().ProjectSet.Stamps[6].ListChangeSerial;
    Click("optAircraft");
    QCOMPARE(Current().VTOLSalvoes, std::int16_t{2});
    QVERIFY(S().ProjectSet.Stamps[6].ListChangeSerial > listBefore);  // now an aircraft weapon
    QCOMPARE(Text("txtPayloadShots"), QStringLiteral("2 shots"));
    QVERIFY(Text("txtDropTime") != QStringLiteral("N / A"));
    Click("optGround");
    QCOMPARE(Current().VTOLSalvoes, std::int16_t{0});
    QCOMPARE(Text("txtDropTime"), QStringLiteral("N / A"));
  }

  void RangesLineOfSightAndUnits() {
    QVERIFY(Add("Cannon-Light"));
    editor_->ChangeTab(kTargetting);
    Type("txtMinRange", "0");
    Type("txtLongRange", "8");  // squares
    QCOMPARE(Current().LongRange, 1024);
    QCOMPARE(Text("txtSight"), QStringLiteral("100%"));
    Type("txtShortRange", "6");
    Type("txtLongRange", "12");
    Type("txtMinRange", "4");
    QCOMPARE(Current().MinimumRange, 512);
    QCOMPARE(Text("txtSight"), QStringLiteral("50%"));

    // The unit button shows the same value in game units and typing follows the unit.
    QPushButton* unit = editor_->UnitButton(app::WeaponsEditor::kUnitMaximum);
    QCOMPARE(unit->text(), QStringLiteral("sq."));
    QTest::mouseClick(unit, Qt::LeftButton);
    QCOMPARE(unit->text(), QStringLiteral("dst"));
    QCOMPARE(Text("txtLongRange"), QStringLiteral("1536"));
    Type("txtLongRange", "1600");
    QCOMPARE(Current().LongRange, 1600);

    // Negative values become 0.
    Type("txtShortRange", "-3");
    QCOMPARE(Text("txtShortRange"), QStringLiteral("0"));
    QCOMPARE(Current().ShortRange, 0);
  }

  // Ranges that contradict each other are kept as typed, in any order: the boxes in conflict
  // read red and the reasons stand under them until the ranges agree. Typed top to bottom on a
  // new weapon, nothing is changed behind the user's back.
  void RangeConflictsAreMarkedNotMended() {
    QTest::mouseClick(editor_->PrimaryLists()->NewButton(), Qt::LeftButton);
    QVERIFY(editor_->CurWeapon() > 0);
    editor_->ChangeTab(kTargetting);
    auto* conflict = Find<QLabel>("lblRangeConflict");
    auto red = [this](const char* box) {
      return Find(box)->palette().color(QPalette::Active, QPalette::Text) == app::kConflictRed;
    };
    Type("txtMinRange", "2");
    QCOMPARE(Current().MinimumRange, 256);
    QVERIFY(red("txtMinRange") && red("txtShortRange") && red("txtLongRange"));
    QVERIFY(conflict->isVisibleTo(editor_));
    QVERIFY(conflict->text().contains(QStringLiteral("Min. Range: Above Short Range")));
    QTest::keyClick(Find("txtMinRange"), Qt::Key_Tab);  // leaving the box keeps the value
    QCOMPARE(Current().MinimumRange, 256);
    Type("txtShortRange", "6");
    QCOMPARE(Current().ShortRange, 768);
    QVERIFY(!conflict->text().contains(QStringLiteral("Above Short Range")));
    QVERIFY(red("txtLongRange"));
    Type("txtLongRange", "12");
    QCOMPARE(Current().MinimumRange, 256);
    QCOMPARE(Current().ShortRange, 768);
    QCOMPARE(Current().LongRange, 1536);
    QVERIFY(!red("txtMinRange") && !red("txtShortRange") && !red("txtLongRange"));
    QVERIFY(!conflict->isVisibleTo(editor_));

    // The maximum box takes no more than 50000 in its own unit: the key is refused.
    Type("txtLongRange", "50001");
    QCOMPARE(Text("txtLongRange"), QStringLiteral("5000"));
    QCOMPARE(Current().LongRange, 5000 * 128);
  }

  void UphillIsKeptWithinNinetyDegrees() {
    QVERIFY(Add("Cannon-Light"));
    editor_->ChangeTab(kTargetting);
    Type("txtUphill", "95");
    QCOMPARE(Text("txtUphill"), QStringLiteral("90"));
    QCOMPARE(Current().RotateUp, std::uint8_t{90});
    Type("txtUphill", "120");  // three characters can be typed, and above 90 is 90
    QCOMPARE(Text("txtUphill"), QStringLiteral("90"));
    QLineEdit* box = Find("txtUphill");
    box->selectAll();
    box->insert(QStringLiteral("120"));  // pasted
    QCOMPARE(Text("txtUphill"), QStringLiteral("90"));
    QCOMPARE(Current().RotateUp, std::uint8_t{90});
    Type("txtDownhill", "-5");  // no minus sign in this box
    QCOMPARE(Text("txtDownhill"), QStringLiteral("5"));
  }

  void OneTargetAndOneTechLevelAlwaysStayTicked() {
    QVERIFY(Add("Cannon-Light"));  // ground targets only
    editor_->ChangeTab(kTargetting);
    auto* ground = Find<QCheckBox>("chkGround");
    auto* air = Find<QCheckBox>("chkAir");
    Click("chkGround");
    QVERIFY(ground->isChecked());
    QCOMPARE(Current().Targets, std::int16_t{1});
    Click("chkAir");
    QCOMPARE(Current().Targets, std::int16_t{3});
    QVERIFY(Yellow(air));
    Click("chkGround");
    QCOMPARE(Current().Targets, std::int16_t{2});
    QVERIFY(!ground->isChecked());
    Click("chkAir");
    QVERIFY(air->isChecked());
    QCOMPARE(Current().Targets, std::int16_t{2});

    editor_->ChangeTab(kMisc);
    Current().TechLevel = 1;
    editor_->ChangeData();
    Click("chkTech1");
    QVERIFY(Find<QCheckBox>("chkTech1")->isChecked());
    QCOMPARE(Current().TechLevel, std::int16_t{1});
    Click("chkTech3");
    Click("chkTech1");
    QCOMPARE(Current().TechLevel, std::int16_t{4});
  }

  void BlastAndIncendiaryChecks() {
    QVERIFY(Add("Flame-Inferno"));
    const WeaponData& stock = StockOf("Flame-Inferno");
    QVERIFY(stock.Incendiary > 0);
    editor_->ChangeTab(kDamage);
    Click("chkBurn");  // untick
    QCOMPARE(Text("txtBurnTime"), QStringLiteral("0"));
    QCOMPARE(Current().Incendiary, 0);
    Click("chkBurn");  // the stock burn time in seconds comes back
    QCOMPARE(Text("txtBurnTime"), QString::number(stock.Incendiary / 10.0));
    QCOMPARE(Current().Incendiary, stock.Incendiary);
    Type("txtBurnTime", "900");
    QCOMPARE(Text("txtBurnTime"), QStringLiteral("600"));
    QCOMPARE(Current().Incendiary, 6000);

    Click("chkBlast");
    QCOMPARE(Current().BlastRadius, 0);
    QVERIFY(!Find<QCheckBox>("chkBlast")->isChecked());
    Click("chkBlast");
    QCOMPARE(Current().BlastRadius, StockOf("Flame-Inferno").BlastRadius);
    Type("txtBurnTime", "0");
    QVERIFY(!Find<QCheckBox>("chkBurn")->isChecked());  // the check follows the time
  }

  void FieldsTheRecordKeepsIn16BitsStayWithinThemSoSavingWorks() {
    QVERIFY(Add("Flame-Inferno"));
    editor_->ChangeTab(kDamage);
    Type("txtBlastSize", "999");  // squares: far beyond what the record keeps
    QCOMPARE(Current().BlastRadius, 32000);
    QCOMPARE(Text("txtBlastSize"), QStringLiteral("250"));
    Type("txtBlastHit", "99999");
    QCOMPARE(Current().RadiusHit, 32767);
    Type("txtBlastDamage", "-99999");
    QCOMPARE(Current().RadiusDamage, -32768);
    Type("txtBurnDamage", "77777");
    QCOMPARE(Current().IncenDamage, 32767);
    Type("txtBurnRadius", "40000");
    QCOMPARE(Current().IncenSize, 32000);
    const std::string path = run_->In("limits.kvp");
    QCOMPARE(SaveBinary(S(), path), 0);
  }

  void DuplicateIdIsRefusedAndRemovingRenumbers() {
    QVERIFY(Add("MG-Light"));
    QVERIFY(Add("MG-Heavy"));
    QVERIFY(Add("MG-Twin"));
    QVERIFY(Add("MG-Rotary"));
    Lists().SetCurrent(2);
    editor_->ChangeTab(kEdit);
    Paste("txtInterName", "MG-Light");
    QCOMPARE(Status(),
             QStringLiteral(" The internal ID \"MG-Light\" is already used by your mod."));
    QCOMPARE(editor_->Status()->IconCode(), 4);
    QCOMPARE(Current().ID, std::string("MG-Heavy"));  // the record keeps its ID
    QCOMPARE(Text("txtInterName"), QStringLiteral("MG-Light"));
    Paste("txtInterName", "MG,Own");  // refused whole, with the reason
    QCOMPARE(Text("txtInterName"), QStringLiteral("MG-Light"));
    QCOMPARE(Status(),
             QStringLiteral("A comma cannot be stored here: the game's files cannot carry it"));
    Paste("txtInterName", "MG.Own");
    QCOMPARE(Current().ID, std::string("MG.Own"));
    QCOMPARE(Text("txtInterName"), QStringLiteral("MG.Own"));
    QVERIFY(Yellow(Find("txtInterName")));

    editor_->ChangeTab(kList);
    Lists().SetCurrent(2);
    run_->Answer(Answer::Yes);
    QTest::mouseClick(Lists().RemoveButton(), Qt::LeftButton);
    const auto& items = S().ProjectSet.Weapons.Items;
    QCOMPARE(CountOf(S().ProjectSet, ComponentKind::Weapon), 3);
    QCOMPARE(items[2].ID, std::string("MG-Twin"));
    QCOMPARE(items[3].ID, std::string("MG-Rotary"));
    Lists().SetSort(1);
    QCOMPARE(ColumnTexts(Lists().ProjectList(), app::kColumnNumber),
             QStringList({"001", "002", "003"}));
    QCOMPARE(Lists().ProjectItem(3)->data(0, app::kKeyRole).toString(),
             QStringLiteral("WpMG-Rotary"));
  }

  void TypeChangeUpdatesTheListAndTheProjectileControls() {
    QVERIFY(Add("Cannon-Light"));
    editor_->ChangeTab(kEdit);
    auto* type = Find<QComboBox>("cboType");
    type->setCurrentIndex(6);  // Flame: no projectile
    QCOMPARE(Current().Type, std::int16_t{6});
    QCOMPARE(Lists().ProjectItem(editor_->CurWeapon())->text(app::kColumnType),
             QStringLiteral("06"));
    QVERIFY(!Find<QComboBox>("cboShotGfx")->isEnabled());
    QVERIFY(Yellow(type));
    type->setCurrentIndex(0);
    QVERIFY(Find<QComboBox>("cboShotGfx")->isEnabled());
    // The upgrades pop-up lists what the stock research's functions give the class.
    QTest::mouseClick(Find<QPushButton>("cmdUpgrades"), Qt::LeftButton);
    QMenu* menu = editor_->UpgradesMenu();
    const UpgradeMenu lines = WeaponUpgradeMenu(0, WeaponUpgradesFor(S(), 0));
    QCOMPARE(menu->actions().first()->text(), app::FromBytes(lines.Heading));
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("Cannon Upgrades:"));
    QVERIFY(menu->actions().size() > 1);
    menu->hide();

    Click("chkIgnore");  // "Add to KVA" unticked: left out, red text, grey list entry
    QVERIFY(Current().Ignore);
    QCOMPARE(Find<QCheckBox>("chkIgnore")->palette().color(QPalette::WindowText),
             QColor(255, 0, 0));
    QCOMPARE(Lists().ProjectItem(editor_->CurWeapon())->foreground(0).color(), app::kIgnoredGrey);
  }

  void WarheadStripEditsTheChartInPlace() {
    QVERIFY(Add("Cannon-Light"));
    editor_->ChangeTab(kDamage);
    app::WarheadStrip* strip = editor_->Strip();
    const int row = Current().Warhead + 1;
    QCOMPARE(strip->Warhead(), Current().Warhead);
    const QRect cell = strip->CellRect(3);
    QTest::mouseDClick(strip, Qt::LeftButton, {}, cell.center());
    QLineEdit* box = strip->Editor();
    QVERIFY(box);
    const auto warheadsBefore = S().ProjectSet.Stamps[11].ChangeSerial;
    box->selectAll();
    QTest::keyClicks(box, "150");
    QCOMPARE(S().ProjectSet.Warheads.Rows[static_cast<std::size_t>(row)].Modifiers[3],
             std::int16_t{150});
    QVERIFY(S().ProjectSet.Warheads.Rows[static_cast<std::size_t>(row)].Enabled);
    QVERIFY(S().ProjectSet.Stamps[11].ChangeSerial > warheadsBefore);
    QCOMPARE(box->palette().color(QPalette::Text), QColor(255, 0, 0));
    QCOMPARE(box->palette().color(QPalette::Base), app::kLightYellow);
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(!strip->Editor());
    // Another warhead shows its own row.
    Find<QComboBox>("cboWarhead")->setCurrentIndex((Current().Warhead + 1) % 6);
    QCOMPARE(strip->Warhead(), Current().Warhead);
  }

  void PickersFollowTypedNamesAndChosenEntries() {
    QVERIFY(Add("Cannon-Light"));
    editor_->ChangeTab(kVisuals);
    auto* list = Find<QComboBox>("cboTurretGfx");
    QLineEdit* box = Find("txtTurretGfx");
    QCOMPARE(box->text(), app::FromBytes(Current().TurretGFX));
    QCOMPARE(list->itemText(list->count() - 1), QStringLiteral("<User specified>"));
    // Typing a listed file name (letter case ignored) selects its entry.
    Type("txtTurretGfx", "mtheavy.kvm");
    QCOMPARE(list->currentText(), QStringLiteral("Heavy turret mount"));
    QCOMPARE(Current().TurretGFX, std::string("mtheavy.kvm"));
    QVERIFY(Yellow(box));
    Type("txtTurretGfx", "MYOWN.KVM");
    QCOMPARE(list->currentIndex(), list->count() - 1);
    // Choosing an entry puts its file name in the box.
    QTest::keyClick(list, Qt::Key_Home);
    QCOMPARE(Current().TurretGFX, std::string("MTLIGHT.KVM"));
    // Another option edits another field through the same list and box.
    Click("optTurretMuzzle");
    QCOMPARE(box->text(), app::FromBytes(Current().MuzzleGFX));
    QVERIFY(list->findText(QStringLiteral("Light cannon")) >= 0);
    // An emptied turret box becomes "0" when it loses the focus.
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    Find("txtShotGfx")->setFocus();
    QCOMPARE(box->text(), QStringLiteral("0"));
    QCOMPARE(Current().MuzzleGFX, std::string("0"));

    auto* sound = Find<QComboBox>("cboSound");
    QCOMPARE(sound->itemText(sound->count() - 1), QStringLiteral("<User Specified>"));
    Type("txtSound", "-1");
    QCOMPARE(sound->currentText(), QStringLiteral("Silent (no sound)"));
    QCOMPARE(Current().FiringSoundFX, std::string("-1"));
  }

  void DataLineIsAppliedAfterItsQuestions() {
    QVERIFY(Add("Cannon-Light"));
    editor_->ChangeTab(kEdit);
    Find<QComboBox>("cboType")->setCurrentIndex(3);  // Rocket
    editor_->ChangeTab(kTargetting);
    Find<QComboBox>("cboFlightPath")->setCurrentIndex(2);  // Homing-Direct
    editor_->ChangeTab(kMisc);
    auto* line = Find<app::DataLineBox>("txtDataLine");
    QStringList columns = line->Line().split(',');
    QCOMPARE(columns.size(), kWeaponColumns);
    QCOMPARE(columns[37], QStringLiteral("ROCKET"));
    columns[24] = QStringLiteral("77");      // firepower
    columns[37] = QStringLiteral("CANNON");  // the first entries of both lists read back
    columns[38] = QStringLiteral("DIRECT");
    columns[3] = QStringLiteral("lots");  // build time: not a number
    line->setPlainText(columns.join(','));
    run_->Answer(Answer::Yes);  // ignore the bad build time
    run_->Answer(Answer::Yes);  // apply
    Click("cmdApply");
    QVERIFY(QString::fromStdString(run_->Script.Messages.at(0).Text).startsWith("Invalid "));
    QCOMPARE(Current().Firepower, std::int16_t{77});
    QCOMPARE(Current().Type, std::int16_t{0});
    QCOMPARE(Current().FlightPath, std::int16_t{0});
    QCOMPARE(Current().BuildTime, StockOf("Cannon-Light").BuildTime);
    editor_->ChangeTab(kDamage);
    QCOMPARE(Text("txtFirepower"), QStringLiteral("77"));

    // Declining leaves the weapon as it was.
    editor_->ChangeTab(kMisc);
    columns = line->Line().split(',');
    columns[24] = QStringLiteral("5");
    line->setPlainText(columns.join(','));
    run_->Answer(Answer::No);
    Click("cmdApply");
    QCOMPARE(Current().Firepower, std::int16_t{77});

    // A line naming another project weapon's ID would give two weapons one ID: refused.
    QVERIFY(Add("MG-Light"));
    editor_->ChangeTab(kMisc);
    columns = line->Line().split(',');
    columns[0] = QStringLiteral("Cannon-Light");
    line->setPlainText(columns.join(','));
    run_->Answer(Answer::Yes);
    Click("cmdApply");
    QCOMPARE(Current().ID, std::string("MG-Light"));
    QCOMPARE(Status(),
             QStringLiteral(" The internal ID \"Cannon-Light\" is already used by your mod."));
  }

  void HelpValueShowsTheStockValueOfTheFocusedBox() {
    QVERIFY(Add("Cannon-Light"));
    editor_->ChangeTab(kTargetting);
    Type("txtLongRange", "30");
    QCOMPARE(editor_->HelpValue(), QStringLiteral("8.00 sq. (1,024 dst.)"));
    QVERIFY(editor_->HelpID() != 0);
  }
};

}  // namespace tb::test

QTEST_MAIN(tb::test::WeaponsEditorTest)
#include "weapons_editor_test.moc"
