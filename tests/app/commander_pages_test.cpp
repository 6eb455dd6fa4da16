// The commander pages of the weapons editor driven through their widgets: taking stock
// commanders into the project, "Let KV determine factory settings" with the reference
// weapon's values, the reference weapon picker and its displays, and the list questions.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

#include "data/data_set.h"
#include "editor_driver.h"
#include "running_program.h"
#include "shell/edit_helpers.h"
#include "shell/status_panel.h"
#include "shell/text_codec.h"
#include "turrets/weapons_editor.h"

namespace tb::test {

namespace {

// The commander pages follow on from tab 8, so ChangeTab and CurrentTab see 8, 9 and 10.
enum Tab { kCommanders = 8, kCommanderEdit, kCommanderSpecs };

}  // namespace

// Each test starts a fresh weapons editor in init and stops it in cleanup, so no test sees
// another's project.
class CommanderPagesTest : public QObject, EditorDriver {
  Q_OBJECT

  app::WeaponsEditor* editor_ = nullptr;

  app::ItemLists& Lists() { return *editor_->CommanderLists(); }
  // The project commander at the editor's current element. It is meaningful only after Add has
  // selected one.
  CommanderData& Current() {
    return S().ProjectSet.Commanders.Items[static_cast<std::size_t>(editor_->getCurBrain())];
  }
  // The standard set's weapon with this ID, used as the expected values for the reference weapon.
  const WeaponData& StockWeapon(const std::string& id) {
    const int element = FindById(S().StandardSet, ComponentKind::Weapon, id);
    return S().StandardSet.Weapons.Items[static_cast<std::size_t>(element)];
  }
  // Marked [[nodiscard]] so that every test wraps the call in QVERIFY and stops when the stock
  // item could not be added.
  [[nodiscard]] bool Add(const std::string& id) {
    return AddStockItem(*editor_, Lists(), kCommanders, id);
  }

 private slots:
  void init() {
    editor_ = Start<app::WeaponsEditor>(app::kModuleWeapons, nullptr);
    QVERIFY(editor_);
  }
  void cleanup() {
    editor_ = nullptr;
    Stop();
  }

  // A stock commander takes its weapon's values: the boxes are locked and show them; unticking
  // takes them over into the commander and opens the boxes.
  void FactorySettingsComeFromTheReferenceWeapon() {
    // The stock list holds one entry for every standard commander.
    QCOMPARE(Lists().StockList()->topLevelItemCount(),
             CountOf(S().StandardSet, ComponentKind::Commander));
    QVERIFY(Add("Cmdr-Armour"));
    // Adding makes the new commander both the editor's commander and its current element.
    QCOMPARE(editor_->MyCmdr, editor_->getCurBrain());
    QCOMPARE(editor_->Status()->Text(), QStringLiteral("Added Armoured Commander Turret"));
    editor_->ChangeTab(kCommanderSpecs);
    QCOMPARE(editor_->CurrentTab(), static_cast<int>(kCommanderSpecs));
    const WeaponData& cannon = StockWeapon("Cannon-Medium");
    auto* useRef = Find<QCheckBox>("chkUseRef");
    QVERIFY(useRef->isChecked());
    QVERIFY(Find("txtCmdrCost")->isReadOnly());
    QCOMPARE(Text("txtCmdrCost"), QString::number(cannon.Cost));
    // Build time is kept in tenths and shown with one decimal. For example, 805 is shown as
    // "80.5".
    QCOMPARE(Text("txtCmdrBuildTime"), QString::number(cannon.BuildTime / 10.0, 'f', 1));
    QCOMPARE(Find("txtCmdrCost")->palette().color(QPalette::Base), app::kDisabledGrey);
    QCOMPARE(Find<QComboBox>("cboRefWeapon")->currentText(),
             QStringLiteral("(1.11) Medium Cannon"));
    QCOMPARE(Text("txtRefRange"), QStringLiteral("0.00 - 8.50 sq."));
    QCOMPARE(Text("txtRefFirepower"), QStringLiteral("70 (Kinetic, ANTI TANK)"));

    // Unticking copies the weapon's values into the commander and unlocks the boxes.
    useRef->click();
    QVERIFY(!Current().UseRef);
    QCOMPARE(Current().Cost, cannon.Cost);
    QCOMPARE(Current().Weight, cannon.Weight);
    QVERIFY(!Find("txtCmdrCost")->isReadOnly());
    Type("txtCmdrCost", "150");
    QCOMPARE(Current().Cost, std::int16_t{150});
    QVERIFY(Yellow(Find("txtCmdrCost")));
    Type("txtCmdrBuildTime", "80.5");
    // The typed 80.5 is stored as 805 tenths.
    QCOMPARE(Current().BuildTime, std::int16_t{805});
  }

