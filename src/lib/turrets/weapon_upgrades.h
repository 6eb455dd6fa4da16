#pragma once

// The upgrades research can give a weapon, looked up among the upgrade functions of the project
// and the standard: per weapon type the largest rate-of-fire, accuracy and damage percentages
// of the "Weapon Upgrade" functions, and the largest durability percentage of one group of
// body upgrades. The look-up works on plain function entries (UpgradeFunctionsOf takes them
// from the session's data sets).

#include <functional>
#include <string>
#include <vector>

namespace tb {

struct Session;

// Function types the look-up reads (the game's "WallDefence Upgrade", "Structure Upgrade",
// "VehicleBody Upgrade" and "Weapon Upgrade").
inline constexpr int kDefenseUpgradeFunction = 13;
inline constexpr int kStructureUpgradeFunction = 14;
inline constexpr int kBodyUpgradeFunction = 15;
inline constexpr int kWeaponUpgradeFunction = 20;

// One function as the look-up needs it: its ID, type, whether it is left out of the archive,
// and its parameter texts P1..Pn (Params[0] is P1).
struct UpgradeFunction {
  std::string ID;
  int Type = 0;
  bool Ignore = false;
  std::vector<std::string> Params;
};

// Where the functions come from: the project's, searched first, then the standard's.
struct UpgradeFunctionSets {
  std::vector<UpgradeFunction> Project;
  std::vector<UpgradeFunction> Stock;
};

// Percentages, 0 when nothing upgrades the value.
struct WeaponUpgrades {
  double RateOfFire = 0;
  double ShortAccuracy = 0;
  double LongAccuracy = 0;
  double Damage = 0;
  bool operator==(const WeaponUpgrades&) const = default;
};

// The durability groups of the "Durability Upgrades" pop-up, in menu order.
enum class DurabilityGroup { Tank = 0, Cyborg = 1, BaseStructure = 2, Defense = 3 };

// Calls `visit` for every function that counts: the project's that are not left out, then the
// stock ones whose ID the project does not hold.
void ForEachCountedFunction(const UpgradeFunctionSets& functions,
                            const std::function<void(const UpgradeFunction&)>& visit);
// Parameter Pn (1-based) of a function as a number; 0 when absent or not a number.
double UpgradeParam(const UpgradeFunction& function, std::size_t n);

// The largest percentages among the weapon-upgrade functions whose P1 is `weaponType` (P2 rate
// of fire, P3 short-range accuracy, P4 long-range accuracy, P5 damage). Project functions
// count unless left out; stock functions count unless the project holds their ID.
WeaponUpgrades FindWeaponUpgrades(const UpgradeFunctionSets& functions, int weaponType);

// The largest body-points percentage of a group: tanks and cyborgs from the body upgrades that
// apply to them (P1 tanks, P2 cyborgs, P4 durability), base structures from the structure
// upgrades (P2), defenses from the defense upgrades (P2).
double FindDurabilityUpgrade(const UpgradeFunctionSets& functions, DurabilityGroup group);

// The upgrade functions of the session's project and standard (from element 1).
UpgradeFunctionSets UpgradeFunctionsOf(const Session& session);

// The two look-ups on the session's data.
WeaponUpgrades WeaponUpgradesFor(const Session& session, int weaponType);
double DurabilityUpgradeFor(const Session& session, DurabilityGroup group);

}  // namespace tb
