// Reading a game's research, function and message files: a round trip through the files the
// compile writes, the announced counts and the questions about lines beyond them, and the
// lines an import refuses without changing anything.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "compiler/build_folder.h"
#include "compiler/merge.h"
#include "compiler/names_output.h"
#include "core/file_io.h"
#include "data/data_set.h"
#include "data/master_database.h"
#include "program_folder_fixture.h"
#include "research/function_stats.h"
#include "research/item_kinds.h"
#include "research/message_stats.h"
#include "research/research_stats.h"
#include "research_samples.h"

namespace tb::test {
namespace {

namespace fs = std::filesystem;

// Each test starts with emptied standard and project sets and a "game" folder under the program
// folder; the file-writing helpers fill that folder, Offer queues the answers for the import's
// file dialogs, and dialog_ carries across the imports within one test.
class ResearchImportTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ResetDataSet(session_, session_.StandardSet);
    ResetDataSet(session_, session_.ProjectSet);
    game_ = In("game");
  }

  // Queues one answer for a later file dialog; the round trip queues three and expects exactly
  // three dialogs, one for each file it offers.
  void Offer(const fs::path& file) { ui_.FileResults.push_back({true, file.string(), 1}); }

  // The eight research files by hand (the companions optional).
  void WriteResearch(const std::string& research, const std::string& prerequisites = {},
                     const std::string& functions = {}, const std::string& components = {}) {
    // The companions default to empty text, so every file still exists when a test leaves it out.
    WriteFile(game_ / "Research.txt", research);
    WriteFile(game_ / "PRResearch.txt", prerequisites);
    WriteFile(game_ / "ResearchFunctions.txt", functions);
    WriteFile(game_ / "ResultComponent.txt", components);
    // These five are always written empty, so an import looking for them beside Research.txt finds
    // a file with no lines.
    for (const char* name : {"ResearchStruct.txt", "RedComponents.txt", "ResultStructure.txt",
                             "RedStructure.txt", "ResStrings.txt"}) {
      WriteFile(game_ / name, "");
    }
  }

  fs::path game_;
  SourceFileDialog dialog_;
};

// What the research files keep of a topic: the values of Research.txt and the entries that
// name items the compile set holds.
ResearchTopicData AsWritten(const DataSet& set, ResearchTopicData t) {
  // Blanks the fields the research files do not carry, so the imported topic is compared with what
  // the compile could write, not with the whole record.
  t.IndexHint = 0;
  t.AutoResearch = 0;
  t.AutoEnable = false;
  // A topic keeps either its models or its icon item, chosen by MenuIconKind: a kind other than 0
  // reads back with both models "0", kind 0 with the item "0".
  if (t.MenuIconKind != 0) t.MenuModel1 = t.MenuModel2 = "0";
  if (t.MenuIconKind == 0) t.MenuIconItem = "0";
  if (t.Function == "0") t.Function.clear();
  // A prerequisite of kind 0 is looked up among topics and any other among structures; one the
  // compile set lacks was never written and is dropped.
  std::erase_if(t.Prerequisites, [&](const PrerequisiteEntry& p) {
    return FindById(set, p.Kind == 0 ? ComponentKind::Topic : ComponentKind::Structure, p.ID) < 0;
  });
  // A result is dropped when its kind maps to no component kind, or when neither its new nor its
  // old item is in the set.
  std::erase_if(t.Results, [&](const ResultEntry& r) {
    const auto kind = ComponentKindOfItem(r.Kind);
    return !kind || (FindById(set, *kind, r.NewItem) < 0 && FindById(set, *kind, r.OldItem) < 0);
  });
  // Every result left here has a kind, since the erase above removed those without. A missing side
  // reads back as "0": with only "Gun" in the set, {6, "Gun", "Old"} becomes {6, "Gun", "0"}.
  for (ResultEntry& r : t.Results) {
    const auto kind = ComponentKindOfItem(r.Kind);
    if (FindById(set, *kind, r.NewItem) < 0) r.NewItem = "0";
    if (FindById(set, *kind, r.OldItem) < 0) r.OldItem = "0";
  }
  return t;
}

