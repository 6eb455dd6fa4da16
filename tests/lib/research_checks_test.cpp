// The verification of the research tree, the functions and the texts of the research files,
// and the prerequisite-loop search.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "compiler/compile_report.h"
#include "compiler/merge.h"
#include "compiler/message_catalogue.h"
#include "compiler/verify_compile_set.h"
#include "data/data_set.h"
#include "program_folder_fixture.h"
#include "research/research_loops.h"
#include "research_samples.h"

namespace tb::test {
namespace {

// Every text field is filled with a value the checks accept, so a test only sees the problems it
// builds in; each given ID becomes a prerequisite whose first field is 0.
ResearchTopicData Topic(const std::string& id, std::vector<std::string> prerequisites = {},
                        int autoResearch = 0) {
  ResearchTopicData t;
  t.ID = id;
  t.Name = id + " name";
  t.LeftIcon = "IMAGE_RES_WEAPONTECH";
  t.RightIcon = "0";
  t.MenuModel1 = t.MenuModel2 = t.MenuIconItem = t.CompletionMessage = t.Function = "0";
  t.ResearchPoints = 100;
  t.AutoResearch = static_cast<std::int16_t>(autoResearch);
  for (auto& p : prerequisites) t.Prerequisites.push_back({0, p});
  return t;
}

// In SetUp, Bomb differs from Gun only in its ID and in VTOLSalvoes 2, and the replacement check
// reports those two as a ground weapon and an aircraft weapon.
WeaponData Weapon(const std::string& id, bool design = true, int vtol = 0) {
  WeaponData w;
  w.ID = id;
  w.Name = id + " name";
  w.DesignWindow = design;
  w.VTOLSalvoes = static_cast<std::int16_t>(vtol);
  w.MuzzleGFX = "MZ.KVM";
  return w;
}

std::vector<std::int32_t> Codes(const std::vector<CompileMessage>& messages) {
  std::vector<std::int32_t> codes;
  for (const CompileMessage& m : messages) codes.push_back(m.Code);
  return codes;
}

// The standard set holds a null weapon at element 0, a visible Gun, a Hidden weapon and the Bomb,
// and topic R-Root after an empty element 0, auto-researched at level 5.
class ResearchChecksTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ResetDataSet(session_, session_.StandardSet);
    ResetDataSet(session_, session_.ProjectSet);
    session_.StandardSet.Weapons.Items = {Weapon("ZNULLWEAPON"), Weapon("Gun"),
                                          Weapon("Hidden", false), Weapon("Bomb", true, 2)};
    session_.StandardSet.Topics.Items = {{}, Topic("R-Root", {}, 5)};
  }

  // An empty topic is put in front, so the given topics take elements 1 onward; the project is
  // then marked changed and the compile set prepared, which must return 0 before verifying at the
  // given depth.
  CompileReport Verify(std::vector<ResearchTopicData> topics, int depth = 0) {
    topics.insert(topics.begin(), ResearchTopicData{});
    session_.ProjectSet.Topics.Items = std::move(topics);
    MarkChanged(session_, session_.ProjectSet, 13, 2);
    EXPECT_EQ(PrepareCompileSet(session_), 0);
    CompileReport report;
    VerifyCompileSet(session_, report, VerifyOptions{depth});
    return report;
  }
};

