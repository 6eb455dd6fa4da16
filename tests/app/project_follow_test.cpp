// The open editors follow the project through their widgets: an item made or renamed in one
// editor appears in the others' pickers; renaming a used weapon offers to change what names it
// (one undo step), and removing it names its users; a research topic's new prerequisite and
// result rows; a rebuilt stock list reaches every open editor at once.

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "data/data_set.h"
#include "editor_driver.h"
#include "program_folder_fixture.h"
#include "research/functions_editor.h"
#include "research/research_editor.h"
#include "running_program.h"
#include "shell/main_window.h"
#include "shell/status_panel.h"
#include "turrets/weapons_editor.h"
#include "vehicles/units_editor.h"

namespace tb::test {

namespace {

enum ResearchTab { kTopicsTab = 1, kEditTab, kMenuTab, kResultsTab, kMessagesTab, kMessageTab };

bool Choose(QComboBox* combo, const QString& key) {
  const int index = combo->findData(key);
  if (index < 0) return false;
  combo->setCurrentIndex(index);
  emit combo->activated(index);
  return true;
}

bool Lists(const QComboBox* combo, const QString& key) {
  return combo->findData(key) >= 0;
}

}  // namespace

class ProjectFollowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<RunningProgram> run_;

  Session& S() { return run_->Session(); }
  template <class Editor>
  Editor* Open(int module, const char* button) {
    return ActiveEditor<Editor>(*run_, module, button);
  }
  // What the editors hear once the event that changed the project is handled.
  void Settle() {
    QCoreApplication::processEvents();
    run_->Editors().DeliverChanges();
  }
  static void Click(QWidget& window, const char* button) {
    QTest::mouseClick(FindControl<QPushButton>(window, button), Qt::LeftButton);
  }

 private slots:
  void init() {
    run_ = std::make_unique<RunningProgram>("-letmetinkerwiththeinside");
    QVERIFY(run_->Started);
  }
  void cleanup() { run_.reset(); }

  void ANewOrRenamedItemReachesTheOtherEditorsPickers() {
    auto* research = Open<app::ResearchEditor>(app::kModuleResearch, "Topics");
    QVERIFY(research);
    Click(*research, "cmdNewRs");
    QVERIFY(research->getCurData() > 0);
    research->ChangeTab(kResultsTab);
    auto* upgrades = FindControl<QComboBox>(*research, "cboFunction");
    auto* messages = FindControl<QComboBox>(*research, "cboMessage");

    // A new function, then its new ID, in the upgrade picker; the old ID is gone.
    auto* functions = Open<app::FunctionsEditor>(app::kModuleFunctions, "Funcs");
    QVERIFY(functions);
    Click(*functions, "cmdNewFc");
    Settle();
    QVERIFY(Lists(upgrades, QStringLiteral("Upg-New")));
    TypeInto(FindControl(*functions, "txtFuncID"), QStringLiteral("Upg-Mine"));
    Settle();
    QVERIFY(Lists(upgrades, QStringLiteral("Upg-Mine")));
    QVERIFY(!Lists(upgrades, QStringLiteral("Upg-New")));
    QVERIFY(Choose(upgrades, QStringLiteral("Upg-Mine")));
    QCOMPARE(S().ProjectSet.Topics.Items[1].Function, std::string("Upg-Mine"));

    // A renamed message in the completion-message picker.
    research->ChangeTab(kMessagesTab);
    Click(*research, "cmdNewMs");
    TypeInto(FindControl(*research, "txtMsgID"), QStringLiteral("RES_MINE"));
    Settle();
    QVERIFY(messages->findText(QStringLiteral("RES_MINE")) >= 0);
    QVERIFY(messages->findText(QStringLiteral("RES_NEW_MSG")) < 0);

    // Removed in its editor, gone from the picker; the topic's choice is kept as it was.
    functions->ChangeTab(1);
    run_->Answer(Answer::Yes);  // the topic uses it: the question names it
    QTest::mouseClick(functions->PrimaryLists()->RemoveButton(), Qt::LeftButton);
    QCOMPARE(run_->LastMessage(),
             std::string("The Upg-Mine is used by: 1 research topic. Remove it anyway?"));
    Settle();
    QVERIFY(!Lists(upgrades, QStringLiteral("Upg-Mine")));
  }

