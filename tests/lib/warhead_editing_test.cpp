// The warheads chart as the editor shows and exports it: the text chart, cell colours, usage
// shares and the edits that mark the chart changed.

#include <gtest/gtest.h>

#include "core/session.h"
#include "core/text.h"
#include "data/data_set.h"
#include "program_folder_fixture.h"
#include "turrets/warhead_editing.h"
#include "turrets/warhead_text.h"

namespace tb::test {
namespace {

// Builds thirteen target types, the first nine flagged true in their third field, and six stock
// rows whose every modifier is 100. It then resets the project set, so each test starts with a
// project chart equal to stock.
class WarheadEditingTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    const char* targets[] = {"LEGS", "WHLS", "HF-TX", "TRAX", "SKI",  "HOVR", "JUMP",
                             "PROP", "VTOL", "SOFT",  "MEDM", "HARD", "BNKR"};
    for (int t = 0; t < kTargetTypeCount; ++t) {
      session_.Master.TargetTypes.push_back({targets[t], "name", t < 9});
    }
    const char* rows[] = {"AT-PR", "AT-TK", "ARTY", "B.BST", "FLAM", "AT-AR"};
    // Warhead rows are indexed from 1 to kWarheadRows; row 0 is left as it was.
    for (int r = 1; r <= kWarheadRows; ++r) {
      WarheadRow& row = session_.StandardSet.Warheads.Rows[r];
      row.ID = rows[r - 1];
      for (int t = 0; t < kTargetTypeCount; ++t) row.Modifiers[t] = 100;
    }
    // This runs after the stock rows are filled, because the project rows follow the stock ones.
    // The later checks that an unedited chart equals stock rely on this order.
    ResetDataSet(session_, session_.ProjectSet);
  }
  WarheadRow& ProjectRow(int row) { return session_.ProjectSet.Warheads.Rows[row]; }
};

// Each cell is a space and then the value right-aligned in three places, and cells are joined by "
// , ". Row IDs are padded to seven characters before "=". So 95 prints as "  95", and a
// seven-letter ID leaves no gap.
TEST_F(WarheadEditingTest, ChartTextKeepsItsColumns) {
  ProjectRow(1).Modifiers = {130, 115, 95, 65, 105, 120, 125, 110, 80, 75, 50, 30, 20};
  ProjectRow(2).Modifiers[0] = 1000;  // only the last three digits fit
  ProjectRow(2).Modifiers[1] = -5;
  ProjectRow(2).Modifiers[2] = 0;
  ProjectRow(3).ID = "LONGROW";  // reaches the "=" column
  const std::string all100 =
      " 100 , 100 , 100 , 100 , 100 , 100 , 100 , 100 , 100 , 100 , 100 , 100 , 100";
  // The leading empty string makes the text start with a line break before Begin Warheads. The
  // rule line is two spaces and then 84 "=" signs.
  const std::string expected = JoinCrLf({
      "",
      "Begin Warheads",
      "  .Types= LEGS, WHLS,HF-TX, TRAX, SKI , HOVR, JUMP, PROP, VTOL, SOFT, MEDM, HARD, BNKR",
      "  " + std::string(84, '='),
      "  .AT-PR  = 130 , 115 ,  95 ,  65 , 105 , 120 , 125 , 110 ,  80 ,  75 ,  50 ,  30 ,  20",
      "  .AT-TK  = 000 ,  -5 ,   0 , 100 , 100 , 100 , 100 , 100 , 100 , 100 , 100 , 100 , 100",
      "  .LONGROW=" + all100,
      "  .B.BST  =" + all100,
      "  .FLAM   =" + all100,
      "  .AT-AR  =" + all100,
      "End Warheads",
  });
  EXPECT_EQ(WarheadChartText(session_, session_.ProjectSet.Warheads), expected);
}

TEST_F(WarheadEditingTest, ChartFileHasTheTextHeaderAndTheProjectExportOnlyTakesAChangedChart) {
  // A return of 0 is the success case. rfind with position 0 checks only that the file starts with
  // the text header, the standard line and the blank lines.
  ASSERT_EQ(WriteWarheadText(session_, In("chart.html").string()), 0);
  const std::string file = ReadFile(In("chart.html"));
  EXPECT_EQ(file.rfind(
                "KVTB 2.5.0.Text\r\n\r\nKVP.Standard=1.11 Update\r\n\r\n\r\nBegin Warheads\r\n", 0),
            0u);
  EXPECT_TRUE(EndsWithNoCase(file, "End Warheads\r\n"));

  // AppendWarheadText adds to the given text, and leaves it unchanged while the project chart
  // equals stock.
  std::string text = "earlier lines\r\n";
  AppendWarheadText(session_, text);
  EXPECT_EQ(text, "earlier lines\r\n");  // the chart equals stock
  // Row 4 is not enabled, yet one value that differs from stock is enough for the chart to be
  // appended.
  ProjectRow(4).Modifiers[12] = 250;
  AppendWarheadText(session_, text);
  EXPECT_NE(text.find("Begin Warheads"), std::string::npos);
}

