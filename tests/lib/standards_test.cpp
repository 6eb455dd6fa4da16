/*
 * Tests how loading a standard definition file replaces the session's standard data. Each load
 * must get a distinct stamp. A missing file must leave the current standard untouched. Enabled
 * project warhead rows must survive a switch, and kinds the new file does not define must keep
 * their previous records. The fixture writes two definitions: Alpha has weapons, a graphics list
 * and a warhead chart of 100s, while Beta has only a chart of 120s, so any value read after a
 * switch shows which file it came from. ChangeMode's log lines and the id-to-file mapping for
 * older projects are also checked.
 */
#include "core/standards.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/activity_log.h"
#include "data/resource_sections.h"
#include "program_folder_fixture.h"

namespace tb::test {
namespace {

// A warheads chart whose every modifier is `value`.
std::string ModifySection(int value) {
  // The chart has a "6,13" size line, then six row labels, then thirteen target labels (targets 10
  // to 13 get a leading "*"), then 78 values written as six lines of thirteen.
  std::string text = "New.Modify\r\n6,13\r\n";
  for (int row = 1; row <= 6; ++row) {
    text += "\"W" + std::to_string(row) + "\",\"WARHEAD " + std::to_string(row) + "\"\r\n";
  }
  for (int target = 1; target <= 13; ++target) {
    text += "\"T" + std::to_string(target) + "\",\"" + (target > 9 ? "*" : "") + "Target " +
            std::to_string(target) + "\"\r\n";
  }
  for (int row = 1; row <= 6; ++row) {
    for (int target = 1; target <= 13; ++target) {
      // A comma follows each value except the 13th, which ends the row with CRLF, so each warhead
      // row is exactly one line.
      text += std::to_string(value) + (target < 13 ? "," : "\r\n");
    }
  }
  return text + "End.Modify\r\n";
}

class StandardsTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    WriteFile(In("Alpha.sdb"),
              CrLf({"KVTB 2.0.Text", "id=1.10", "name=Alpha", "data=", "New.Weps",
                    WeaponRow("ZNULLWEAPON"), WeaponRow("ALPHAGUN"), "End.Weps", "New.Graphix",
                    ".MOUNT", "\"alpha.kvm\",\"Alpha mount\"", "End.Graphix"}) +
                  ModifySection(100));
    WriteFile(In("Beta.sdb"),
              CrLf({"KVTB 2.0.Text", "id=1.11", "name=Beta", "data="}) + ModifySection(120));
  }
};

TEST_F(StandardsTest, EveryLoadGivesANewStampEvenWithinOneSecond) {
  std::vector<std::int32_t> stamps;
  // Alpha, Beta, Alpha, Alpha are loaded without moving the test clock, so a stamp taken only from
  // whole seconds would repeat; the fifth load comes 10 seconds later and must still differ from
  // all the others.
  for (const char* file : {"Alpha.sdb", "Beta.sdb", "Alpha.sdb", "Alpha.sdb"}) {
    ASSERT_EQ(LoadStandard(session_, file), 0);
    stamps.push_back(session_.StandardInfo.LoadStamp);
  }
  clock_.Seconds += 10;
  ASSERT_EQ(LoadStandard(session_, "Beta.sdb"), 0);
  stamps.push_back(session_.StandardInfo.LoadStamp);
  // A set drops duplicates, so equal sizes mean all five stamps are different.
  EXPECT_EQ(std::set<std::int32_t>(stamps.begin(), stamps.end()).size(), stamps.size());
}

TEST_F(StandardsTest, MissingDefinitionLeavesTheCurrentStandardAlone) {
  ASSERT_EQ(LoadStandard(session_, "Alpha.sdb"), 0);
  const StandardInfo before = session_.StandardInfo;
  const auto weapons = session_.StandardSet.Weapons;

  // Both a nonexistent file and an empty name must fail with 52 and leave the ID, file, stamp,
  // weapons and graphics list exactly as Alpha left them (alpha.kvm still found at index 0).
  for (const char* file : {"Gamma.sdb", ""}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(LoadStandard(session_, file), 52);
    EXPECT_EQ(session_.StandardInfo.StandardID, "1.10");
    EXPECT_EQ(session_.StandardInfo.DefinitionFile, "Alpha.sdb");
    EXPECT_EQ(session_.StandardInfo.LoadStamp, before.LoadStamp);
    EXPECT_EQ(session_.StandardSet.Weapons, weapons);
    EXPECT_EQ(FindGraphic(session_, "alpha.kvm"), 0);
  }
}

