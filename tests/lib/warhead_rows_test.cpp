/*
 * Checks how a warheads section of a DTB text file fills the stock chart and the master list of
 * target types. Chart builds a well-formed section: a "rows,targets" size line, the quoted ID and
 * name pairs of the six rows and thirteen targets, then one line of comma-separated modifiers per
 * row. The fixture starts the activity log, so that the warnings the reader writes can be searched
 * after a flush.
 */
#include "turrets/warhead_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/activity_log.h"
#include "data/dtb_values.h"
#include "data/master_database.h"
#include "program_folder_fixture.h"

namespace tb::test {
namespace {

// A name starting with "*" marks a structure target. The reader drops the star and stores the type
// as not propulsion.
const std::vector<std::string> kTargets = {
    "\"LEGS\",\"Legged\"",      "\"WHLS\",\"Wheeled\"",   "\"HF-TX\",\"Half-Tracked\"",
    "\"TRAX\",\"Tracked\"",     "\"SKI\",\"Ski\"",        "\"HOVR\",\"Hover\"",
    "\"JUMP\",\"Jump Cyborg\"", "\"PROP\",\"Propellor\"", "\"VTOL\",\"Lift\"",
    "\"SOFT\",\"*Soft\"",       "\"MEDM\",\"*Medium\"",   "\"HARD\",\"*Hard\"",
    "\"BNKR\",\"*Bunker\""};

// Modifier of row r (1..6) against target t (0..12) in the test chart.
int Modifier(int r, int t) {
  // For example, row 3 against target 4 holds 84.
  return 50 + 10 * r + t;
}

std::string Chart() {
  std::string text = "6,13\r\n";
  const char* rows[] = {"\"AT-PR\",\"Anti Personnel\"", "\"AT-TK\",\"Anti Tank\"",
                        "\"ARTY\",\"Artillery Round\"", "\"B.BST\",\"Bunker Buster\"",
                        "\"FLAM\",\"Flamer\"",          "\"AT-AR\",\"Anti Aircraft\""};
  for (const char* row : rows) text += std::string(row) + "\r\n";
  for (const auto& target : kTargets) text += target + "\r\n";
  for (int r = 1; r <= 6; ++r) {
    for (int t = 0; t < 13; ++t) text += std::to_string(Modifier(r, t)) + (t < 12 ? "," : "\r\n");
  }
  return text;
}

class WarheadRowsTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    session_.Log.Configure(folder_, true, &clock_);
    session_.Log.StartLog();
  }
  const WarheadChart& Stock() const { return session_.StandardSet.Warheads; }
  // The log is flushed first, because entries still buffered would not yet be in the log file.
  bool Logged(const std::string& text) {
    session_.Log.FlushLog();
    return ReadFile(In(kLogFileName)).find(text) != std::string::npos;
  }
};

TEST_F(WarheadRowsTest, ModifySectionFillsTheStockChartAndTheTargetTypes) {
  // Set before loading, to show that loading clears the enabled flag of every stock row.
  session_.StandardSet.Warheads.Rows[3].Enabled = true;
  WriteFile(In("chart.dtb"), "KVTB 2.0.Text\r\nNew.Modify\r\n" + Chart() +
                                 "End.Modify\r\nNew.Graphix.210\r\n\"after.kvm\",\"After\"\r\n"
                                 "End.Graphix\r\n");

  LoadAnyDTB(session_, "chart.dtb");

  EXPECT_EQ(Stock().Rows[1].ID, "AT-PR");
  EXPECT_EQ(Stock().Rows[1].Name, "Anti Personnel");
  EXPECT_EQ(Stock().Rows[6].ID, "AT-AR");
  EXPECT_EQ(Stock().Rows[6].Name, "Anti Aircraft");
  // Row 0 lies outside the 1-based rows and comes out as a default row.
  EXPECT_EQ(Stock().Rows[0], WarheadRow{});
  for (int r = 1; r <= 6; ++r) {
    SCOPED_TRACE(r);
    EXPECT_FALSE(Stock().Rows[r].Enabled);
    for (int t = 0; t < 13; ++t) {
      EXPECT_EQ(Stock().Rows[r].Modifiers[static_cast<std::size_t>(t)], Modifier(r, t));
    }
  }
  const auto& types = session_.Master.TargetTypes;
  ASSERT_EQ(types.size(), 13u);
  EXPECT_EQ(types[0].ID, "LEGS");
  EXPECT_EQ(types[0].Name, "Legged");
  EXPECT_TRUE(types[8].IsPropulsion);
  EXPECT_EQ(types[8].Name, "Lift");
  EXPECT_FALSE(types[9].IsPropulsion);
  EXPECT_EQ(types[9].Name, "Soft");
  EXPECT_FALSE(types[12].IsPropulsion);
  EXPECT_EQ(types[12].Name, "Bunker");
  EXPECT_EQ(session_.Master.Graphics.Size(), 1u);  // the section after the chart is read
}

TEST_F(WarheadRowsTest, ChartOfAnotherSizeFillsWhatFits) {
  // A 2 x 3 chart with both row pairs on one line, so the reader takes the quoted pairs in
  // sequence. It fills only rows 1-2 and targets 0-2, leaves the other modifiers at 0 and row 3 at
  // default, and stops before End.Modify.
  DtbReader reader(
      "2,3\r\n\"A\",\"Row A\",\"B\",\"Row "
      "B\"\r\n\"T1\",\"One\",\"T2\",\"*Two\",\"T3\",\"Three\"\r\n"
      "1,2,3\r\n4,5,6\r\nEnd.Modify\r\n");
  ReadWarheadSection(session_, reader, 0, 20);
  EXPECT_EQ(Stock().Rows[2].Name, "Row B");
  EXPECT_EQ(Stock().Rows[2].Modifiers[2], 6);
  EXPECT_EQ(Stock().Rows[2].Modifiers[3], 0);
  EXPECT_EQ(Stock().Rows[3], WarheadRow{});
  ASSERT_EQ(session_.Master.TargetTypes.size(), 3u);
  EXPECT_FALSE(session_.Master.TargetTypes[1].IsPropulsion);
  EXPECT_EQ(reader.ReadLine(), "End.Modify");
  EXPECT_TRUE(Logged("{\\cf12 Warning}:  Warheads chart of 2 x 3 entries; 6 x 13 are used"));
}

TEST_F(WarheadRowsTest, ImpossibleSizesLeaveTheChartAlone) {
  DtbReader first(Chart());
  ReadWarheadSection(session_, first, 0, 20);
  const WarheadChart before = Stock();
  // A negative row count and a target count of 1000 are both rejected. The chart and the target
  // types stay as the first read left them.
  for (const std::string sizes : {"-1,13", "6,1000"}) {
    SCOPED_TRACE(sizes);
    DtbReader reader(sizes + "\r\n\"A\",\"B\"\r\n1,2,3\r\n");
    ReadWarheadSection(session_, reader, 0, 20);
    EXPECT_EQ(Stock(), before);
    EXPECT_EQ(session_.Master.TargetTypes.size(), 13u);
  }
  EXPECT_TRUE(Logged("entries cannot be right; section ignored"));
}

}  // namespace
}  // namespace tb::test