TEST_F(ResearchChecksTest, TopicChecksInTheirOrder) {
  // R-Gone, the A0Missing entry and the four unknown names below each raise one problem; the left
  // icon "0" is the only error.
  ResearchTopicData t = Topic("R-T", {"R-Root", "R-Gone"}, 0);
  t.Prerequisites.push_back({1, "A0Missing"});
  t.CompletionMessage = "MSG_GONE";
  t.LeftIcon = "0";
  t.MenuIconKind = 6;
  t.MenuIconItem = "NoGun";
  t.Function = "Upg-Gone";
  ResearchTopicData lonely = Topic("R-Lonely");  // no topic prerequisite, never researched
  lonely.LeftIcon = "";                          // empty is no error; only "0" is
  // R-Auto is auto-researched at level 3, but R-T and R-Lonely are at 0; its one warning lists
  // both.
  ResearchTopicData conflict = Topic("R-Auto", {"R-T", "R-Lonely"}, 3);
  const CompileReport report = Verify({t, lonely, conflict});

  // The expected list pins down the order: the checks of R-T in their fixed order, then R-Lonely,
  // then R-Auto.
  EXPECT_EQ(Codes(report.Warnings),
            (std::vector<std::int32_t>{kMsgUnknownPrerequisite, kMsgUnknownPrerequisite,
                                       kMsgUnknownCompletionMessage, kMsgUnknownResearchIcon,
                                       kMsgUnknownFunction, kMsgMissingPrerequisites,
                                       kMsgAutoResearchConflict}));
  EXPECT_EQ(Codes(report.Errors), std::vector<std::int32_t>{kMsgMissingSmallIcon});
  EXPECT_EQ(report.Warnings[1].Item2, "A0Missing");
  EXPECT_EQ(report.Warnings[4].Flags1, 13);
  EXPECT_EQ(report.Warnings[5].Item1, "R-Lonely name");
  // One conflict message per topic: the second prerequisite's ID is added to the first's name.
  const CompileMessage& clash = report.Warnings[6];
  EXPECT_EQ(clash.Item2, "R-T name\nR-Lonely");
  // The topic's AutoResearch of 3 is multiplied by 16 and then 0 is added.
  EXPECT_EQ(clash.Flags1, 3 * 16 + 0);
  EXPECT_EQ(MessageText(clash, false),
            "This topic is auto-researched for T1 (Full Base) and higher games. \n\nOne or more "
            "of its prerequisites, however, is never auto-researched at all.\n\nThe "
            "prerequisite(s) in question is: \nR-T name\nR-Lonely");
  // The root (auto-researched always, from the standard) raises nothing.
}

TEST_F(ResearchChecksTest, ResultsAndTheirCounts) {
  ResearchTopicData t = Topic("R-T", {"R-Root"});
  // Of the eight results, the kind-7 and kind-0 entries and the "0" new entry raise nothing; Gone,
  // Ghost, Hidden and Sensor-X each raise a warning, and the Bomb-for-Gun entry is the error.
  t.Results = {{6, "Gun", "0"},      {6, "Ghost", "Gone"}, {6, "Hidden", "0"},
               {6, "Bomb", "Gun"},   {6, "0", "Bomb"},     {7, "A0Nowhere", "A0Old"},
               {1, "Sensor-X", "0"}, {0, "Whatever", "0"}};
  const CompileReport report = Verify({t});
  EXPECT_EQ(Codes(report.Warnings),
            (std::vector<std::int32_t>{kMsgUnknownNewTech, kMsgUnknownOldTech,
                                       kMsgNotOnDesignWindow, kMsgUnknownNewTech}));
  EXPECT_EQ(Codes(report.Errors), std::vector<std::int32_t>{kMsgInvalidReplaceTech});
  // Flags2 joins the new and the old item's names with a bar.
  EXPECT_EQ(report.Errors[0].Flags2, "Bomb name|Gun name");
  EXPECT_EQ(MessageText(report.Errors[0], false),
            "This topic replaces the 'Gun name' with the 'Bomb name'.  However, one weapon is a "
            "ground type and the other is an aircraft type.");
  EXPECT_EQ(report.Warnings[2].Item2, "Hidden name");
  EXPECT_EQ(report.Warnings[3].Flags1, 1);
  std::vector<std::string> notes;
  for (const CompileNote& note : report.Notes) {
    if (note.Key == "Rs:") notes.push_back(note.Text);
  }
  // Used plus free stays constant: 1 + 639 makes 640 topic prerequisites, 6 + 122 makes 128
  // components, and 1 + 87 makes 88 structures.
  EXPECT_EQ(notes,
            (std::vector<std::string>{
                "1 topic prerequisites used (639 free)", "0 structure prereq's used (48 free)",
                "0 upgrade functions used", "6 new components (122 free)",
                "1 new structures (87 free)", "1 outdated components", "0 outdated structures"}));
}

