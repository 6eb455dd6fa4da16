#pragma once

// What the design editor works out from a chassis or a propulsion system, as plain functions:
// the speed-weight ratio and the upgraded values, holding the ratio while the weight changes,
// the load and speed ratings, the durability against the warheads, and the speed table.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "vehicles/chassis_data.h"
#include "vehicles/chassis_upgrades.h"
#include "vehicles/propulsion_data.h"
#include "vehicles/terrain_table.h"

namespace tb {

struct Session;
struct WarheadChart;

// Engine output x 100 / weight (engine output x 100 when the weight is 0 or less), in single
// precision as the editor always showed it.
float SpeedWeightRatio(std::int32_t engineOutput, std::int32_t weight);
// "<ratio> -> <ratio x (1 + engine upgrade / 100)>", each "###,##0".
std::string SpeedWeightText(const ChassisData& chassis, double enginePercent);
// A value with an upgrade percentage, to the nearest whole number (halves to even), grouped
// in thousands ("##,##0").
std::string UpgradedValueText(long long base, double percent);

// The weight a typed weight is stored as: 0 becomes 1.
std::int32_t StoredWeight(std::int32_t typed);

// Holding the speed-weight ratio ("Lock"): the engine output for a new weight, ten times the
// nearest whole number (halves to even) of engine x new weight / old weight / 10. Nothing when
// it cannot be held (old weight 0, or the result does not fit).
std::optional<std::int32_t> LockedEngineOutput(std::int32_t engineOutput, std::int32_t oldWeight,
                                               std::int32_t newWeight);

// "Load Rating:": the type's power ratio, "##0%". "Speed Rating:": power ratio / (100 + weight
// percent), "##0.0%"; "--" when that divides by zero.
std::string LoadRatingText(const TerrainTable& table, int type);
std::string SpeedRatingText(const TerrainTable& table, int type, std::int32_t weightPercent);

// The propulsion editor's notes for a type (Hover, VTOL), lines separated by CR LF; empty for
// the others.
std::string PropulsionNotes(int type);

// The weapons by warhead (rows 1 to 6 of the chart, element 0 is row 1) and all weapons,
// counting the project's and the stock ones the project does not override.
struct WarheadUse {
  std::array<long long, 6> ByWarhead{};
  long long All = 0;
};
WarheadUse CountWarheadUse(const Session& session);

// A durability figure: a whole percentage, or nothing when the warheads' sum is 0.
struct DurabilityFigure {
  std::optional<long long> Percent;
  // "+12%" / "-5%" (red when negative), "--" without a value.
  std::string Text() const;
  bool Negative() const { return Percent && *Percent < 0; }
};
// "Avg. Durability:" = (100 + durability) x 600 / (M1 + ... + M6) - 100 and "Overall
// Durability:" = (100 + durability) x 100 x N / (M1 n1 + ... + M6 n6) - 100, with Mi the
// chart's modifier of warhead i for the propulsion type, ni the weapons of warhead i and N all
// weapons.
DurabilityFigure AverageDurability(const WarheadChart& chart, int type, std::int32_t durability);
DurabilityFigure OverallDurability(const WarheadChart& chart, int type, std::int32_t durability,
                                   const WarheadUse& use);

// The speed table's comparison: cap, power ratio, weight percent and VTOL of a propulsion, or
// of "Chassis only (no propulsion)" (cap 1000, power ratio 100, no weight, not VTOL).
struct SpeedComparison {
  std::int32_t Cap = 1000;
  int PowerRatio = 100;
  std::int32_t Weight = 0;
  bool Vtol = false;
};
SpeedComparison ComparisonOf(const PropulsionData& propulsion, const TerrainTable& table);

// Speed of a chassis carrying `extraWeight`: power ratio x f x engine / (weight x (1 + weight
// percent / 100) + extra), f 0.25 for a Heavy and 0.75 for a Medium chassis on VTOL, else 1;
// at most the cap (also when nothing is left to divide by).
double SpeedWithLoad(const ChassisData& chassis, const SpeedComparison& comparison,
                     double extraWeight);

// The points of one chassis' curve: extra weight from 0 to 10,000 in steps of 10,000 / the
// chart's width in pixels (at least 1), with the speed at each.
struct SpeedPoint {
  double ExtraWeight = 0;
  double Speed = 0;
};
inline constexpr double kSpeedTableMostExtraWeight = 10000;
std::vector<SpeedPoint> SpeedCurve(const ChassisData& chassis, const SpeedComparison& comparison,
                                   int chartWidth);

// The entries of "Type of Comparison:": "Chassis only (no propulsion)", then the project's
// propulsion systems "(KVP) <Name>", then the stock ones it does not override "(<standard ID>)
// <Name>".
struct SpeedTableChoice {
  std::string Text;
  std::string Key;  // "" for chassis only, "KVP" + ID or "STD" + ID
  int Type = -1;    // propulsion type, -1 for chassis only
  SpeedComparison Comparison;
};
std::vector<SpeedTableChoice> SpeedTableChoices(const Session& session);

}  // namespace tb
