/*
 * Tests the helpers used to import game stats text files. LocateSourceFile looks in the dialog's
 * folder ignoring letter case and otherwise asks the user until a file of that exact name is
 * picked, then moves the dialog to where it was found. The file also tests looking up display
 * names by ID in a names text, tech-level bit texts, and splitting stats lines. The names lookup
 * has a direct search and a GameNames index, and one test checks on random texts that the two
 * agree.
 */
#include "data/stats_import.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/session.h"
#include "program_folder_fixture.h"

namespace tb::test {
namespace {

namespace fs = std::filesystem;

class LocateSourceFileTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    game_ = In("game");
    // The upper-case extension means a name match must ignore letter case.
    WriteFile(game_ / "names.TXT", "names");
    WriteFile(game_ / "Weapons.txt", "weapons");
    WriteFile(In("elsewhere") / "Sensor.txt", "sensors");
    WriteFile(In("elsewhere") / "Other.txt", "other");
    dialog_.InitialFolder = game_.string();
  }

  // Each call queues one accepted dialog answer for that path.
  void Choose(const fs::path& path) { ui_.FileResults.push_back({true, path.string(), 1}); }

  fs::path game_;
  SourceFileDialog dialog_;
};

TEST_F(LocateSourceFileTest, AFileInTheDialogsFolderIsTakenWithoutAQuestion) {
  // "Names.txt" matches "names.TXT" in the dialog's folder, so no box and no dialog appear.
  EXPECT_EQ(LocateSourceFile(session_, dialog_, "Names.txt"), (game_ / "names.TXT").string());
  EXPECT_TRUE(ui_.Messages.empty());
  EXPECT_TRUE(ui_.FileDialogs.empty());
}

TEST_F(LocateSourceFileTest, AStarredNameIsAlwaysAskedFor) {
  Choose(game_ / "Weapons.txt");
  // A leading "*" forces the dialog even though the file is in the folder, and the star is left
  // out of the filter.
  EXPECT_EQ(LocateSourceFile(session_, dialog_, "*Weapons.txt"), (game_ / "Weapons.txt").string());
  ASSERT_EQ(ui_.FileDialogs.size(), 1u);
  EXPECT_EQ(ui_.FileDialogs[0].Filter, "Kervane Weapons.txt Data|Weapons.txt");
  EXPECT_EQ(ui_.FileDialogs[0].InitialFolder, game_.string());
}

TEST_F(LocateSourceFileTest, TheUserIsAskedUntilAFileOfThatNameIsChosen) {
  // The first pick has the wrong name and the second does not exist, so the user is asked again
  // each time; each ask shows the same box, three in all.
  Choose(In("elsewhere") / "Other.txt");
  Choose(In("elsewhere") / "SENSOR.TXT");  // not there in that letter case
  Choose(In("elsewhere") / "Sensor.txt");
  EXPECT_EQ(LocateSourceFile(session_, dialog_, "sensor.txt"),
            (In("elsewhere") / "Sensor.txt").string());
  EXPECT_EQ(ui_.MessageTexts(),
            std::vector<std::string>(3, "Please locate the \"sensor.txt\" source file."));
  EXPECT_EQ(ui_.FileDialogs.size(), 3u);
  // The next file is looked for where this one was found.
  EXPECT_EQ(dialog_.InitialFolder, In("elsewhere").string());
  EXPECT_EQ(dialog_.FileName, "Sensor.txt");
}

TEST_F(LocateSourceFileTest, CancellingGivesNoPathAndKeepsTheDialog) {
  // Nothing is queued, so the dialog is cancelled: the path is empty and the dialog's folder and
  // name are unchanged.
  EXPECT_EQ(LocateSourceFile(session_, dialog_, "ECM.txt"), "");
  EXPECT_EQ(dialog_.InitialFolder, game_.string());
  EXPECT_EQ(dialog_.FileName, "");
}

TEST_F(LocateSourceFileTest, AFolderAnswersTheDialogsOfAnImport) {
  FileDialogRequest request;
  request.Filter = "Kervane Names.txt Data|Names.txt";
  // The name after "|" in the filter is looked up in the folder ignoring case; it returns an empty
  // string when the file is absent.
  EXPECT_EQ(SourceFileInFolder(game_, request), (game_ / "names.TXT").string());
  request.Filter = "Kervane ECM.txt Data|ECM.txt";
  EXPECT_EQ(SourceFileInFolder(game_, request), "");
}

