// The research, message and function files the compile writes, byte for byte, with their
// companion numbers, and the cases where nothing or less is written.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "compiler/archive_options.h"
#include "compiler/build_folder.h"
#include "compiler/merge.h"
#include "core/file_io.h"
#include "data/data_set.h"
#include "data/stats_import.h"
#include "program_folder_fixture.h"
#include "research/function_stats.h"
#include "research/function_types.h"
#include "research/message_stats.h"
#include "research/research_stats.h"
#include "research_samples.h"

namespace tb::test {
namespace {

namespace fs = std::filesystem;

// The name is set to the ID. The SetUp list holds W-New and W-Old but not W-Ghost, so a result can
// name a weapon that is missing.
WeaponData Weapon(const std::string& id) {
  WeaponData w;
  w.ID = id;
  w.Name = id;
  return w;
}

// Every test starts from emptied stock and project sets, holding three stock weapons and the stock
// topic R-A, with the build folders made. A test then sets project records, runs PrepareCompileSet
// and calls a writer.
class ResearchStatsTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ResetDataSet(session_, session_.StandardSet);
    ResetDataSet(session_, session_.ProjectSet);
    session_.StandardSet.Weapons.Items = {Weapon("ZNULLWEAPON"), Weapon("W-New"),
                                          Weapon("W-Old")};
    ResearchTopicData stock;
    stock.ID = "R-A";
    stock.TechLevel = 7;
    stock.RightIcon = "0";
    stock.LeftIcon = "IMAGE_RES_DEFENCE";
    stock.MenuModel1 = "MA.KVM";
    stock.MenuModel2 = "0";
    stock.MenuIconItem = "0";
    stock.CompletionMessage = "0";
    stock.ResearchPoints = 500;
    session_.StandardSet.Topics.Items.push_back(stock);
    // ASSERT in SetUp stops the test before its body if the folders cannot be made.
    ASSERT_EQ(CreateBuildFolders(session_), 0);
  }

  // Only the array whose element type is Record gets the records; the if constexpr keeps the
  // assignment from being compiled for the other arrays the visitor passes. The kind is then
  // marked changed.
  template <class Record>
  void SetProject(ComponentKind kind, std::vector<Record> records) {
    VisitKindRecords(session_.ProjectSet, kind, [&](auto& array) {
      if constexpr (std::is_same_v<decltype(array.Items), std::vector<Record>>) {
        array.Items = records;
      }
    });
    MarkChanged(session_, session_.ProjectSet, KindNumber(kind), 2);
  }

  std::string Stats(std::string_view name) const {
    return ReadFile(StatsFolder(session_) / std::string(name));
  }
  bool Exists(std::string_view name) const {
    return fs::exists(StatsFolder(session_) / std::string(name));
  }
};

