// The research editor driven through its widgets: a topic built from nothing that requires a
// stock topic, yields a weapon and applies an upgrade, saved, loaded and compiled; the limit of
// 512 topics on adding and duplicating alike; the message page.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QtTest>

#include "compiler/build_folder.h"
#include "compiler/merge.h"
#include "data/data_set.h"
#include "editor_driver.h"
#include "program_folder_fixture.h"
#include "research/research_editor.h"
#include "research/research_stats.h"
#include "running_program.h"
#include "shell/main_window.h"
#include "shell/status_panel.h"
#include "shell/text_codec.h"

namespace tb::test {

namespace {

enum Tab { kTopicsTab = 1, kEditTab, kMenuTab, kResultsTab, kMessagesTab, kMessageEditTab };

// Chooses the entry of a chooser whose key (or, without a key, text) is `key`, as a click does.
bool Choose(QComboBox* combo, const QString& key) {
  int index = combo->findData(key);
  if (index < 0) index = combo->findText(key);
  if (index < 0) return false;
  combo->setCurrentIndex(index);
  emit combo->activated(index);
  return true;
}

}  // namespace

class ResearchEditorTest : public QObject, EditorDriver {
  Q_OBJECT

  app::ResearchEditor* editor_ = nullptr;

  ResearchTopicData& Topic() {
    return S().ProjectSet.Topics.Items[static_cast<std::size_t>(editor_->getCurData())];
  }
  QString Status() { return editor_->Status()->Text(); }

 private slots:
  void init() {
    editor_ = Start<app::ResearchEditor>(app::kModuleResearch, "Topics");
    QVERIFY(editor_);
  }
  void cleanup() {
    editor_ = nullptr;
    Stop();
  }

  void OpensWithTopicsAndMessages() {
    QCOMPARE(editor_->windowTitle(), QStringLiteral("Research Editor"));
    QCOMPARE(editor_->IndexTB, 10);
    QStringList tabs;
    for (int i = 0; i < editor_->Tabs()->count(); ++i) tabs << editor_->Tabs()->tabText(i);
    QCOMPARE(tabs,
             QStringList({"&Research", "&Edit", "&Menu Options", "&Results", "&Messages", "Edit"}));
    QVERIFY(editor_->Topics()->StockItem("R-Sys-Engineering01"));
    QVERIFY(editor_->Messages()->StockItem("MSG_RES_ENGINEERING"));
    // Edit pages stay closed without a current item.
    editor_->ChangeTab(kEditTab);
    QCOMPARE(editor_->CurrentTab(), static_cast<int>(kTopicsTab));
    // The Tools menu opens it as well.
    QAction* editors =
        MenuAction(run_->Main(), QStringLiteral("&Tools"), QStringLiteral("&Editors"));
    QVERIFY(editors && editors->menu());
    QStringList entries;
    for (QAction* action : editors->menu()->actions()) entries << action->text();
    QVERIFY(entries.contains(QStringLiteral("Research Editor")));
  }

