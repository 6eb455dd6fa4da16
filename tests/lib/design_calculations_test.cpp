// What the design editor works out: speed-weight ratio and upgrades, holding the ratio, the
// ratings, the durability against the warheads and the speed table.

#include "vehicles/design_calculations.h"

#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/session.h"
#include "core/silent_interaction.h"
#include "data/data_set.h"

namespace tb::test {
namespace {

// Builds a chassis with only engine output, weight and size set; size is narrowed to the 16-bit
// field.
ChassisData Chassis(std::int32_t engine, std::int32_t weight, int size = 0) {
  ChassisData c;
  c.EngineOutput = engine;
  c.Weight = weight;
  c.Size = static_cast<std::int16_t>(size);
  return c;
}

TEST(DesignCalculationsTest, HoldingTheSpeedWeightRatio) {
  struct Case {
    std::int32_t Engine, OldWeight, NewWeight;
    std::optional<std::int32_t> Engine2;
  };
  // The engine output is scaled by new weight over old: 3000 × 1500 / 1000 = 4500. The results
  // land on multiples of 100, 3702 giving 3700 and 3 giving 0. An old weight of 0, or a product as
  // large as 2,000,000,000 × 2,000,000,000, gives no value.
  for (const Case& c : {Case{3000, 1000, 1500, 4500}, Case{3000, 1000, 1234, 3700},
                        Case{3000, 1000, 1, 0}, Case{3000, 0, 500, std::nullopt},
                        Case{2000000000, 1, 2000000000, std::nullopt}}) {
    EXPECT_EQ(LockedEngineOutput(c.Engine, c.OldWeight, c.NewWeight), c.Engine2)
        << c.Engine << " " << c.OldWeight << " " << c.NewWeight;
  }
  // A weight of 0 is stored as 1; other weights are kept.
  EXPECT_EQ(StoredWeight(0), 1);
  EXPECT_EQ(StoredWeight(1500), 1500);
}

TEST(DesignCalculationsTest, RatioUpgradesAndRatings) {
  // The ratio is engine × 100 / weight, 3000 × 100 / 1000 = 300, and the upgrade percent raises
  // the right side, so 25 turns 100 into 125. A weight of 0 counts as 1, so 123 gives 12,300.
  EXPECT_EQ(SpeedWeightText(Chassis(3000, 1000), 0), "300 -> 300");
  EXPECT_EQ(SpeedWeightText(Chassis(123, 0), 0), "12,300 -> 12,300");  // weight 0
  EXPECT_EQ(SpeedWeightText(Chassis(1000, 1000), 25), "100 -> 125");
  EXPECT_EQ(UpgradedValueText(123, 0), "123");
  EXPECT_EQ(UpgradedValueText(25, 50), "38");  // 37.5, halves to even
  EXPECT_EQ(UpgradedValueText(21000, 10), "23,100");

  UpgradeFunctionSets functions;
  // The project's Body1 takes the place of the stock Body1, so the tank upgrades read 15, 0, 0, 0
  // rather than 10, 20, 30, 40, while the cyborg ones still come from the stock Body2.
  functions.Stock.push_back({"Body1", 15, false, {"1", "0", "10", "20", "30", "40"}});
  functions.Stock.push_back({"Body2", 15, false, {"0", "1", "5", "50", "5", "5"}});
  functions.Project.push_back({"Body1", 15, false, {"1", "0", "15", "0", "0", "0"}});
  EXPECT_EQ(FindChassisUpgrades(functions, UpgradeClass::Tank), (ChassisUpgrades{15, 0, 0, 0}));
  EXPECT_EQ(FindChassisUpgrades(functions, UpgradeClass::Cyborg), (ChassisUpgrades{5, 50, 5, 5}));

  TerrainTable table;
  table.Rows[3].Cells[0] = 100;
  table.Rows[8].Cells[0] = 200;
  // Both ratings read cell 0 of the propulsion type's row; the speed rating divides it by 100 plus
  // the given modifier: 100 / (100 + 150) gives 40.0%, and a modifier of -100 leaves nothing to
  // divide by, shown as --.
  EXPECT_EQ(LoadRatingText(table, 8), "200%");
  EXPECT_EQ(SpeedRatingText(table, 3, 0), "100.0%");
  EXPECT_EQ(SpeedRatingText(table, 3, 150), "40.0%");
  EXPECT_EQ(SpeedRatingText(table, 3, -100), "--");
  EXPECT_EQ(PropulsionNotes(kHoverType), "Aquatic; can traverse water");
  EXPECT_EQ(PropulsionNotes(3), "");
}

TEST(DesignCalculationsTest, DurabilityAgainstTheWarheads) {
  WarheadChart chart;
  for (int row = 1; row <= kWarheadRows; ++row) chart.Rows[row].Modifiers.fill(100);
  // With every modifier at 100 the figure reflects only the given bonus, so 50 shows +50%.
  EXPECT_EQ(AverageDurability(chart, 3, 0).Text(), "+0%");
  EXPECT_EQ(AverageDurability(chart, 3, 50).Text(), "+50%");
  chart.Rows[2].Modifiers[3] = 400;  // anti-tank against tracks
  // One modifier at 400 among the others at 100 raises the average, so durability falls to -33%
  // and is flagged negative.
  EXPECT_EQ(AverageDurability(chart, 3, 0).Text(), "-33%");
  EXPECT_TRUE(AverageDurability(chart, 3, 0).Negative());

  WarheadUse use;
  use.ByWarhead = {2, 2, 0, 0, 0, 0};
  use.All = 4;
  EXPECT_EQ(OverallDurability(chart, 3, 0, use).Text(), "-60%");  // 400 / (200 + 800) - 100

  // Nothing to divide by: no figure, no failure.
  WarheadChart empty;
  EXPECT_EQ(AverageDurability(empty, 3, 10).Text(), "--");
  // A WarheadUse with no uses leaves nothing to weigh by, so this result is -- as well.
  EXPECT_EQ(OverallDurability(chart, 3, 0, WarheadUse{}).Text(), "--");
}

TEST(DesignCalculationsTest, TheSpeedTable) {
  TerrainTable table;
  table.Rows[3].Cells[0] = 100;
  table.Rows[8].Cells[0] = 100;
  PropulsionData tracks;
  tracks.Type = 3;
  tracks.MaxSpeed = 10000;
  PropulsionData vtol = tracks;
  vtol.Type = kVtolType;
  // A VTOL moves at three quarters of the ground speed on size 1 and a quarter of it on size 2.
  for (int size : {1, 2}) {
    const ChassisData c = Chassis(2000, 1000, size);
    const double ground = SpeedWithLoad(c, ComparisonOf(tracks, table), 0);
    EXPECT_DOUBLE_EQ(SpeedWithLoad(c, ComparisonOf(vtol, table), 0),
                     ground * (size == 2 ? 0.25 : 0.75));
  }
  // Chassis only: power ratio 100, capped at 1000.
  EXPECT_DOUBLE_EQ(SpeedWithLoad(Chassis(3000, 1000), SpeedComparison{}, 0), 300);
  // 30000 × 100 / 100 = 30000, cut to the 1000 cap; a weight of 0 likewise reaches the cap.
  EXPECT_DOUBLE_EQ(SpeedWithLoad(Chassis(30000, 100), SpeedComparison{}, 0), 1000);
  EXPECT_DOUBLE_EQ(SpeedWithLoad(Chassis(1000, 0), SpeedComparison{}, 0), 1000);

  // Each point adds 25 of extra weight: point 40 carries 1000, and 3000 × 100 / (1000 + 1000) =
  // 150.
  const auto curve = SpeedCurve(Chassis(3000, 1000), SpeedComparison{}, 400);
  ASSERT_EQ(curve.size(), 401u);  // a point every 25 of extra weight
  EXPECT_DOUBLE_EQ(curve[40].ExtraWeight, 1000);
  EXPECT_DOUBLE_EQ(curve[40].Speed, 150);
  EXPECT_EQ(SpeedCurve(Chassis(1, 1), SpeedComparison{}, 20000).size(), 10001u);
}

TEST(DesignCalculationsTest, ComparisonsListTheProjectsPropulsionFirst) {
  SilentInteraction ui;
  FixedClock clock;
  Session session(ui, clock);
  session.StandardInfo.StandardID = "1.11";
  PropulsionData stock;
  stock.ID = "Tracks";
  stock.Name = "Tracks";
  PropulsionData other = stock;
  other.ID = "Wheels";
  other.Name = "Wheels";
  session.StandardSet.Propulsion.Items = {PropulsionData{}, stock, other};
  PropulsionData own = stock;
  own.Name = "Better Tracks";
  session.ProjectSet.Propulsion.Items = {PropulsionData{}, own};
  std::vector<std::string> texts;
  // Choices open with the chassis-only entry, then the project's propulsion; a stock entry whose
  // ID the project also holds is left out, so only Wheels follows.
  for (const SpeedTableChoice& choice : SpeedTableChoices(session)) texts.push_back(choice.Text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Chassis only (no propulsion)", "(KVP) Better Tracks",
                                             "(1.11) Wheels"}));
}

}  // namespace
}  // namespace tb::test