TEST_F(ResearchChecksTest, TextsThatWouldBreakTheGameFilesAreErrors) {
  ResearchTopicData t = Topic("R-T", {"R-Root"});
  // The comma in the quoted name is allowed; the one in the menu model is not.
  t.Name = "Comma, Topic";
  t.MenuModel1 = "A,B.KVM";
  session_.StandardSet.Messages.Items = {{}, SampleMessage("MSG,X")};
  session_.StandardSet.Messages.Items[1].Slots[2].Text = "two\nlines";
  FunctionData f = SampleFunction("Upg-F", 7);
  f.Params[0] = "Wall,Corner";
  session_.StandardSet.Functions.Items = {{}, f};
  const CompileReport report = Verify({t});
  // The one function is checked before the topic, and the message ID and slot text come last.
  ASSERT_EQ(Codes(report.Errors),
            (std::vector<std::int32_t>{kMsgInvalidFunctionParam, kMsgBrokenGameText,
                                       kMsgBrokenGameText, kMsgBrokenGameText}));
  // The functions are checked before the research; a name may hold commas.
  EXPECT_EQ(MessageText(report.Errors[0], true), "Function: Upg-F");
  EXPECT_EQ(MessageText(report.Errors[0], false),
            "Upg-F:\nParameter 1 (Corner Wall ID) \"Wall,Corner\" holds a comma, which the game's "
            "files cannot carry.  Change it in the Functions Editor before compiling.");
  EXPECT_EQ(MessageText(report.Errors[1], true), "Research: Comma, Topic");
  EXPECT_EQ(MessageText(report.Errors[1], false),
            "Comma, Topic:\nThe first menu model \"A,B.KVM\" holds a comma, which "
            "would break this item's line in the game's files.  Change it before compiling.");
  EXPECT_EQ(MessageText(report.Errors[2], true), "Message: MSG,X");
  EXPECT_EQ(report.Errors[3].Item2, "text line 3");
}

// Every parameter is checked against its slot: what the compile would write otherwise is not
// what was given ("abc" as an empty number, a class past the list as no class word at all).
TEST_F(ResearchChecksTest, FunctionParametersMustFitTheirSlots) {
  // Each case starts from a function whose parameters all hold "1" and changes only the one at
  // Index, so only that slot can be reported; Index counts from 0, while the "Parameter" label
  // counts from 1.
  struct Case {
    int Type;
    int Index;
    std::string Value;
    std::string Item2;
    std::string Problem;  // empty: fits
  };
  const Case cases[] = {
      {20, 1, "abc", "Parameter 2 (ROF Up)", "\"abc\" is not a whole number"},
      {20, 1, "12.5", "Parameter 2 (ROF Up)", "\"12.5\" is not a whole number"},
      {20, 1, "123456", "Parameter 2 (ROF Up)", "\"123456\" is longer than 5 characters"},
      {20, 1, "-9999", "", ""},
      {20, 0, "17", "Parameter 1 (Weapon Type)", "\"17\" is not one of 0..16"},
      {20, 0, "16", "", ""},
      {4, 0, "4", "Parameter 1 (Capacity)", "\"4\" is not one of 0..3"},
      {4, 0, "", "Parameter 1 (Capacity)", "\"\" is not one of 0..3"},
      {10, 1, "2", "Parameter 2 (Cyborg Factories)", "\"2\" is neither 0 (no) nor 1 (yes)"},
      {10, 1, "1", "", ""},
      {7, 0, "Wall\r", "Parameter 1 (Corner Wall ID)",
       "\"Wall\r\" holds a carriage return, which the game's files cannot carry"},
  };
  for (const Case& c : cases) {
    FunctionData f = SampleFunction("Upg-F", c.Type);
    for (std::string& param : f.Params) param = "1";
    f.Params[static_cast<std::size_t>(c.Index)] = c.Value;
    session_.StandardSet.Functions.Items = {{}, f};
    // The standard set is marked changed for each case, because its functions are replaced anew on
    // every pass.
    MarkChanged(session_, session_.StandardSet, 15, 2);
    const CompileReport report = Verify({Topic("R-T", {"R-Root"})});
    std::vector<CompileMessage> errors;
    for (const CompileMessage& m : report.Errors) {
      if (m.Code == kMsgInvalidFunctionParam) errors.push_back(m);
    }
    // Other errors of the report are filtered out, so a fitting value is judged only by raising no
    // parameter error.
    if (c.Problem.empty()) {
      EXPECT_TRUE(errors.empty()) << c.Type << " " << c.Value;
      continue;
    }
    ASSERT_EQ(errors.size(), 1u) << c.Type << " " << c.Value;
    EXPECT_EQ(errors[0],
              MakeMessage(kMsgInvalidFunctionParam, "Upg-F", c.Item2, c.Type, c.Problem));
  }
  const CompileMessage m = MakeMessage(kMsgInvalidFunctionParam, "Upg-F", "Parameter 2 (ROF Up)",
                                       20, "\"abc\" is not a whole number");
  EXPECT_EQ(MessageTitle(kMsgInvalidFunctionParam, true), "Invalid function parameter");
  EXPECT_EQ(MessageText(m, true), "Function: Upg-F");
  EXPECT_EQ(MessageText(m, false),
            "Upg-F:\nParameter 2 (ROF Up) \"abc\" is not a whole number.  Change it in the "
            "Functions Editor before compiling.");
}

