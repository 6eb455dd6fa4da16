/*
 * Checks that compiling writes the warhead chart as two tables in the stats folder. Propulsion
 * targets go to ZareroZarifier.txt under their names, and structure targets go to
 * StructureModifier.txt under their IDs, one line per stock row and target. The fixture gives two
 * propulsion types around one structure type. Stock modifiers are 100 + 10 x row + target, so row
 * 2 against target 1 holds 121.
 */
#include "turrets/warhead_stats.h"

#include <gtest/gtest.h>

#include "compiler/build_folder.h"
#include "core/session.h"
#include "data/data_set.h"
#include "program_folder_fixture.h"

namespace tb::test {
namespace {

namespace fs = std::filesystem;

class WarheadStatsTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // Two propulsion types and one structure strength are enough to show every rule.
    session_.Master.TargetTypes = {
        {"WHLS", "Wheeled", true}, {"HARD", "hard", false}, {"VTOL", "Lift", true}};
    const char* names[] = {"Anti Personnel", "Anti Tank", "Artillery Round",
                           "Bunker Buster",  "Flamer",    "Anti Aircraft"};
    for (std::size_t row = 1; row <= kWarheadRows; ++row) {
      WarheadRow& stock = session_.StandardSet.Warheads.Rows[row];
      stock.ID = "W" + std::to_string(row);
      stock.Name = names[row - 1];
      stock.Modifiers = {};
      for (std::size_t t = 0; t < 3; ++t) {
        stock.Modifiers[t] = static_cast<std::int16_t>(100 + 10 * row + t);
      }
    }
    ResetDataSet(session_, session_.ProjectSet);  // the project's rows follow the stock
  }

  fs::path Stats(std::string_view name) const { return StatsFolder(session_) / std::string(name); }
};

// Once one row is enabled, every row is written. Disabled rows carry whatever values the project
// holds and the enabled row carries its edits, each under its stock name in upper case.
TEST_F(WarheadStatsTest, EveryRowIsWrittenOnceOneIsEnabled) {
  WarheadRow& flamer = session_.ProjectSet.Warheads.Rows[5];
  flamer.Enabled = true;
  flamer.Modifiers[0] = 7;
  flamer.Modifiers[1] = 250;
  flamer.Name = "renamed in the project";                  // the stock name is the game's
  session_.ProjectSet.Warheads.Rows[2].Modifiers[2] = 99;  // a disabled row is written as held

  ASSERT_EQ(WriteWarheadStats(session_), 0);
  EXPECT_EQ(ReadFile(Stats("ZareroZarifier.txt")),
            CrLf({"ANTI PERSONNEL,Wheeled,110", "ANTI PERSONNEL,Lift,112", "ANTI TANK,Wheeled,120",
                  "ANTI TANK,Lift,99", "ARTILLERY ROUND,Wheeled,130", "ARTILLERY ROUND,Lift,132",
                  "BUNKER BUSTER,Wheeled,140", "BUNKER BUSTER,Lift,142", "FLAMER,Wheeled,7",
                  "FLAMER,Lift,152", "ANTI AIRCRAFT,Wheeled,160", "ANTI AIRCRAFT,Lift,162"}));
  EXPECT_EQ(ReadFile(Stats("StructureModifier.txt")),
            CrLf({"ANTI PERSONNEL,HARD,111", "ANTI TANK,HARD,121", "ARTILLERY ROUND,HARD,131",
                  "BUNKER BUSTER,HARD,141", "FLAMER,HARD,250", "ANTI AIRCRAFT,HARD,161"}));
  // The progress text is drawn and the current operation is named when the tables are written.
  EXPECT_EQ(ui_.Drawn, "Compiling warhead data......\r\ndone!\r\n");
  EXPECT_EQ(session_.CurrentOperation, "CompileKVA: Warhead Data");
}

// With no enabled row, both old tables are removed whatever the case of their names, and no
// progress is drawn.
TEST_F(WarheadStatsTest, NoEnabledRowWritesNothingAndRemovesOldTables) {
  WriteFile(Stats("ZareroZarifier.txt"), "old");
  WriteFile(Stats("structuremodifier.txt"), "old");
  ASSERT_EQ(WriteWarheadStats(session_), 0);
  EXPECT_TRUE(fs::is_empty(StatsFolder(session_)));
  EXPECT_EQ(ui_.Drawn, "");
}

}  // namespace
}  // namespace tb::test