  // A topic made from nothing: it requires a stock topic, yields a weapon and applies an
  // upgrade; after a save and a load the research files carry it.
  void BuildSaveLoadAndCompileATopic() {
    editor_->ChangeTab(kTopicsTab);
    QTest::mouseClick(editor_->Topics()->NewButton(), Qt::LeftButton);
    QVERIFY(editor_->getCurData() > 0);
    editor_->ChangeTab(kEditTab);
    Type("txtInterName", "R-Wpn-Test");
    Type("txtName", "Test \"Rocket\"");  // Names.txt quotes a topic's name: no double quote
    QCOMPARE(Topic().ID, std::string("R-Wpn-Test"));
    QCOMPARE(Topic().Name, std::string("Test Rocket"));
    QVERIFY(Yellow(Find("txtInterName")));
    Type("txtLength", "14400");
    QCOMPARE(Topic().ResearchPoints, 14400);
    QCOMPARE(Text("txtCost"), QStringLiteral("450"));
    QCOMPARE(Text("txtTime"), QStringLiteral("1037.6 sec"));
    editor_->ChooseRate(5);
    QCOMPARE(Text("txtTime"), QStringLiteral("159.0 sec"));

    // Unticking the only ticked tech level ticks it again.
    const std::int16_t levels = Topic().TechLevel;
    Topic().TechLevel = 1;
    editor_->ChangeData();
    QTest::mouseClick(Find<QCheckBox>("chkTech1"), Qt::LeftButton);
    QCOMPARE(Topic().TechLevel, std::int16_t{1});
    QVERIFY(Find<QCheckBox>("chkTech1")->isChecked());
    Topic().TechLevel = levels;

    // The prerequisite: a stock topic; the topic itself is not offered, and the new row is
    // selected at once and stored only when it names a topic.
    QTest::mouseClick(Find<QPushButton>("cmdPreAdd"), Qt::LeftButton);
    auto* prerequisites = Find<QListWidget>("lstPreReqs");
    QCOMPARE(prerequisites->count(), 1);
    QCOMPARE(editor_->MyPR, 1);
    QVERIFY(!Choose(Find<QComboBox>("cboPreItem"), QStringLiteral("RsR-Wpn-Test")));
    QVERIFY(Topic().Prerequisites.empty());
    QVERIFY(Choose(Find<QComboBox>("cboPreItem"), QStringLiteral("RsR-Sys-Engineering01")));
    QCOMPARE(Topic().Prerequisites, (std::vector<PrerequisiteEntry>{{0, "R-Sys-Engineering01"}}));
    QCOMPARE(prerequisites->item(0)->text(), QStringLiteral("Engineering"));

    // The result: a new weapon.
    editor_->ChangeTab(kResultsTab);
    const auto valuesBefore = S().ProjectSet.Stamps[13].ChangeSerial;
    QTest::mouseClick(Find<QPushButton>("cmdResultAdd"), Qt::LeftButton);
    QCOMPARE(S().ProjectSet.Stamps[13].ChangeSerial, valuesBefore);  // nothing to store yet
    auto* results = Find<QListWidget>("lstResults");
    QCOMPARE(results->item(0)->text(), QStringLiteral("New Technology"));
    QCOMPARE(editor_->MyResult, 1);
    QVERIFY(Choose(Find<QComboBox>("cboResultType"), QStringLiteral("Weapon")));
    QVERIFY(Choose(Find<QComboBox>("cboResultNew"), QStringLiteral("SRocket-Thunder")));
    QCOMPARE(Topic().Results, (std::vector<ResultEntry>{{6, "SRocket-Thunder", "0"}}));
    QCOMPARE(results->item(0)->text(), QStringLiteral("Add SRocket-Thunder"));

    // The upgrade function and its description.
    QVERIFY(Choose(Find<QComboBox>("cboFunction"), QStringLiteral("Upg-Research01")));
    QCOMPARE(Topic().Function, std::string("Upg-Research01"));
    QCOMPARE(Find<QLabel>("lblFuncTitle")->text(), QStringLiteral("Research Facilities Upgrade"));
    QCOMPARE(Find<QLabel>("lblFuncDetail")->text(), QStringLiteral("Research Speed +30%"));

    // Save, start again, load.
    const std::string path = run_->In("tree.kvp");
    run_->ChooseFile(path);
    MenuAction(run_->Main(), QStringLiteral("&File"), QStringLiteral("Save Project &As..."))
        ->trigger();
    QVERIFY(!HasUnsavedChanges(S().ProjectSet));
    ResetDataSet(S(), S().ProjectSet);
    run_->ChooseFile(path);
    MenuAction(run_->Main(), QStringLiteral("&File"), QStringLiteral("&Load KVTB Project..."))
        ->trigger();
    QCOMPARE(CountOf(S().ProjectSet, ComponentKind::Topic), 1);
    const ResearchTopicData& loaded = S().ProjectSet.Topics.Items[1];
    QCOMPARE(loaded.ID, std::string("R-Wpn-Test"));
    QCOMPARE(loaded.Function, std::string("Upg-Research01"));

    QCOMPARE(PrepareCompileSet(S()), 0);
    QCOMPARE(WriteResearchStats(S()), 0);
    const std::string research = ReadFile(StatsFolder(S()) / "Research.txt");
    QVERIFY2(research.find("R-Wpn-Test,") != std::string::npos, research.c_str());
    QVERIFY(ReadFile(StatsFolder(S()) / "PRResearch.txt").find("R-Wpn-Test,R-Sys-Engineering01") !=
            std::string::npos);
    QVERIFY(ReadFile(StatsFolder(S()) / "ResultComponent.txt")
                .find("R-Wpn-Test,SRocket-Thunder,WEAPON,0,0,10") != std::string::npos);
    QVERIFY(
        ReadFile(StatsFolder(S()) / "ResearchFunctions.txt").find("R-Wpn-Test,Upg-Research01") !=
        std::string::npos);
  }

