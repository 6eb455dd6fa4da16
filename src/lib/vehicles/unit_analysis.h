#pragma once

// The figures of the units editor's "Stat Sheet": what a template costs, weighs, how fast it
// goes on each terrain type, how its armour stands against each warhead and how its durability
// is made up — worked out from the chassis, propulsion and turret it is made of (the project's
// record of an ID first, else the standard's), the project's terrain table and warheads chart.

#include <array>
#include <cstdint>
#include <string>

#include "vehicles/chassis_data.h"
#include "vehicles/propulsion_data.h"
#include "vehicles/terrain_table.h"

namespace tb {

struct Session;
struct UnitTemplateData;

struct ReportRgb {
  int Red = 0;
  int Green = 0;
  int Blue = 0;
  bool operator==(const ReportRgb&) const = default;
};

// The report's gradient for a value v against a limit m: c = nearest integer of v / m * 450;
// below 0 red; 0..255 from red to green; 256..511 from green to blue; above pure blue. A limit
// of 0 or less counts every value above 0 as over the top (blue), 0 and below as red.
ReportRgb GradientColour(double value, double limit);

// A number with thousands separators: "#,###,###" (0 gives an empty text) or, with
// `zeroDigit`, "#,###,##0".
std::string GroupedNumber(long long value, bool zeroDigit = false);

// What the turret adds to a unit: a sensor, ECM, construction or repair system, or a weapon its
// own cost, build time, weight and body points; a commander its own cost, build time and weight
// and the body points of its weapon. Nothing for no turret or one that cannot be found.
struct TurretShare {
  long long Cost = 0;
  long long BuildTime = 0;
  long long Weight = 0;
  long long BodyPts = 0;
  bool operator==(const TurretShare&) const = default;
};
TurretShare TurretShareOf(const Session& session, const UnitTemplateData& t);

// One row of the terrain speed table (terrain types 1 to 12).
struct TerrainSpeed {
  bool Shown = false;   // water only for hover and VTOL, cliffs only for VTOL
  long long Speed = 0;  // the bar's length in speed units
  long long Value = 0;  // the number shown: the speed, at most the speed limit
};

// One row of the defence chart (warheads 1 to 6): the bars' lengths in pixels, kinetic to the
// left and thermal to the right. A modifier of 0 (the warhead does no harm) gives bars that run
// to the picture's edges (kEndlessBar).
inline constexpr long long kEndlessBar = 100000;
struct DefenseBar {
  std::int16_t Modifier = 0;
  long long Kinetic = 0;
  long long Thermal = 0;
};

// The durability bar of 100 pixels: the three segments' widths and the x positions of the
// chassis, propulsion and turret icons.
struct DurabilityBar {
  double ChassisShare = 0;
  double PropulsionShare = 0;
  double TurretShare = 0;
  int ChassisIcon = 0;
  int PropulsionIcon = 0;
  int TurretIcon = 0;
  bool operator==(const DurabilityBar&) const = default;
};
// The bar for the shares c (chassis), p (propulsion) and t (turret) of the durability.
DurabilityBar DurabilityBarOf(double chassisShare, double propulsionShare, double turretShare);

struct UnitAnalysis {
  bool ChassisFound = false;
  bool PropulsionFound = false;
  bool TurretFound = true;  // false when the template names a turret that cannot be found
  ChassisData Chassis;
  PropulsionData Propulsion;
  TurretShare Turret;
  int StockElement = 0;  // the template's element in the standard, 0 when it is not stock
  std::string BuiltBy;   // "Medium Tank Factory", "Any Cyborg Factory", "- N/A -"
  long long Cost = 0;
  long long BuildTime = 0;
  bool SpeedLimitRaised = false;  // the propulsion's speed limit was below 1 and is taken as 1
  long long MaxSpeed = 1;
  long long Weight = 1;  // at least 1
  long long BalanceWeight = 0;
  double SpeedRatio = 0;  // f x power ratio, in percent
  std::array<TerrainSpeed, kTerrainTypes> Speeds{};
  std::array<DefenseBar, 6> Defense{};
  long long Durability = 0;
  DurabilityBar Bar;
};

// The report's figures for a template. Without its chassis or propulsion only the Found flags
// (and the stock element) are filled.
UnitAnalysis AnalyseUnit(const Session& session, const UnitTemplateData& t);

// "Built by: " text: "- N/A -" for a super-heavy chassis, else the size word ("Any ", "Medium ",
// "Heavy ") and the factory ("Cyborg Factory" for cyborgs and super cyborgs, "VTOL Factory"
// for transports and VTOL propulsion, "Tank Factory" else).
std::string BuiltByText(int templateType, int chassisSize, int propulsionType);

}  // namespace tb