TEST_F(ResearchImportTest, TheShippedTreeComesBackFromTheFilesTheCompileWrites) {
  CopyShippedData();
  ASSERT_EQ(ReadMasterFile(session_, In("standard.dtb")), 1);
  ResetDataSet(session_, session_.ProjectSet);
  // Copies the stock set's item at index 1 into the project for each of the three kinds and marks
  // that kind changed. The nested lambdas are generic and get compiled for every pairing of record
  // types, so the push is only compiled where both item vectors have the same type.
  for (ComponentKind kind : {ComponentKind::Topic, ComponentKind::Message, ComponentKind::Function}) {
    VisitKindRecords(session_.ProjectSet, kind, [&](auto& records) {
      VisitKindRecords(session_.StandardSet, kind, [&](const auto& stock) {
        if constexpr (std::is_same_v<decltype(records.Items), decltype(stock.Items)>) {
          records.Items.push_back(stock.Items[1]);
        }
      });
    });
    MarkChanged(session_, session_.ProjectSet, KindNumber(kind), 2);
  }
  // Each step returns 0 on success, and ASSERT stops at the first one that fails, so no later
  // writer runs on a half-built compile.
  ASSERT_EQ(PrepareCompileSet(session_), 0);
  ASSERT_EQ(CreateBuildFolders(session_), 0);
  ASSERT_EQ(WriteResearchStats(session_), 0);
  ASSERT_EQ(WriteMessageStats(session_), 0);
  ASSERT_EQ(WriteFunctionStats(session_), 0);
  ASSERT_EQ(WriteNames(session_), 0);
  // A copy of the compile set, kept as the expected side of every comparison below.
  const DataSet compiled = session_.CompileSet;

  const fs::path stats = StatsFolder(session_);
  Offer(stats / "Research.txt");
  Offer(stats / "Functions.txt");
  Offer(stats / "ResMessagesAll.txt");
  // The import goes into a fresh set, so nothing in it can come from the session's own sets.
  DataSet imported;
  const StatsImportResult result = ImportResearchStats(session_, imported, dialog_);
  ASSERT_EQ(result.Error, 0);
  ASSERT_FALSE(result.Cancelled);
  EXPECT_EQ(result.Records, CountOf(compiled, ComponentKind::Topic));
  EXPECT_EQ(ui_.FileDialogs.size(), 3u) << "the others are found beside the first";
  // Index 0 is skipped here and in the loops below; the compiled topics from index 1 on are
  // compared one by one.
  for (std::size_t i = 1; i < compiled.Topics.Items.size(); ++i) {
    SCOPED_TRACE(compiled.Topics.Items[i].ID);
    EXPECT_EQ(imported.Topics.Items[i], AsWritten(compiled, compiled.Topics.Items[i]));
  }
  ASSERT_EQ(imported.Functions.Items.size(), compiled.Functions.Items.size());
  for (std::size_t i = 1; i < compiled.Functions.Items.size(); ++i) {
    EXPECT_EQ(imported.Functions.Items[i].ID, compiled.Functions.Items[i].ID);
    EXPECT_EQ(imported.Functions.Items[i].Type, compiled.Functions.Items[i].Type);
    EXPECT_EQ(imported.Functions.Items[i].Params, compiled.Functions.Items[i].Params);
  }
  // The messages come back with the compile's keys, in the order of the files' names.
  ASSERT_EQ(imported.Messages.Items.size(), compiled.Messages.Items.size());
  // Messages with an empty ID are skipped, and each of the others must exist in the compiled set.
  for (const ResearchMessageData& m : imported.Messages.Items) {
    if (m.ID.empty()) continue;
    const int at = FindById(compiled, ComponentKind::Message, m.ID);
    ASSERT_GT(at, 0) << m.ID;
    ResearchMessageData expected = compiled.Messages.Items[static_cast<std::size_t>(at)];
    // The expected slot keys are rebuilt from the ID, numbered from 1: a message "M" has keys
    // "M_MSG1", "M_MSG2", and so on.
    for (int j = 0; j < kMessageSlots; ++j) {
      expected.Slots[static_cast<std::size_t>(j)].Key = m.ID + "_MSG" + std::to_string(j + 1);
    }
    expected.IndexHint = 0;
    EXPECT_EQ(m, expected);
  }
  // No such message means every name and every text the import looked up was found.
  EXPECT_TRUE(std::none_of(ui_.Messages.begin(), ui_.Messages.end(), [](const Message& m) {
    return m.Text.find("unable to locate") != std::string::npos;
  }));
}