  // Brain.txt keeps the amounts as differences from the reference weapon: what it will hold
  // stands beside each box, 0 while the commander takes the weapon's values.
  void BrainDifferencesStandBesideTheAmounts() {
    QVERIFY(Add("Cmdr-Armour"));
    editor_->ChangeTab(kCommanderSpecs);
    const WeaponData& cannon = StockWeapon("Cannon-Medium");
    QCOMPARE(Text("txtCmdrCostWritten"), QStringLiteral("0"));
    QCOMPARE(Text("txtCmdrBuildTimeWritten"), QStringLiteral("0"));
    Find<QCheckBox>("chkUseRef")->click();
    // Right after unticking, the amounts still equal the weapon's, so the written difference stays
    // 0.
    QCOMPARE(Text("txtCmdrCostWritten"), QStringLiteral("0"));
    Type("txtCmdrCost", QString::number(cannon.Cost + 50));
    QCOMPARE(Text("txtCmdrCostWritten"), QStringLiteral("+50"));
    // Build time is typed in tenths of a unit, so the weapon's value minus 5 tenths is written as
    // "-5".
    Type("txtCmdrBuildTime", QString::number((cannon.BuildTime - 5) / 10.0, 'f', 1));
    QCOMPARE(Text("txtCmdrBuildTimeWritten"), QStringLiteral("-5"));
    Type("txtCmdrWeight", QString::number(cannon.Weight - 100));
    QCOMPARE(Text("txtCmdrWeightWritten"), QStringLiteral("-100"));
  }

  void ReferenceWeaponPicker() {
    QVERIFY(Add("Cmdr-Field"));
    editor_->ChangeTab(kCommanderSpecs);
    auto* picker = Find<QComboBox>("cboRefWeapon");
    QCOMPARE(picker->itemText(0), QStringLiteral("- None -"));
    // The "- None -" entry carries ZNULLWEAPON as its ID.
    QCOMPARE(picker->itemData(0).toString(), QStringLiteral("ZNULLWEAPON"));
    const int emp = picker->findData(QStringLiteral("EMP-Emitter"));
    QVERIFY(emp > 0);
    picker->setCurrentIndex(emp);
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand, as a user's
    // pick would be.
    emit picker->activated(emp);
    QCOMPARE(Current().WeaponID, std::string("EMP-Emitter"));
    QVERIFY(Yellow(picker));
    QCOMPARE(Text("txtRefFirepower"), QStringLiteral("1.5 sq. EMP effect"));
    // The commander still takes the reference weapon's values, so the cost box follows the new
    // weapon.
    QCOMPARE(Text("txtCmdrCost"), QString::number(StockWeapon("EMP-Emitter").Cost));
  }

  void EditPageAndListQuestions() {
    QVERIFY(Add("Cmdr-Beam"));
    editor_->ChangeTab(kCommanderEdit);
    QCOMPARE(Text("txtCmdrInterName"), QStringLiteral("Cmdr-Beam"));
    QCOMPARE(Text("txtCmdrName"), QStringLiteral("Beam Commander Turret"));
    Type("txtCmdrName", "Beamer");
    QCOMPARE(Current().Name, std::string("Beamer"));
    // The rename also reaches the commander's row in the project list.
    QCOMPARE(Lists().ProjectItem(editor_->getCurBrain())->text(0), QStringLiteral("Beamer"));
    Find<QCheckBox>("chkCmdrAddToKva")->click();
    QVERIFY(Current().Ignore);

    // Answering No to the reset question leaves the edited name in place.
    run_->Answer(Answer::No);
    QVERIFY(Add("Cmdr-Beam"));
    QCOMPARE(run_->LastMessage(),
             "This commander system already exists in your mod.  Do you want to re-set it to "
             "its default values?\r\n\r\n(To avoid seeing this message, change the internal ID "
             "of your commander type before adding this one)");
    QCOMPARE(Current().Name, std::string("Beamer"));

    // Yes is queued for the removal question that the Remove click asks.
    run_->Answer(Answer::Yes);
    QTest::mouseClick(Lists().RemoveButton(), Qt::LeftButton);
    QCOMPARE(run_->LastMessage(), std::string("Remove this command system from your mod?"));
    // After removal, Last() of the project's commanders is 0.
    QCOMPARE(S().ProjectSet.Commanders.Last(), 0);
    QCOMPARE(editor_->Status()->Text(), QStringLiteral("Removed Beamer"));
    QVERIFY(editor_->CurWeapon() == 0);  // the weapons were not touched
  }
};

}  // namespace tb::test

QTEST_MAIN(tb::test::CommanderPagesTest)
#include "commander_pages_test.moc"