TEST_F(ResearchStatsTest, EveryResearchFileWithItsCompanionNumbers) {
  ResearchTopicData t;
  t.ID = "R-B";
  t.TechLevel = 3;
  t.RightIcon = "IMAGE_RES_GRPDAM";
  t.Major = true;
  t.LeftIcon = "IMAGE_RES_WEAPONTECH";
  t.MenuModel1 = "X.KVM";  // not written when an item is the menu picture
  t.MenuModel2 = "0";
  t.MenuIconKind = 6;
  t.MenuIconItem = "W-New";
  t.CompletionMessage = "MSG_B";
  t.ResearchPoints = 10;
  t.NoShare = true;
  // Only {0, R-A} reaches PRResearch.txt below; the missing topic, the missing structure and the
  // kind-2 entry give no line.
  t.Prerequisites = {{0, "R-A"}, {0, "R-Missing"}, {1, "A0Nowhere"}, {2, "R-A"}};
  t.Function = "Upg-B";
  // Entry by entry: the first writes a replacement line, W-Ghost alone gives nothing, "0" then
  // W-Old becomes a RedComponents line, and W-Ghost as the old part is written as 0,0. The
  // structure entry and the kind-0 entry give nothing.
  t.Results = {{6, "W-New", "W-Old"}, {6, "W-Ghost", "0"}, {6, "0", "W-Old"},
               {6, "W-New", "W-Ghost"}, {7, "A0Nowhere", "0"}, {0, "W-New", "0"}};
  // The empty first record puts R-B at index 1 of the project set.
  SetProject(ComponentKind::Topic, std::vector<ResearchTopicData>{{}, t});

  ASSERT_EQ(PrepareCompileSet(session_), 0);
  // Tech level 3 is written as Level One-Two and tech level 7 as Level All.
  ASSERT_EQ(WriteResearchStats(session_), 0);
  // The new topic goes in front of the first one whose ID is lower: it is element 1.
  EXPECT_EQ(Stats("Research.txt"),
            CrLf({"R-B,Level One-Two,IMAGE_RES_GRPDAM,0,IMAGE_RES_WEAPONTECH,0,0,MSG_B,0,W-New,"
                  "WEAPON,32,1,1,1,0,0,0,1,2",
                  "R-A,Level All,0,1,IMAGE_RES_DEFENCE,MA.KVM,0,0,0,0,0,500,0,0,0,0,0,0,0,0"}));
  EXPECT_EQ(Stats("PRResearch.txt"), CrLf({"R-B,R-A,101"}));
  EXPECT_EQ(Stats("ResearchFunctions.txt"), CrLf({"R-B,Upg-B,501"}));
  EXPECT_EQ(Stats("ResultComponent.txt"),
            CrLf({"R-B,W-New,WEAPON,W-Old,WEAPON,10", "R-B,W-New,WEAPON,0,0,10"}));
  EXPECT_EQ(Stats("RedComponents.txt"), CrLf({"R-B,W-Old,WEAPON,10"}));
  // The structure files are made even when no line goes into them.
  for (const char* empty : {"ResearchStruct.txt", "ResultStructure.txt", "RedStructure.txt"}) {
    EXPECT_TRUE(Exists(empty)) << empty;
    EXPECT_EQ(Stats(empty), "") << empty;
  }
  // The compile set keeps the points as written, 32, rather than the 10 set above.
  EXPECT_EQ(session_.CompileSet.Topics.Items[1].ResearchPoints, 32);
  EXPECT_EQ(session_.CompileSet.Topics.Items[1].IndexHint, 1) << "the project element";
  EXPECT_EQ(session_.CompileSet.Topics.Items[2].IndexHint, 0) << "a stock topic";
  EXPECT_EQ(ui_.Drawn, "Compiling research data.\r\ndone!\r\n");
}

// Files left by an earlier compile are removed, and with only stock messages and functions none is
// written again, so the stats folder ends up empty.
TEST_F(ResearchStatsTest, NothingIsWrittenWithoutProjectRecords) {
  for (std::string_view name : ResearchFileNames()) {
    WriteFile(StatsFolder(session_) / std::string(name), "old");
  }
  // A message file name in other letter case is gone afterwards as well.
  WriteFile(StatsFolder(session_) / "resmessages9.TXT", "old");
  WriteFile(StatsFolder(session_) / "ResStrings.txt", "old");
  WriteFile(StatsFolder(session_) / "Upgrades.txt", "old");
  session_.StandardSet.Messages.Items.push_back(SampleMessage());
  session_.StandardSet.Functions.Items.push_back(SampleFunction());
  ASSERT_EQ(PrepareCompileSet(session_), 0);
  ASSERT_EQ(WriteResearchStats(session_), 0);
  ASSERT_EQ(WriteMessageStats(session_), 0);
  ASSERT_EQ(WriteFunctionStats(session_), 0);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(StatsFolder(session_))) {
    left.push_back(entry.path().filename().string());
  }
  EXPECT_TRUE(left.empty()) << left.front();
}

// The sample topic is complete apart from the comma, so the failure comes from that field alone.
TEST_F(ResearchStatsTest, ATextWithACommaFailsTheWriterAndWritesNothing) {
  ResearchTopicData t = SampleTopic("R-Comma");
  t.RightIcon = "IMAGE,RES";
  SetProject(ComponentKind::Topic, std::vector<ResearchTopicData>{{}, t});
  ASSERT_EQ(PrepareCompileSet(session_), 0);
  EXPECT_NE(WriteResearchStats(session_), 0);
  // The current operation names the record the writer had reached when it stopped.
  EXPECT_EQ(session_.CurrentOperation, "CompileKVA: Research (R-Comma)");
  EXPECT_EQ(ui_.MessageTexts(),
            std::vector<std::string>{"Internal Error:  Could not compile the research data."});
  // Neither file is left half written.
  EXPECT_FALSE(Exists("Research.txt"));
  EXPECT_FALSE(Exists("PRResearch.txt"));
}