  // Adding and duplicating stop at the same 512 topics with the same message.
  void AddAndDuplicateStopAt512() {
    auto& topics = S().ProjectSet.Topics.Items;
    ResearchTopicData topic;
    topic.Name = "Filler";
    topic.TechLevel = 1;
    for (int i = 1; i <= 511; ++i) {
      topic.ID = "R-Fill-" + std::to_string(i);
      topics.push_back(topic);
    }
    editor_->LoadItems();
    editor_->SetCurData(1);
    QVERIFY(editor_->getCurData() == 1);
    const QString full = QStringLiteral("Cannot add any more research topics to this project");
    // The 512th by a duplicate; then neither path makes a 513th.
    editor_->Topics()->DuplicateCurrent();
    QCOMPARE(CountOf(S().ProjectSet, ComponentKind::Topic), 512);
    QCOMPARE(topics.back().ID, std::string("R-Fill-1_2"));
    QVERIFY(!AddStockItem(*editor_, *editor_->Topics(), kTopicsTab, "R-Sys-Engineering01"));
    QCOMPARE(CountOf(S().ProjectSet, ComponentKind::Topic), 512);
    QCOMPARE(Status(), full);
    editor_->SetStatus("");
    editor_->SetCurData(1);
    editor_->Topics()->DuplicateCurrent();
    QCOMPARE(CountOf(S().ProjectSet, ComponentKind::Topic), 512);
    QCOMPARE(Status(), full);
  }

  // A message taken into the project: its lines of 127 characters, Enter moving on, and the
  // topics that name it.
  void MessagePage() {
    QVERIFY(AddStockItem(*editor_, *editor_->Messages(), kMessagesTab, "MSG_RES_ENGINEERING"));
    editor_->ChangeTab(kMessageEditTab);
    QCOMPARE(editor_->CurrentTab(), static_cast<int>(kMessageEditTab));
    QCOMPARE(Text("txtMsgID"), QStringLiteral("MSG_RES_ENGINEERING"));
    QCOMPARE(Text("txtLine1"), QStringLiteral("Engineering complete."));
    auto* refs = Find<QTreeWidget>("lstMsgRefs");
    QCOMPARE(refs->topLevelItem(0)->text(0), QStringLiteral("Engineering"));
    const auto before = S().ProjectSet.Stamps[14].ChangeSerial;
    const QString line = QString(130, QChar('x'));
    Type("txtLine2", QStringLiteral("A \"quoted\", line ") + line);
    const ResearchMessageData& message =
        S().ProjectSet.Messages.Items[static_cast<std::size_t>(editor_->getCurMesg())];
    QCOMPARE(message.Slots[1].Text.size(), std::size_t{127});
    QVERIFY(message.Slots[1].Text.starts_with("A \"quoted\", line x"));
    QVERIFY(S().ProjectSet.Stamps[14].ChangeSerial > before);
    QVERIFY(Yellow(Find("txtLine2")));
    Find("txtLine1")->setFocus();
    QTest::keyClick(Find("txtLine1"), Qt::Key_Return);
    QVERIFY(Find("txtLine2")->hasFocus());
    // A message no topic names.
    Type("txtMsgID", "MSG_UNUSED");
    QCOMPARE(message.ID, std::string("MSG_UNUSED"));
    editor_->ChangeMesgData();
    QCOMPARE(refs->topLevelItem(0)->text(0), QStringLiteral("This message type is not used."));
  }
};

}  // namespace tb::test

QTEST_MAIN(tb::test::ResearchEditorTest)
#include "research_editor_test.moc"