TEST_F(ResearchImportTest, LinesBeyondTheAnnouncedCountsAreAskedAbout) {
  // The two research lines differ only in their last value; R-B, whose last value is 0, is
  // expected to read back as not Major.
  const std::string values = ",Level One,I,1,L,0,0,0,0,0,0,100,0,";
  WriteResearch(CrLf({"R-A" + values + "1,1,0,0,0,0,1", "R-B" + values + "1,1,0,0,0,0,0"}),
                CrLf({"R-A,R-1,101", "R-A,R-2,101", "R-A,R-3,101", "R-B,R-1,102", "R-X,R-1,1"}),
                CrLf({"R-A,Upg-A,501", "R-B,Upg-B,502", "R-B,Upg-C,502"}),
                CrLf({"R-A,W-1,WEAPON,0,0,10", "R-A,S-1,sensor,S-0,SENSOR,8"}));
  // R-A's entry is the first line, with no line feed in front of it, so it is not found: the topic
  // keeps its ID as its name and the last message reports it.
  WriteFile(game_ / "Names.txt", "R-A\t\"First line: never found\"\r\nR-B\t\"Topic B\"\r\n");
  Offer(game_ / "Research.txt");
  // R-A announces one prerequisite: the second asks (Yes takes it and every later one);
  // R-A's second component asks too (No drops it). R-B's second upgrade is refused.
  ui_.Answers = {Answer::Ok, Answer::Yes, Answer::Ok, Answer::No};
  // This import goes straight into the standard set.
  const StatsImportResult result = ImportResearchStats(session_, session_.StandardSet, dialog_);
  ASSERT_EQ(result.Error, 0);
  const auto& topics = session_.StandardSet.Topics.Items;
  // Three items: index 0 plus R-A and R-B. The "R-X" prerequisite line names no topic in
  // Research.txt and adds none.
  ASSERT_EQ(topics.size(), 3u);
  // All three prerequisites are kept, since the question was answered Yes; the second component is
  // dropped after the No.
  EXPECT_EQ(topics[1].Prerequisites,
            (std::vector<PrerequisiteEntry>{{0, "R-1"}, {0, "R-2"}, {0, "R-3"}}));
  EXPECT_EQ(topics[1].Results, (std::vector<ResultEntry>{{6, "W-1", "0"}}));
  EXPECT_EQ(topics[1].Name, "R-A");
  EXPECT_EQ(topics[2].Function, "Upg-B");
  EXPECT_EQ(topics[2].Name, "Topic B");
  EXPECT_FALSE(topics[2].Major);
  EXPECT_EQ(topics[2].TechLevel, 1);
  std::vector<std::string> texts;
  // rfind with position 0 tests for a prefix, so only the file prompts are left out of the list.
  for (const Message& m : ui_.Messages) {
    if (m.Text.rfind("Please locate", 0) != 0) texts.push_back(m.Text);
  }
  EXPECT_EQ(texts,
            (std::vector<std::string>{
                "More prerequisite topics found than specified for research topic \"R-A\".  Add "
                "them anyway?",
                "Database error: More upgrades found than allowed for research topic \"R-B\".  "
                "They will be ignored.",
                "More new components found than specified for research topic \"R-A\".  Add them "
                "anyway?",
                "Internal error: unable to locate name for R-A"}));
}

// The set holds R-Kept first, so an import that changed anything would show in the comparisons.
TEST_F(ResearchImportTest, AMalformedLineOrACancelChangesNothing) {
  session_.StandardSet.Topics.Items.push_back(SampleTopic("R-Kept"));
  const DataSet before = session_.StandardSet;
  WriteResearch(CrLf({"R-A,Level One,I,1,L,0,0,0,0,0,0,100"}));
  Offer(game_ / "Research.txt");
  StatsImportResult result = ImportResearchStats(session_, session_.StandardSet, dialog_);
  EXPECT_NE(result.Error, 0);
  EXPECT_EQ(session_.StandardSet.Topics.Items, before.Topics.Items);
  ASSERT_FALSE(ui_.Messages.empty());
  EXPECT_EQ(ui_.Messages.back().Text,
            "Research.txt, line 1: 12 values where 20 are expected.  Nothing was imported.");

  // Twenty values now, but the twelfth is not a number; counting the ID as column 0, "many" sits
  // in column 11.
  WriteResearch(CrLf({"R-A,Level One,I,1,L,0,0,0,0,0,0,many,0,0,0,0,0,0,0,0"}));
  Offer(game_ / "Research.txt");
  result = ImportResearchStats(session_, session_.StandardSet, dialog_);
  EXPECT_NE(result.Error, 0);
  EXPECT_EQ(ui_.Messages.back().Text,
            "Research.txt, line 1: column 11 \"many\" is not a number.  Nothing was imported.");

  // With the dialog reset and nothing queued, the import reports a cancel and leaves the set as it
  // was.
  dialog_ = {};
  result = ImportResearchStats(session_, session_.StandardSet, dialog_);
  EXPECT_TRUE(result.Cancelled);
  EXPECT_EQ(session_.StandardSet.Topics.Items, before.Topics.Items);
}