// Each message file opens with its own null line, numbered from 1 in the order MessageFileNames
// gives, and M1 is added only to ResMessages12.txt. With the slot names empty, the slots are named
// from the message ID, M1_MSG1 to M1_MSG4.
TEST_F(ResearchStatsTest, MessageFilesWithTheirNullLinesAndStrings) {
  ResearchMessageData m;
  m.ID = "M1";
  m.Movie = "m.rpl";
  m.Slots[0].Text = "Say \"hello\"";
  m.Slots[1].Text = "Two";
  SetProject(ComponentKind::Message, std::vector<ResearchMessageData>{{}, m});
  ASSERT_EQ(PrepareCompileSet(session_), 0);
  ASSERT_EQ(WriteMessageStats(session_), 0);
  const auto& names = MessageFileNames();
  for (std::size_t n = 0; n < names.size(); ++n) {
    std::string expected =
        "RES_MSG_NULL" + std::to_string(n + 1) + ",0,0,MICAPSUL.KVM,0,res_weapons.rpl,0,0000\r\n";
    if (names[n] == "ResMessages12.txt") {
      expected += "M1,4,M1_MSG1,M1_MSG2,M1_MSG3,M1_MSG4,0,MICAPSUL.KVM,0,m.rpl,0,0000\r\n";
    }
    EXPECT_EQ(Stats(names[n]), expected) << names[n];
  }
  // A double quote in a text becomes two single quotes, and the empty slots still get a line. The
  // block opens with a comment line naming the message and ends with an empty line.
  EXPECT_EQ(Stats("ResStrings.txt"),
            CrLf({"// M1\t", "M1_MSG1\t\"Say ''hello''\"", "M1_MSG2\t\"Two\"", "M1_MSG3\t\"\"",
                  "M1_MSG4\t\"\"", ""}));
  // The quote change is made in the compile set itself, not only in the file.
  EXPECT_EQ(session_.CompileSet.Messages.Items[1].Slots[0].Text, "Say ''hello''");
}

TEST_F(ResearchStatsTest, MessagesGoToTheFilesInTurn) {
  std::vector<ResearchMessageData> messages(1);
  // The messages stay in the order given, so M4 is message 1.
  for (const char* id : {"M4", "M3", "M2", "M1"}) messages.emplace_back().ID = id;
  SetProject(ComponentKind::Message, messages);
  ASSERT_EQ(PrepareCompileSet(session_), 0);
  ASSERT_EQ(WriteMessageStats(session_), 0);
  auto second = [&](std::string_view name) {
    const std::string text = Stats(name);
    // Skips the null line and its CRLF, then takes the text up to the next comma: the ID of the
    // first message in that file.
    const auto line = text.find("\r\n") + 2;
    return text.substr(line, text.find(',', line) - line);
  };
  // Messages 1, 2, 3, 4 go to files 2, 3, 1, 2.
  EXPECT_EQ(second("ResMessages12.txt"), "M4");
  EXPECT_EQ(second("ResMessages2.txt"), "M3");
  EXPECT_EQ(second("ResMessages1.txt"), "M2");
  EXPECT_NE(Stats("ResMessages12.txt").find("\r\nM1,4,"), std::string::npos);
  // The null line is 12 characters of RES_MSG_NULL, one digit and 44 more, so 57 bytes means no
  // message was added.
  EXPECT_EQ(Stats("ResMessagesAll.txt").size(), 57u) << "the null line alone";
}