TEST_F(StandardsTest, CustomWarheadRowsSurviveAChangeOfStandard) {
  ASSERT_EQ(LoadStandard(session_, "Alpha.sdb"), 0);
  // Resetting the project after Alpha's load copies Alpha's chart into the project, which is why
  // row 2 starts at 100.
  ResetDataSet(session_, session_.ProjectSet);
  WarheadRow& custom = session_.ProjectSet.Warheads.Rows[2];
  ASSERT_EQ(custom.Modifiers[0], 100);
  custom.Enabled = true;
  custom.Modifiers[0] = 175;

  ASSERT_EQ(LoadStandard(session_, "Beta.sdb"), 0);

  // Rows never enabled are replaced by Beta's rows of 120. Row 2 keeps both its edited 175 and its
  // untouched 100 in column two, so an enabled row is kept whole rather than merged with the new
  // chart.
  for (int row : {1, 3, 4, 5, 6}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(session_.ProjectSet.Warheads.Rows[row], session_.StandardSet.Warheads.Rows[row]);
    EXPECT_EQ(session_.ProjectSet.Warheads.Rows[row].Modifiers[0], 120);
  }
  EXPECT_TRUE(session_.ProjectSet.Warheads.Rows[2].Enabled);
  EXPECT_EQ(session_.ProjectSet.Warheads.Rows[2].Modifiers[0], 175);
  EXPECT_EQ(session_.ProjectSet.Warheads.Rows[2].Modifiers[1], 100);
}

TEST_F(StandardsTest, KindsTheNewStandardDoesNotLoadKeepTheirRecords) {
  ASSERT_EQ(LoadStandard(session_, "Alpha.sdb"), 0);
  ASSERT_EQ(LoadStandard(session_, "Beta.sdb"), 0);
  EXPECT_EQ(session_.StandardInfo.StandardID, "1.11");
  EXPECT_EQ(session_.StandardInfo.StandardName, "Beta");
  // Beta has no weapons section, so Alpha's two weapons (ZNULLWEAPON at 0, ALPHAGUN at 1) remain.
  ASSERT_EQ(session_.StandardSet.Weapons.Items.size(), 2u);
  EXPECT_EQ(session_.StandardSet.Weapons.Items[1].ID, "ALPHAGUN");
  // The resource lists belong to the standard and go with it.
  EXPECT_EQ(FindGraphic(session_, "alpha.kvm"), -1);
}

TEST_F(StandardsTest, ChangeModeLogsTheNewStandard) {
  session_.Log.Configure(folder_, true, &clock_);
  session_.Log.StartLog();
  session_.Log.FlushLog();
  const std::string start = ReadFile(In(kLogFileName));

  EXPECT_EQ(ChangeMode(session_, "Beta.sdb"), 0);

  session_.Log.FlushLog();
  // The test expects the new text to begin one character before the old end, where the earlier
  // flush left its final "}", so the next flush writes over that character.
  const std::string log = ReadFile(In(kLogFileName)).substr(start.size() - 1);
  // rfind with position 0 succeeds only at the start, so this is a starts-with test.
  EXPECT_EQ(log.rfind("Module1.ChangeMode\\par<UL>\\par\\li270"
                      "Changing to standard: {\\cf3 Beta.sdb}\\par\r\n"
                      "modDTBs.LoadAnyDTB\\par<UL>\\par\\li540",
                      0),
            0u);
  EXPECT_NE(log.find("Now operating under the {\\cf2 1.11} standard\\par\\li0</UL>\\par\r\n}"),
            std::string::npos);
}

TEST_F(StandardsTest, OlderProjectsNameTheirStandardById) {
  struct Case {
    std::string id;
    std::string file;
  };
  // Only "1.10" maps to Version110.sdb; "1.11", an empty ID and an unknown "1.1" all map to
  // Version111.sdb.
  for (const Case& c : std::vector<Case>{{"1.10", "Version110.sdb"},
                                         {"1.11", "Version111.sdb"},
                                         {"", "Version111.sdb"},
                                         {"1.1", "Version111.sdb"}}) {
    EXPECT_EQ(DefinitionFileOfId(c.id), c.file) << c.id;
  }
}

}  // namespace
}  // namespace tb::test