  void RenamingAUsedWeaponOffersToChangeWhatNamesIt() {
    auto* weapons = Open<app::WeaponsEditor>(app::kModuleWeapons, nullptr);
    QVERIFY(weapons);
    Click(*weapons, "cmdNewWp");
    const std::string id = weapons->PrimaryLists()->CurrentSummary().ID;
    QCOMPARE(id, std::string("NewWeapon"));
    // A unit template, a commander and a research topic that name it.
    DataSet& project = S().ProjectSet;
    UnitTemplateData unit;
    unit.ID = "MyTank";
    unit.Name = "My Tank";
    unit.TurretType = 6;
    unit.Turret = id;
    project.Templates.Items = {{}, unit};
    CommanderData commander;
    commander.ID = "MyCmdr";
    commander.Name = "My Commander";
    commander.WeaponID = id;
    project.Commanders.Items = {{}, commander};
    ResearchTopicData topic;
    topic.ID = "R-Mine";
    topic.Name = "Mine";
    topic.Results = {{6, id, "0"}};
    project.Topics.Items = {{}, topic};
    S().History.Rebase(project);
    auto* units = Open<app::UnitsEditor>(app::kModuleUnits, "Units");
    QVERIFY(units);
    units->LoadItems();
    units->SetCurUnit(1);
    auto* turret = FindControl<QComboBox>(*units, "cboTurret");
    QCOMPARE(turret->currentData().toString(), QStringLiteral("NewWeapon"));

    // Yes: every reference follows, the open units editor shows it at once.
    weapons->activateWindow();
    QLineEdit* box = FindControl(*weapons, "txtInterName");
    run_->Answer(Answer::Yes);
    TypeInto(box, QStringLiteral("Gauss"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(run_->LastMessage(),
             std::string("The project names \"NewWeapon\" in 3 references (1 unit template, 1 "
                         "commander, 1 research topic). Change them to \"Gauss\" as well?"));
    QCOMPARE(project.Templates.Items[1].Turret, std::string("Gauss"));
    QCOMPARE(project.Commanders.Items[1].WeaponID, std::string("Gauss"));
    QCOMPARE(project.Topics.Items[1].Results.front().NewItem, std::string("Gauss"));
    QCOMPARE(weapons->Status()->Text(), QStringLiteral("Changed 3 references to \"Gauss\""));
    Settle();
    QCOMPARE(turret->currentData().toString(), QStringLiteral("Gauss"));
    QVERIFY(Lists(turret, QStringLiteral("Gauss")));
    QVERIFY(!Lists(turret, QStringLiteral("NewWeapon")));

    // One undo step takes the rename and the references back; redo brings them again.
    weapons->Undo();
    QCOMPARE(project.Weapons.Items[1].ID, id);
    QCOMPARE(project.Templates.Items[1].Turret, id);
    QCOMPARE(project.Topics.Items[1].Results.front().NewItem, id);
    QCOMPARE(turret->currentData().toString(), QStringLiteral("NewWeapon"));
    weapons->Redo();
    QCOMPARE(project.Weapons.Items[1].ID, std::string("Gauss"));
    QCOMPARE(project.Commanders.Items[1].WeaponID, std::string("Gauss"));

    // No: the references keep the old ID and the status says they point at nothing now.
    run_->Answer(Answer::No);
    TypeInto(box, QStringLiteral("Gauss2"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(project.Weapons.Items[1].ID, std::string("Gauss2"));
    QCOMPARE(project.Templates.Items[1].Turret, std::string("Gauss"));
    QCOMPARE(weapons->Status()->Text(),
             QStringLiteral("Kept 3 references to \"Gauss\": they now point at nothing"));

    // Removing an item that others use names them in the question; No keeps it.
    TypeInto(box, QStringLiteral("Gauss"));
    QTest::keyClick(box, Qt::Key_Return);  // no question: the references name it again
    weapons->ChangeTab(1);
    run_->Answer(Answer::No);
    QTest::mouseClick(weapons->PrimaryLists()->RemoveButton(), Qt::LeftButton);
    QCOMPARE(run_->LastMessage(),
             std::string("The New Weapon is used by: 1 unit template, 1 commander, 1 research "
                         "topic. Remove it anyway?"));
    QCOMPARE(run_->Script.Messages.back().Icon, MessageIcon::Warning);
    QCOMPARE(project.Weapons.Last(), 1);
  }

  void ANewPrerequisiteOrResultRowIsSelectedAndKeptOnlyOnceItNamesAnItem() {
    auto* research = Open<app::ResearchEditor>(app::kModuleResearch, "Topics");
    QVERIFY(research);
    Click(*research, "cmdNewRs");
    const ResearchTopicData& topic =
        S().ProjectSet.Topics.Items[static_cast<std::size_t>(research->getCurData())];
    research->ChangeTab(kEditTab);
    auto* list = FindControl<QListWidget>(*research, "lstPreReqs");
    auto* chooser = FindControl<QComboBox>(*research, "cboPreItem");
    Click(*research, "cmdPreAdd");
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(research->MyPR, 1);
    QVERIFY(chooser->isVisibleTo(research));
    // The topic is not offered as its own prerequisite; "- None -" stores nothing.
    QVERIFY(!Lists(chooser, QStringLiteral("Rs") + QString::fromStdString(topic.ID)));
    QVERIFY(Choose(chooser, QStringLiteral("Rs0")));
    QVERIFY(topic.Prerequisites.empty());
    QVERIFY(Choose(chooser, QStringLiteral("RsR-Sys-Engineering01")));
    QCOMPARE(topic.Prerequisites, (std::vector<PrerequisiteEntry>{{0, "R-Sys-Engineering01"}}));
    QCOMPARE(list->item(0)->text(), QStringLiteral("Engineering"));
    // A new row left empty is dropped when the topic is shown again.
    Click(*research, "cmdPreAdd");
    QCOMPARE(list->currentRow(), 1);
    research->ChangeData();
    QCOMPARE(list->count(), 1);
    QCOMPARE(topic.Prerequisites.size(), std::size_t{1});

    research->ChangeTab(kResultsTab);
    auto* results = FindControl<QListWidget>(*research, "lstResults");
    Click(*research, "cmdResultAdd");
    QCOMPARE(results->currentRow(), 0);
    QCOMPARE(research->MyResult, 1);
    QVERIFY(topic.Results.empty());
    auto* type = FindControl<QComboBox>(*research, "cboResultType");
    type->setCurrentIndex(6);
    emit type->activated(6);
    QVERIFY(topic.Results.empty());  // a type alone names nothing yet
    QVERIFY(Choose(FindControl<QComboBox>(*research, "cboResultNew"),
                   QStringLiteral("SRocket-Thunder")));
    QCOMPARE(topic.Results, (std::vector<ResultEntry>{{6, "SRocket-Thunder", "0"}}));
    QCOMPARE(results->item(0)->text(), QStringLiteral("Add SRocket-Thunder"));
  }

  void ARebuiltStockListReachesEveryOpenEditorAtOnce() {
    auto* functions = Open<app::FunctionsEditor>(app::kModuleFunctions, "Funcs");
    QVERIFY(functions);
    auto* research = Open<app::ResearchEditor>(app::kModuleResearch, "Topics");
    QVERIFY(research);
    Click(*research, "cmdNewRs");
    auto* upgrades = FindControl<QComboBox>(*research, "cboFunction");
    QVERIFY(Lists(upgrades, QStringLiteral("Upg-Research01")));
    QVERIFY(!Lists(upgrades, QStringLiteral("Upg-Laser")));

    // Debug > Rebuild Database > Functions Data... with a game file of two functions.
    WriteFile(run_->Folder.In("game/Functions.txt"),
              "Research,Lab,14\r\nWeapon Upgrade,Upg-Laser,ENERGY,10,0,0,20,0,0,0\r\n");
    run_->ChooseFile(run_->In("game/Functions.txt"));
    QAction* rebuild = nullptr;
    for (QAction* action : run_->Main().DebugMenu()->actions()) {
      if (!action->menu() || action->text() != "Rebuild Database") continue;
      for (QAction* item : action->menu()->actions()) {
        if (item->text() == "Functions Data...") rebuild = item;
      }
    }
    QVERIFY(rebuild);
    rebuild->trigger();
    QCOMPARE(S().StandardSet.Functions.Last(), 2);
    // Without activating either editor or typing in a search box.
    QCOMPARE(functions->PrimaryLists()->StockList()->topLevelItemCount(), 2);
    QVERIFY(functions->PrimaryLists()->StockItem("Upg-Laser"));
    QVERIFY(Lists(upgrades, QStringLiteral("Upg-Laser")));
    QVERIFY(!Lists(upgrades, QStringLiteral("Upg-Research01")));
  }
};

}  // namespace tb::test

QTEST_MAIN(tb::test::ProjectFollowTest)
#include "project_follow_test.moc"