// Each case writes a line from the given parameters and parses it back. Back differs from Params
// where the writer maps a value: 5 for the production flag is written as 1, an unknown size x is
// written as LIGHT and reads back as 0, and the first two VehicleBody parameters move to the end
// of the line.
TEST_F(ResearchStatsTest, FunctionLinesAndTheirParametersBack) {
  struct Case {
    int Type;
    std::vector<std::string> Params;
    std::string Line;
    std::vector<std::string> Back;  // the parameters the line imports back as
  };
  const Case cases[] = {
      {10, {"1", "0", "0", "25"}, "Production Upgrade,F,1,0,0,25", {"1", "0", "0", "25"}},
      {10, {"1", "5", "0", "25"}, "Production Upgrade,F,1,1,0,25", {"1", "1", "0", "25"}},
      {15,
       {"1", "0", "10", "20", "30", "40"},
       "VehicleBody Upgrade,F,10,20,30,40,1,0",
       {"1", "0", "10", "20", "30", "40"}},
      {4, {"2", "7"}, "Production,F,HEAVY,7", {"2", "7"}},
      {4, {"x", "7"}, "Production,F,LIGHT,7", {"0", "7"}},
      {20,
       {"4", "1", "2", "3", "4", "5", "6", "7"},
       "Weapon Upgrade,F,ENERGY,1,2,3,4,5,6,7",
       {"4", "1", "2", "3", "4", "5", "6", "7"}},
      {20,
       {"8", "0", "0", "0", "0", "0", "0", "0"},
       "Weapon Upgrade,F,MACHINE GUN,0,0,0,0,0,0,0",
       {"8", "0", "0", "0", "0", "0", "0", "0"}},
      {2, {"1", "2", "3", "4", "5", "6"}, "Power Generator,F,1,2,3,4,5,6", {"1", "2", "3", "4", "5", "6"}},
      {7, {"A0Corner"}, "Wall Function,F,A0Corner,52", {"A0Corner"}},
      {0, {}, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    FunctionData f;
    f.ID = "F";
    f.Type = static_cast<std::int16_t>(c.Type);
    f.Params = c.Params;
    // Declared inside the loop, so each case starts from 50; the wall case writes 52 from it.
    int serial = 50;
    EXPECT_EQ(FunctionStatsLine(f, serial), c.Line);
    // Type 0 gives an empty line, so there is nothing to parse back.
    if (c.Line.empty()) continue;
    FunctionData back;
    EXPECT_EQ(ParseFunctionLine(SplitStatsLine(c.Line), back), FunctionLineResult::Recognised);
    EXPECT_EQ(back.Type, c.Type);
    EXPECT_EQ(back.Params, c.Back);
  }
  // Super Heavy is read as 3, though no case above writes it.
  FunctionData factory;
  EXPECT_EQ(ParseFunctionLine({"Production", "Fac", "Super Heavy", "10"}, factory),
            FunctionLineResult::Recognised);
  EXPECT_EQ(factory.Params, (std::vector<std::string>{"3", "10"}));
  // An unknown function name still fills the ID from the second field, leaves Type at 0 and
  // reports Unknown.
  FunctionData odd;
  EXPECT_EQ(ParseFunctionLine({"Teleporter", "Odd", "1"}, odd), FunctionLineResult::Unknown);
  EXPECT_EQ(odd.ID, "Odd");
  EXPECT_EQ(odd.Type, 0);
  // Two fields are too few, even for a name the parser knows.
  EXPECT_EQ(ParseFunctionLine({"Research", "Lab"}, odd), FunctionLineResult::TooShort);
}

// Lines come in type order, so Upg-a of type 8 precedes Upg-Z of type 9, and Wall-A precedes
// Wall-B though it was added after it. The stock function is written too, and the type-0 one is
// left out.
TEST_F(ResearchStatsTest, FunctionFilesSplitOrTogetherInTypeOrder) {
  std::vector<FunctionData> functions(1);
  functions.push_back(SampleFunction("Upg-Z", 9));
  functions.push_back(SampleFunction("Wall-B", 7));
  functions.push_back(SampleFunction("Wall-A", 7));
  functions.push_back(SampleFunction("Lab", 3));
  functions.push_back(SampleFunction("Odd", 0));
  functions.push_back(SampleFunction("Upg-a", 8));
  session_.StandardSet.Functions.Items.push_back(SampleFunction("Stock", 1));
  SetProject(ComponentKind::Function, functions);
  ASSERT_EQ(PrepareCompileSet(session_), 0);
  ASSERT_EQ(WriteFunctionStats(session_), 0);
  // Without the flag every line goes to Functions.txt and no Upgrades.txt is made.
  const std::string together = CrLf({"Resource,Stock,4", "Research,Lab,4",
                                     "Wall Function,Wall-A,4,52", "Wall Function,Wall-B,4,54",
                                     "Power Upgrade,Upg-a,4", "Research Upgrade,Upg-Z,4"});
  EXPECT_EQ(Stats("Functions.txt"), together);
  EXPECT_FALSE(Exists("Upgrades.txt"));

  // With the flag, the type 8 and 9 upgrade lines move to Upgrades.txt, and Functions.txt is
  // written again without them.
  SetCompileFlag(session_, kFlagSortedFunctions, true);
  ASSERT_EQ(WriteFunctionStats(session_), 0);
  EXPECT_EQ(Stats("Functions.txt"),
            CrLf({"Resource,Stock,4", "Research,Lab,4", "Wall Function,Wall-A,4,52",
                  "Wall Function,Wall-B,4,54"}));
  EXPECT_EQ(Stats("Upgrades.txt"), CrLf({"Power Upgrade,Upg-a,4", "Research Upgrade,Upg-Z,4"}));
}

}  // namespace
}  // namespace tb::test