// A double quote ends a quoted name early; a comma is fine inside the quotes. A message line
// may hold both: ResStrings.txt writes its double quotes as two apostrophes.
TEST_F(ResearchChecksTest, QuotesAndNulBytesBreakTheGameFilesToo) {
  // The seven-character string keeps the NUL that a literal would end at.
  ResearchTopicData t = Topic("R-T", {"R-Root"});
  t.Name = "The \"Big\" Gun";
  t.RightIcon = std::string("IMAGE\0X", 7);
  session_.StandardSet.Messages.Items = {{}, SampleMessage("MSG-Q")};
  session_.StandardSet.Messages.Items[1].Slots[0].Text = "Yes, sir";
  // A message line may hold commas and double quotes, so only the two topic fields are reported.
  session_.StandardSet.Messages.Items[1].Slots[1].Text = "Say \"yes\", \"sir\"";
  const CompileReport report = Verify({t});
  ASSERT_EQ(Codes(report.Errors),
            (std::vector<std::int32_t>{kMsgBrokenGameText, kMsgBrokenGameText}));
  EXPECT_EQ(report.Errors[0].Item2, "name");
  EXPECT_EQ(MessageText(report.Errors[0], false),
            "The \"Big\" Gun:\nThe name \"The \"Big\" Gun\" holds a double quote, which would "
            "break this item's line in the game's files.  Change it before compiling.");
  EXPECT_EQ(MessageText(report.Errors[1], false),
            "The \"Big\" Gun:\nThe right icon \"IMAGE<NUL>X\" holds a NUL byte, which would "
            "break this item's line in the game's files.  Change it before compiling.");
}

TEST_F(ResearchChecksTest, UpgradesNoTopicAppliesAndTheTopicCount) {
  // Upg-Used is applied by R-T, Upg-Idle by no topic; Func-Lab raises no warning either.
  session_.StandardSet.Functions.Items = {{},
                                          SampleFunction("Upg-Used", 9),
                                          SampleFunction("Upg-Idle", 20),
                                          SampleFunction("Func-Lab", 3)};
  ResearchTopicData t = Topic("R-T", {"R-Root"});
  t.Function = "Upg-Used";
  std::vector<ResearchTopicData> topics{t};
  // R-T and these 450 make 451 custom topics, and R-Root makes it 452, enough for the overflow
  // error and the red note.
  for (int i = 0; i < 450; ++i) topics.push_back(Topic("R-" + std::to_string(i), {"R-Root"}));
  const CompileReport report = Verify(topics);
  EXPECT_EQ(Codes(report.Warnings), std::vector<std::int32_t>{kMsgUnusedFunction});
  EXPECT_EQ(report.Warnings[0].Item1, "Upg-Idle");
  EXPECT_EQ(report.Warnings[0].Flags1, 20);
  EXPECT_EQ(Codes(report.Errors), std::vector<std::int32_t>{kMsgResearchOverflow});
  EXPECT_EQ(report.Errors[0].Flags2, "ALL");
  const auto note = std::find_if(report.Notes.begin(), report.Notes.end(), [](const auto& n) {
    return n.Text == "452 research topics (451 custom)";
  });
  ASSERT_NE(note, report.Notes.end());
  EXPECT_EQ(note->Color, kReportRed);
}

// R-L0 needs R-L1, ..., the last needs R-L0; and the warning 9 each of them gets (Item1,
// Flags1 and Flags2): the topic that closes the loop, the steps, the chain back to the start.
std::vector<ResearchTopicData> LongLoop(int length) {
  std::vector<ResearchTopicData> topics;
  for (int i = 0; i < length; ++i) {
    topics.push_back(
        Topic("R-L" + std::to_string(i), {"R-L" + std::to_string((i + 1) % length)}, 5));
  }
  return topics;
}

