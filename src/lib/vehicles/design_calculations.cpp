/*
 * Calculations and display texts for the vehicle design editor: speed/weight ratios, upgraded
 * values, engine output kept in step with weight, terrain ratings, durability against the warhead
 * chart, and speed curves for each propulsion choice. Weapon and propulsion lists merge the same
 * way: project items from element 1, then standard items whose ID the project lacks. Terrain
 * always comes from the project set.
 */
#include "vehicles/design_calculations.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"
#include "data/data_set.h"
#include "turrets/warhead_chart.h"
#include "turrets/weapon_calculations.h"

namespace tb {

namespace {

int PowerRatioOf(const TerrainTable& table, int type) {
  if (type < 0 || type >= kTerrainRows) return 0;
  return table.Rows[static_cast<std::size_t>(type)].PowerRatio();
}

// Only the target type is checked; callers pass chart rows 1..kWarheadRows.
int Modifier(const WarheadChart& chart, int warhead, int type) {
  if (type < 0 || type >= kTargetTypeCount) return 0;
  return chart.Rows[static_cast<std::size_t>(warhead)].Modifiers[static_cast<std::size_t>(type)];
}

}  // namespace

// Engine 500 and weight 2000 give 500*100/2000 = 25; a weight of 0 or less gives the unscaled
// engine*100.
float SpeedWeightRatio(std::int32_t engineOutput, std::int32_t weight) {
  const float engine = static_cast<float>(engineOutput) * 100.0F;
  return weight <= 0 ? engine : engine / static_cast<float>(weight);
}

std::string SpeedWeightText(const ChassisData& chassis, double enginePercent) {
  const float ratio = SpeedWeightRatio(chassis.EngineOutput, chassis.Weight);
  // A ratio of 25 with engine +50% gives 37.5, rounded half-even to 38, so the text is "25 -> 38".
  return FormatGrouped(RoundHalfEven(ratio)) + " -> " +
         FormatGrouped(RoundHalfEven(ratio * (1 + enginePercent / 100)));
}

std::string UpgradedValueText(long long base, double percent) {
  return FormatGrouped(RoundHalfEven(static_cast<double>(base) * (1 + percent / 100)));
}

std::int32_t StoredWeight(std::int32_t typed) {
  return typed == 0 ? 1 : typed;
}

// Keeps engine output in proportion to weight, rounded half-even to a multiple of 10. Engine 1000
// with weight going from 300 to 400 gives 1000*400/300/10 = 333.3, rounded to 333, so 3330. An old
// weight of 0, or a result outside int32, gives no value.
std::optional<std::int32_t> LockedEngineOutput(std::int32_t engineOutput, std::int32_t oldWeight,
                                               std::int32_t newWeight) {
  if (oldWeight == 0) return std::nullopt;
  const double scaled = static_cast<double>(engineOutput) * newWeight / oldWeight / 10;
  const double engine = 10.0 * static_cast<double>(RoundHalfEven(scaled));
  if (!std::isfinite(engine) || engine > std::numeric_limits<std::int32_t>::max() ||
      engine < std::numeric_limits<std::int32_t>::min()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(engine);
}

std::string LoadRatingText(const TerrainTable& table, int type) {
  return FormatInt(PowerRatioOf(table, type)) + "%";
}

// Power ratio 150 with weight +50 gives 150/150*100 = "100.0%"; a weight percent of -100 gives
// "--" rather than dividing by zero.
std::string SpeedRatingText(const TerrainTable& table, int type, std::int32_t weightPercent) {
  const double divisor = 100.0 + weightPercent;
  if (divisor == 0) return "--";
  return FormatFixed(PowerRatioOf(table, type) / divisor * 100, 1) + "%";
}

std::string PropulsionNotes(int type) {
  if (type == kHoverType) return "Aquatic; can traverse water";
  if (type == kVtolType) {
    return "Speed varies with type of chassis:" + std::string(kCrLf) + "Light -- 100%" +
           std::string(kCrLf) + "Medium -- 75%" + std::string(kCrLf) + "Heavy -- 25%";
  }
  return {};
}

// All counts every weapon, including those whose warhead is outside the chart, which ByWarhead
// skips; standard weapons whose ID the project holds are not counted.
WarheadUse CountWarheadUse(const Session& session) {
  WarheadUse use;
  std::unordered_set<std::string> project;
  auto count = [&](const WeaponData& weapon) {
    ++use.All;
    if (weapon.Warhead >= 0 && weapon.Warhead < kWarheadRows) {
      ++use.ByWarhead[static_cast<std::size_t>(weapon.Warhead)];
    }
  };
  const auto& own = session.ProjectSet.Weapons.Items;
  for (std::size_t i = 1; i < own.size(); ++i) {
    project.insert(own[i].ID);
    count(own[i]);
  }
  const auto& stock = session.StandardSet.Weapons.Items;
  for (std::size_t i = 1; i < stock.size(); ++i) {
    if (!project.contains(stock[i].ID)) count(stock[i]);
  }
  return use;
}

// 12 shows "+12%", 0 "+0%", -8 "-8%", and no value "--".
std::string DurabilityFigure::Text() const {
  if (!Percent) return "--";
  return (*Percent >= 0 ? "+" : "") + FormatInt(*Percent) + "%";
}

// (100 + durability) * 600 / sum - 100: durability 0 with modifiers summing 500 gives +20; a zero
// sum gives no figure.
DurabilityFigure AverageDurability(const WarheadChart& chart, int type, std::int32_t durability) {
  double sum = 0;
  for (int warhead = 1; warhead <= kWarheadRows; ++warhead) sum += Modifier(chart, warhead, type);
  if (sum == 0) return {};
  return {RoundHalfEven((100.0 + durability) * 600 / sum - 100)};
}

// Each row's modifier is weighted by the number of weapons using that warhead (row w uses
// ByWarhead[w-1]). If all n weapons use one warhead of modifier 50, durability 0 gives
// 100*100*n/(50n) - 100 = +100.
DurabilityFigure OverallDurability(const WarheadChart& chart, int type, std::int32_t durability,
                                   const WarheadUse& use) {
  double weighted = 0;
  for (int warhead = 1; warhead <= kWarheadRows; ++warhead) {
    weighted += static_cast<double>(Modifier(chart, warhead, type)) *
                static_cast<double>(use.ByWarhead[static_cast<std::size_t>(warhead - 1)]);
  }
  if (weighted == 0) return {};
  return {
      RoundHalfEven((100.0 + durability) * 100 * static_cast<double>(use.All) / weighted - 100)};
}

SpeedComparison ComparisonOf(const PropulsionData& propulsion, const TerrainTable& table) {
  SpeedComparison comparison;
  comparison.Cap = std::max<std::int32_t>(propulsion.MaxSpeed, 1);  // below 1 counts as 1
  comparison.PowerRatio = PowerRatioOf(table, propulsion.Type);
  comparison.Weight = propulsion.Weight;
  comparison.Vtol = propulsion.Type == kVtolType;
  return comparison;
}

double SpeedWithLoad(const ChassisData& chassis, const SpeedComparison& comparison,
                     double extraWeight) {
  double factor = 1;
  // Only VTOL on Medium or Heavy is slowed; Light and Super Heavy keep factor 1.
  if (comparison.Vtol && chassis.Size == 2) factor = 0.25;
  if (comparison.Vtol && chassis.Size == 1) factor = 0.75;
  // Chassis weight 1000, propulsion weight +50% and 500 extra give a load of 2000; power ratio 100
  // with engine 800 gives 40, then capped at Cap.
  const double load = chassis.Weight * (1 + comparison.Weight / 100.0) + extraWeight;
  if (load <= 0) return comparison.Cap;
  const double speed = comparison.PowerRatio * factor * chassis.EngineOutput / load;
  return std::min<double>(speed, comparison.Cap);
}

std::vector<SpeedPoint> SpeedCurve(const ChassisData& chassis, const SpeedComparison& comparison,
                                   int chartWidth) {
  // The step is at least 1, and a width of 0 counts as 1. The points run from 0 up to
  // kSpeedTableMostExtraWeight inclusive.
  const int step =
      std::max(1, static_cast<int>(kSpeedTableMostExtraWeight) / std::max(1, chartWidth));
  std::vector<SpeedPoint> points;
  points.reserve(
      static_cast<std::size_t>(kSpeedTableMostExtraWeight) / static_cast<std::size_t>(step) + 1);
  for (int extra = 0; extra <= static_cast<int>(kSpeedTableMostExtraWeight); extra += step) {
    points.push_back({static_cast<double>(extra), SpeedWithLoad(chassis, comparison, extra)});
  }
  return points;
}

// The first choice is chassis only, with type -1 and a default comparison. Project propulsion is
// keyed "KVP"+ID, and standard propulsion whose ID the project lacks is keyed "STD"+ID.
std::vector<SpeedTableChoice> SpeedTableChoices(const Session& session) {
  std::vector<SpeedTableChoice> choices;
  choices.push_back({"Chassis only (no propulsion)", "", -1, SpeedComparison{}});
  const TerrainTable& table = session.ProjectSet.Terrain;
  std::unordered_set<std::string> project;
  const auto& own = session.ProjectSet.Propulsion.Items;
  for (std::size_t i = 1; i < own.size(); ++i) {
    project.insert(own[i].ID);
    choices.push_back({ProjectDisplayName(own[i].Name), "KVP" + own[i].ID, own[i].Type,
                       ComparisonOf(own[i], table)});
  }
  const auto& stock = session.StandardSet.Propulsion.Items;
  for (std::size_t i = 1; i < stock.size(); ++i) {
    if (project.contains(stock[i].ID)) continue;
    choices.push_back({StockDisplayName(session, stock[i].Name), "STD" + stock[i].ID, stock[i].Type,
                       ComparisonOf(stock[i], table)});
  }
  return choices;
}

}  // namespace tb