TEST(GameNameTest, NamesAreFoundByIdAtALineStart) {
  struct Case {
    std::string names;
    std::string id;
    std::string name;
  };
  // The cases show the rules. The ID must follow a line break and be followed by a tab or blank,
  // and it is matched whole and case-sensitively. The name is taken between double quotes, or to
  // the line end if unclosed. A line without quotes does not count. When both forms appear, the
  // tab line is taken. A miss returns the text "not found" from LookupGameName but an empty
  // optional from Find.
  const std::vector<Case> cases = {
      {"\r\nSENSOR1\t\t\"Heavy Sensor\"", "SENSOR1", "Heavy Sensor"},
      {"\r\nSENSOR1 \"Heavy Sensor\"\r\n", "SENSOR1", "Heavy Sensor"},
      {"\r\nX \"blank form\"\r\nX\t\"tab form\"", "X", "tab form"},
      {"X\t\"on the first line\"", "X", "not found"},
      {"\r\nXY\t\"another ID\"", "X", "not found"},
      {"\r\nX\tno quotes\r\nY\t\"next line\"", "X", "not found"},
      {"\r\nX\t\"no closing quote\r\nY\t\"y\"", "X", "no closing quote"},
      {"\r\nX\t\"\"", "X", ""},
      {"\nx\t\"lower case\"", "X", "not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names);
    EXPECT_EQ(LookupGameName(c.names, c.id), c.name);
    EXPECT_EQ(GameNames(c.names).Find(c.id).value_or("not found"), c.name);
  }
}

TEST(GameNameTest, TheIndexAgreesWithTheSearch) {
  const std::vector<std::string> pieces = {"A", "B", "\t", " ", "\"", "\r\n", "\n", "n"};
  // The fixed seed 11 makes the 500 random texts the same on every run.
  std::mt19937 random(11);
  for (int round = 0; round < 500; ++round) {
    std::string names;
    // Twelve pieces drawn from letters, tabs, blanks, quotes and both line ends, to reach the
    // separator edge cases.
    for (int i = 0; i < 12; ++i) names += pieces[random() % pieces.size()];
    const GameNames index(names);
    // The IDs include an empty one and ones that contain a blank or a tab.
    for (const std::string id : {"A", "B", "AB", "A B", "", "A\tB"}) {
      ASSERT_EQ(index.Find(id).value_or("not found"), LookupGameName(names, id))
          << "names \"" << names << "\" id \"" << id << "\"";
    }
  }
}

TEST(TechLevelTest, TextsAndBits) {
  // One, Two and Three are bits 1, 2 and 4, so 5 gives "Level One-Three" and 7 gives "Level All".
  const std::vector<std::string> texts = {"Don't Display",   "Level One",   "Level Two",
                                          "Level One-Two",   "Level Three", "Level One-Three",
                                          "Level Two-Three", "Level All"};
  // Value 5 (one and three) has no short text.
  const std::vector<std::string> shortTexts = {"", "1", "2", "12", "3", "", "23", "All"};
  for (int bits = 0; bits < 8; ++bits) {
    EXPECT_EQ(TechLevelText(bits), texts[static_cast<std::size_t>(bits)]);
    EXPECT_EQ(TechLevelShortText(bits), shortTexts[static_cast<std::size_t>(bits)]);
    EXPECT_EQ(ParseTechLevel(texts[static_cast<std::size_t>(bits)]), bits);
  }
  // Bits above the low three are ignored: 11 is read as 3.
  EXPECT_EQ(TechLevelText(8 + 3), "Level One-Two");
  EXPECT_EQ(ParseTechLevel("All but One"), 7);
  // Matching is case-sensitive: "level one" parses as 0, while "All but One" parses as 7.
  EXPECT_EQ(ParseTechLevel("level one"), 0);
}

TEST(StatsLineTest, LinesAndValues) {
  // Every comma splits, even inside quotes, and the quotes stay in the pieces.
  EXPECT_EQ(SplitStatsLine("A,,\"B,C\""), (std::vector<std::string>{"A", "", "\"B", "C\""}));
  // Blank and whitespace-only lines are dropped, and both CRLF and LF endings are accepted.
  EXPECT_EQ(StatsFileLines("a,1\r\n\r\n  \nb,2\r\n"), (std::vector<std::string>{"a,1", "b,2"}));
}

}  // namespace
}  // namespace tb::test