TEST_F(ResearchImportTest, FunctionsFromFunctionsAndUpgradesIntoTheProject) {
  // A hook that does nothing, so the import can call it without any editor present.
  session_.Hooks.RefreshEditors = [](const DataSet&) {};
  session_.ProjectSet.Functions.Items.push_back(SampleFunction("Upg-Kept"));
  MarkChanged(session_, session_.ProjectSet, 0, -1);
  // The blank third line is not counted: "Teleport" is a type the import does not know and reads
  // as type 0, and UPGRADES.TXT is found beside functions.txt despite its upper-case name, giving
  // three records.
  WriteFile(game_ / "functions.txt", CrLf({"Research,Lab,14", "Teleport,Odd,1", ""}));
  WriteFile(game_ / "UPGRADES.TXT", CrLf({"Power Upgrade,Upg-P,25"}));
  Offer(game_ / "functions.txt");
  StatsImportResult result = ImportFunctionStats(session_, session_.ProjectSet, dialog_);
  ASSERT_EQ(result.Error, 0);
  EXPECT_EQ(result.Records, 3);
  const auto& functions = session_.ProjectSet.Functions.Items;
  EXPECT_EQ(functions[1].ID, "Lab");
  EXPECT_EQ(functions[2].Type, 0);
  EXPECT_EQ(functions[3].ID, "Upg-P");
  // The import leaves the project marked unsaved.
  EXPECT_TRUE(HasUnsavedChanges(session_.ProjectSet));

  // A line short of its values stops the import; the functions stay as they were.
  const auto kept = functions;
  WriteFile(game_ / "functions.txt", CrLf({"Research,Lab,14", "Weapon Upgrade,W,CANNON,1"}));
  Offer(game_ / "functions.txt");
  result = ImportFunctionStats(session_, session_.ProjectSet, dialog_);
  EXPECT_NE(result.Error, 0);
  EXPECT_EQ(session_.ProjectSet.Functions.Items, kept);
  EXPECT_EQ(ui_.Messages.back().Text,
            "functions.txt, line 2: a \"Weapon Upgrade\" line needs more values.  Nothing was "
            "imported.");
}

TEST_F(ResearchImportTest, MessagesAreFoundOrAddedAndTheirTextsLookedUp) {
  ResearchMessageData kept = SampleMessage("MSG_KEPT");
  ResearchMessageData changed;
  changed.ID = "MSG_A";
  changed.Movie = "old.rpl";
  session_.StandardSet.Messages.Items = {{}, kept, changed};
  // The RES_MSG_NULL line is skipped, MSG_A replaces the existing record of that ID, and MSG_B
  // comes from ResMessages2.txt, found beside the file offered.
  WriteFile(game_ / "ResMessagesAll.txt",
            CrLf({"RES_MSG_NULL6,0,0,MICAPSUL.KVM,0,res_weapons.rpl,0,0000",
                  "MSG_A,2,A_ONE,A_TWO,0,MICAPSUL.KVM,0,new.rpl,0,0000"}));
  WriteFile(game_ / "ResMessages2.txt", CrLf({"MSG_B,1,B_ONE,0,MICAPSUL.KVM,0,b.rpl,0,0000"}));
  // A key may be followed by a tab or a space: "A_TWO" followed by a space is still found.
  WriteFile(game_ / "ResStrings.txt", "A_ONE\t\"Alpha\"\r\nA_TWO \"Beta\"\r\nB_ONE\t\"Gamma\"\r\n");
  Offer(game_ / "ResMessagesAll.txt");
  const StatsImportResult result = ImportMessageStats(session_, session_.StandardSet, dialog_);
  ASSERT_EQ(result.Error, 0);
  const auto& messages = session_.StandardSet.Messages.Items;
  ASSERT_EQ(messages.size(), 4u) << "the null lines are no messages";
  // Of the 4 items, MSG_KEPT at index 1 keeps its slots, since no file names it.
  EXPECT_EQ(messages[1].Slots, kept.Slots) << "a message the files do not name stays";
  EXPECT_EQ(messages[2].Movie, "new.rpl");
  EXPECT_EQ(messages[2].Slots[1].Key, "A_TWO");
  EXPECT_EQ(messages[3].ID, "MSG_B");
  EXPECT_EQ(messages[3].Slots[0].Text, "Gamma");
  // A_ONE is on the first line: no line feed in front of it, so it is not found.
  EXPECT_EQ(messages[2].Slots[0].Text, "");
  EXPECT_EQ(messages[2].Slots[1].Text, "Beta");
  EXPECT_EQ(ui_.Messages.back().Text, "Internal error: unable to locate research message for A_ONE");
}

}  // namespace
}  // namespace tb::test
