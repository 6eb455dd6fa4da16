#pragma once

// The upgrades research can give a chassis: the largest engine, durability, kinetic and
// thermal armour percentages of the "VehicleBody Upgrade" functions of the project and the
// standard that apply to tanks or to cyborgs (the design editor's "Upgrades" pop-up).

#include "turrets/weapon_upgrades.h"

namespace tb {

struct Session;

// The design editor's choice: 0 tank upgrades, 1 cyborg upgrades.
enum class UpgradeClass { Tank = 0, Cyborg = 1 };

struct ChassisUpgrades {
  double Engine = 0;
  double Durability = 0;
  double Kinetic = 0;
  double Thermal = 0;
  bool operator==(const ChassisUpgrades&) const = default;
};

// Among the body upgrades whose class flag is 1 (P1 tanks, P2 cyborgs): the largest P3 engine,
// P4 durability, P5 kinetic and P6 thermal armour. 0 where none gives one.
ChassisUpgrades FindChassisUpgrades(const UpgradeFunctionSets& functions,
                                    UpgradeClass upgradeClass);
ChassisUpgrades ChassisUpgradesFor(const Session& session, UpgradeClass upgradeClass);

}  // namespace tb