// 100 is black. Higher values turn red: 129 at 101, 160 at 125 and 255 at 250. Lower values turn
// blue: 129 at 99, 154 at 75, and 255 at 10 and below, including zero and negatives.
TEST_F(WarheadEditingTest, CellTextColourFollowsTheValue) {
  struct Case {
    int Value;
    Rgb Colour;
  };
  for (const Case& c : {Case{100, {0, 0, 0}}, Case{125, {160, 0, 0}}, Case{101, {129, 0, 0}},
                        Case{250, {255, 0, 0}}, Case{75, {0, 0, 154}}, Case{99, {0, 0, 129}},
                        Case{10, {0, 0, 255}}, Case{0, {0, 0, 255}}, Case{-60, {0, 0, 255}}}) {
    EXPECT_EQ(WarheadTextColour(c.Value), c.Colour) << c.Value;
  }
}

// A row that is not enabled draws every cell grey and unmarked, even where its value differs from
// stock. Once the row is enabled, a differing cell gets a yellow background, a mark and dark red
// text. A cell equal to stock stays white, and WarheadEditBackground always matches the cell look.
TEST_F(WarheadEditingTest, CellsOfEnabledRowsShowWhereTheyDifferFromStock) {
  ProjectRow(2).Modifiers[3] = 150;
  WarheadCellLook disabled = WarheadCellLookOf(session_, 2, 3);
  EXPECT_EQ(disabled.Background, (Rgb{224, 224, 224}));
  EXPECT_FALSE(disabled.Marked);
  EXPECT_EQ(WarheadEditBackground(session_, 2, 3), (Rgb{224, 224, 224}));

  ProjectRow(2).Enabled = true;
  const WarheadCellLook changed = WarheadCellLookOf(session_, 2, 3);
  EXPECT_EQ(changed.Background, (Rgb{255, 255, 128}));  // tinted as well as framed
  EXPECT_TRUE(changed.Marked);
  EXPECT_EQ(changed.Text, (Rgb{192, 0, 0}));
  EXPECT_EQ(WarheadEditBackground(session_, 2, 3), (Rgb{255, 255, 128}));
  EXPECT_FALSE(WarheadCellLookOf(session_, 2, 4).Marked);
  EXPECT_EQ(WarheadCellLookOf(session_, 2, 4).Background, (Rgb{255, 255, 255}));
  EXPECT_EQ(WarheadEditBackground(session_, 2, 4), (Rgb{255, 255, 255}));
}

// A negative value is stored as 0 and still counts as an edit. Row 7 and target 13 lie outside the
// chart, so SetWarheadModifier returns false for them.
TEST_F(WarheadEditingTest, EditsStoreWithinRangeAndMarkTheChart) {
  MarkChanged(session_, session_.ProjectSet, 0, -1);
  EXPECT_TRUE(SetWarheadModifier(session_, 3, 12, -20));
  EXPECT_EQ(ProjectRow(3).Modifiers[12], 0);
  EXPECT_TRUE(HasUnsavedChanges(session_.ProjectSet));
  EXPECT_FALSE(SetWarheadModifier(session_, 7, 0, 10));
  EXPECT_FALSE(SetWarheadModifier(session_, 1, 13, 10));

  // ResetWarheadTarget puts one target column back to stock but keeps the row's enabled flag.
  SetWarheadRowEnabled(session_, 3, true);
  ResetWarheadTarget(session_, 12);
  EXPECT_EQ(ProjectRow(3).Modifiers[12], 100);
  EXPECT_TRUE(ProjectRow(3).Enabled);

  ProjectRow(5).Modifiers[0] = 1;
  ResetWarheadRow(session_, 5);
  EXPECT_EQ(ProjectRow(5).Modifiers[0], 100);

  // ResetWarheadChart copies stock back over every row, enabled flags included, and leaves the
  // project marked as having unsaved changes.
  ProjectRow(1).Modifiers[0] = 7;
  MarkChanged(session_, session_.ProjectSet, 0, -1);
  ResetWarheadChart(session_);
  EXPECT_EQ(ProjectRow(1).Modifiers[0], 100);
  EXPECT_FALSE(ProjectRow(3).Enabled);  // the stock rows are never enabled
  EXPECT_TRUE(HasUnsavedChanges(session_.ProjectSet));
}

// Only enabled rows are saved: a row that is no longer enabled holds the stock values again,
// so the grid, the compile and the saved file all agree.
TEST_F(WarheadEditingTest, UntickingARowPutsTheStockValuesBack) {
  // The 99 stored while the row was enabled does not survive unticking, and the cell loses its
  // mark.
  SetWarheadRowEnabled(session_, 4, true);
  ASSERT_TRUE(SetWarheadModifier(session_, 4, 12, 99));
  EXPECT_EQ(ProjectRow(4).Modifiers[12], 99);
  SetWarheadRowEnabled(session_, 4, false);
  EXPECT_EQ(ProjectRow(4), session_.StandardSet.Warheads.Rows[4]);
  EXPECT_FALSE(ProjectRow(4).Enabled);
  EXPECT_TRUE(WarheadCellLookOf(session_, 4, 12).Marked == false);
}