// For each start, the closing topic is the one just before the start, the depth is length - 1, and
// the chain runs back from start + length - 2 to the start; for length 3 and start 0 this gives
// "R-L2 name|2|R-L1 name\n -> R-L0 name".
std::vector<std::string> LongLoopWarnings(int length) {
  std::vector<std::string> warnings;
  for (int start = 0; start < length; ++start) {
    std::string chain;
    for (int step = length - 2; step >= 0; --step) {
      if (!chain.empty()) chain += "\n -> ";
      chain += "R-L" + std::to_string((start + step) % length) + " name";
    }
    warnings.push_back("R-L" + std::to_string((start + length - 1) % length) + " name|" +
                       std::to_string(length - 1) + "|" + chain);
  }
  return warnings;
}

TEST_F(ResearchChecksTest, PrerequisiteLoopsToTheSearchDepth) {
  struct Case {
    std::string Name;
    int Depth;
    std::vector<ResearchTopicData> Topics;
    std::vector<std::string> Loops;  // Item1, Flags1 and Flags2 of each code 9
  };
  const Case cases[] = {
      {"a topic that needs itself", 0, {Topic("R-S", {"R-Root", "R-S"})}, {"R-S name|0|"}},
      {"two topics, depth 0", 0, {Topic("R-A", {"R-B"}), Topic("R-B", {"R-A"})}, {}},
      {"two topics, depth 1",
       1,
       {Topic("R-A", {"R-B"}), Topic("R-B", {"R-A"})},
       {"R-B name|1|R-A name", "R-A name|1|R-B name"}},
      {"three topics, as deep as needed",
       2,
       {Topic("R-S", {"R-Root", "R-A"}), Topic("R-A", {"R-B"}), Topic("R-B", {"R-S"})},
       {"R-B name|2|R-A name\n -> R-S name", "R-S name|2|R-B name\n -> R-A name",
        "R-A name|2|R-S name\n -> R-B name"}},
      {"three topics, one step short",
       1,
       {Topic("R-S", {"R-A"}), Topic("R-A", {"R-B"}), Topic("R-B", {"R-S"})},
       {}},
      // The first loop in prerequisite order wins, though a shorter one follows.
      {"the first loop found",
       9,
       {Topic("R-S", {"R-A", "R-S"}), Topic("R-A", {"R-B"}), Topic("R-B", {"R-S"})},
       {"R-B name|2|R-A name\n -> R-S name", "R-S name|2|R-B name\n -> R-A name",
        "R-A name|2|R-S name\n -> R-B name"}},
      // Past the wizard's deepest search, kvtb's full search still finds a loop.
      {"twelve topics, depth 9", 9, LongLoop(12), {}},
      {"twelve topics, full depth", kFullResearchDepth, LongLoop(12), LongLoopWarnings(12)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case verifies the topics at its own depth; a loop needs at least as many steps as it
    // has topics minus one, so the two-topic loop shows at depth 1 and not at depth 0.
    const CompileReport report = Verify(c.Topics, c.Depth);
    std::vector<std::string> loops;
    for (const CompileMessage& m : report.Warnings) {
      if (m.Code == kMsgInvalidPrerequisite) {
        loops.push_back(m.Item1 + "|" + std::to_string(m.Flags1) + "|" + m.Flags2);
      }
    }
    // One for each topic on the loop, in the order of the compile set.
    std::sort(loops.begin(), loops.end());
    std::vector<std::string> expected = c.Loops;
    std::sort(expected.begin(), expected.end());
    // The sort compares which warnings are raised, not their order.
    EXPECT_EQ(loops, expected);
  }
}

// 512 topics that all need each other many times over: the search ends at once, at the
// wizard's depth and at full depth.
TEST_F(ResearchChecksTest, ADenseTangleOfLoopsIsNoHang) {
  // Each topic needs the 40 topics after it and the 40 before it, so at depth 9 every topic lies
  // on a loop; the 512 expected warnings check that the search still finishes and reports each
  // one.
  std::vector<ResearchTopicData> topics;
  for (int i = 0; i < 512; ++i) {
    ResearchTopicData t = Topic("R-" + std::to_string(i));
    for (int j = 1; j <= 40; ++j) {
      t.Prerequisites.push_back({0, "R-" + std::to_string((i + j) % 512)});
      t.Prerequisites.push_back({0, "R-" + std::to_string((i + 512 - j) % 512)});
    }
    for (int j = 0; j < 20; ++j) t.Results.push_back({6, "Gun", "0"});
    topics.push_back(std::move(t));
  }
  for (const int depth : {9, kFullResearchDepth}) {
    const CompileReport report = Verify(topics, depth);
    EXPECT_EQ(std::count_if(report.Warnings.begin(), report.Warnings.end(),
                            [](const auto& m) { return m.Code == kMsgInvalidPrerequisite; }),
              512)
        << depth;
  }
}

// The search as the check describes it, step by step: depth first through the topic
// prerequisites in list order, no deeper than `depth`, the first loop back to the start winning.
std::optional<PrerequisiteLoop> SearchStepByStep(const std::vector<ResearchTopicData>& topics,
                                                 std::size_t start, int depth) {
  std::vector<std::size_t> path;
  std::optional<PrerequisiteLoop> found;
  // The search keeps no visited set: it may pass through a topic many times and is bounded only by
  // depth.
  std::function<bool(std::size_t, int)> search = [&](std::size_t at, int c) {
    // c is the number of steps from the start.
    if (c > depth) return false;
    path.push_back(at);
    for (const PrerequisiteEntry& p : topics[at].Prerequisites) {
      if (p.ID == topics[start].ID) {
        // A prerequisite naming the start's ID closes the loop at `at`; the chain is the path
        // reversed, without `at` and ending at the start.
        found = PrerequisiteLoop{c, at, std::vector<std::size_t>(path.rbegin() + 1, path.rend())};
        return true;
      }
      const int next = FindRecord(topics, p.ID);
      // Only an element above 0 is followed, so element 0 and IDs that match no topic are passed
      // over.
      if (next > 0 && search(static_cast<std::size_t>(next), c + 1)) return true;
    }
    // A dead end is removed from the path, so the chain holds only the branch that closed the
    // loop.
    path.pop_back();
    return false;
  };
  search(start, 0);
  return found;
}

TEST(PrerequisiteLoopsTest, FindsWhatTheStepByStepSearchFinds) {
  // The fixed seed makes every run build the same 400 graphs.
  std::mt19937 random(14);
  for (int trial = 0; trial < 400; ++trial) {
    // Between 2 and 16 topics with 0 to 3 prerequisites each; an ID of R-count matches no topic.
    const int count = 2 + static_cast<int>(random() % 15);
    std::vector<ResearchTopicData> topics(1);
    for (int i = 0; i < count; ++i) {
      ResearchTopicData t = Topic("R-" + std::to_string(i));
      const int links = static_cast<int>(random() % 4);
      for (int j = 0; j < links; ++j) {
        // Now and then an ID no topic has.
        t.Prerequisites.push_back({0, "R-" + std::to_string(random() % (count + 1))});
      }
      topics.push_back(std::move(t));
    }
    PrerequisiteLoops loops(topics);
    for (std::size_t s = 1; s < topics.size(); ++s) {
      for (int depth : {0, 1, 3, 9, kFullResearchDepth}) {
        const auto fast = loops.Find(s, depth);
        const auto slow = SearchStepByStep(
            topics, s, depth == kFullResearchDepth ? static_cast<int>(topics.size()) : depth);
        ASSERT_EQ(fast.has_value(), slow.has_value()) << trial << " " << s << " " << depth;
        if (!fast) continue;
        EXPECT_EQ(fast->Depth, slow->Depth);
        EXPECT_EQ(fast->Closing, slow->Closing);
        EXPECT_EQ(fast->Chain, slow->Chain);
      }
    }
  }
}

// Element 1 is an R-A with no prerequisites and element 3 is an R-A that needs R-B; R-B's "R-A"
// resolves by ID, not to element 3.
TEST(PrerequisiteLoopsTest, ASecondTopicOfTheSameIdFindsItsWayBack) {
  // The second "R-A" is no element a prerequisite leads to; a loop back to its ID still counts.
  std::vector<ResearchTopicData> topics(1);
  topics.push_back(Topic("R-A"));
  topics.push_back(Topic("R-B", {"R-A"}));
  topics.push_back(Topic("R-A", {"R-B"}));
  PrerequisiteLoops loops(topics);
  // The search starts at element 1, which has no prerequisites, so nothing is found.
  EXPECT_FALSE(loops.Find(1, 9));
  const auto loop = loops.Find(3, 9);
  ASSERT_TRUE(loop);
  EXPECT_EQ(loop->Depth, 1);
  // From element 3 the search reaches R-B, and R-B's prerequisite matches the start's ID, so R-B
  // (element 2) closes the loop at depth 1.
  EXPECT_EQ(loop->Closing, 2u);
  EXPECT_EQ(loop->Chain, std::vector<std::size_t>{3});
}

}  // namespace
}  // namespace tb::test