// Project weapons replace stock ones of the same ID. A (0), B now 2, C (1) and New (2) make four
// weapons, so warheads 0, 1 and 2 get shares of 1/4, 1/4 and 2/4.
TEST_F(WarheadEditingTest, WarheadSharesCountProjectWeaponsOverStock) {
  auto weapon = [](std::string id, int warhead) {
    WeaponData w;
    w.ID = std::move(id);
    w.Warhead = static_cast<std::int16_t>(warhead);
    return w;
  };
  auto& stock = session_.StandardSet.Weapons.Items;
  stock = {weapon("ZNULLWEAPON", 5), weapon("A", 0), weapon("B", 0), weapon("C", 1)};
  auto& project = session_.ProjectSet.Weapons.Items;
  project = {WeaponData{}, weapon("B", 2), weapon("New", 2)};  // B overrides the stock B
  const auto shares = WarheadShares(session_);
  EXPECT_DOUBLE_EQ(shares[0], 0.25);
  EXPECT_DOUBLE_EQ(shares[1], 0.25);
  EXPECT_DOUBLE_EQ(shares[2], 0.5);
  EXPECT_DOUBLE_EQ(shares[5], 0.0);  // the null weapon does not count
  // FormatShare prints the fraction as a percentage with two decimals.
  EXPECT_EQ(FormatShare(shares[2]), "50.00%");
  EXPECT_EQ(FormatShare(1.0 / 3), "33.33%");

  // With only the leading null records there is nothing to count, and the shares come out as zero.
  stock = {WeaponData{}};
  project = {WeaponData{}};
  EXPECT_EQ(FormatShare(WarheadShares(session_)[0]), "0.00%");
  EXPECT_EQ(FormatShare(TargetShares(session_)[0]), "0.00%");
}

// Templates are shared per propulsion type over all four templates; D is in the total but in no
// column. Structures are shared over the three that count, with strength s going to target column
// 9 + s. So strength 1 lands in column 10 and strength 3 in column 12.
TEST_F(WarheadEditingTest, TargetSharesCountTemplatesByPropulsionTypeAndStructuresByStrength) {
  auto propulsion = [](std::string id, int type) {
    PropulsionData p;
    p.ID = std::move(id);
    p.Type = static_cast<std::int16_t>(type);
    return p;
  };
  auto unit = [](std::string id, std::string prop) {
    UnitTemplateData t;
    t.ID = std::move(id);
    t.Prop = std::move(prop);
    return t;
  };
  auto structure = [](std::string id, int strength) {
    StructureData s;
    s.ID = std::move(id);
    s.Strength = static_cast<std::int16_t>(strength);
    return s;
  };
  session_.StandardSet.Propulsion.Items = {propulsion("ZNULLPROP", 0), propulsion("Wheels", 1),
                                           propulsion("Tracks", 3)};
  // The project's Tracks are hover: its record wins over the stock one.
  session_.ProjectSet.Propulsion.Items = {PropulsionData{}, propulsion("Tracks", 5)};
  session_.StandardSet.Templates.Items = {UnitTemplateData{}, unit("A", "Wheels"),
                                          unit("B", "Wheels"), unit("C", "Tracks")};
  // B's project record moves it from Wheels to Tracks, and D names a propulsion found in neither
  // list.
  session_.ProjectSet.Templates.Items = {UnitTemplateData{}, unit("B", "Tracks"),
                                         unit("D", "Missing")};
  session_.StandardSet.Structures.Items = {structure("Demolish", 0), structure("Wall", 3),
                                           structure("Hut", 0), structure("Tower", 2)};
  // The project Hut replaces the stock Hut of strength 0. Demolish, the first stock record, is not
  // counted.
  session_.ProjectSet.Structures.Items = {StructureData{}, structure("Hut", 1)};

  const auto shares = TargetShares(session_);
  // Four templates: A wheeled, B and C hover (Tracks), D with a propulsion nobody has.
  EXPECT_DOUBLE_EQ(shares[1], 0.25);
  EXPECT_DOUBLE_EQ(shares[3], 0.0);
  EXPECT_DOUBLE_EQ(shares[5], 0.5);
  // Three structures: a bunker, a medium (the project's Hut) and a hard one.
  EXPECT_DOUBLE_EQ(shares[9], 0.0);
  EXPECT_DOUBLE_EQ(shares[10], 1.0 / 3);
  EXPECT_DOUBLE_EQ(shares[11], 1.0 / 3);
  EXPECT_DOUBLE_EQ(shares[12], 1.0 / 3);
  EXPECT_EQ(FormatShare(shares[5]), "50.00%");
}

}  // namespace
}  // namespace tb::test
