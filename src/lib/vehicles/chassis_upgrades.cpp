/*
 * Scans the counted upgrade functions of the project and standard for body upgrades that apply to
 * the chosen class. For each of engine, durability, kinetic and thermal armour it keeps the
 * largest percentage found.
 */
#include "vehicles/chassis_upgrades.h"

#include <algorithm>

namespace tb {

ChassisUpgrades FindChassisUpgrades(const UpgradeFunctionSets& functions,
                                    UpgradeClass upgradeClass) {
  // Tanks read their class flag from P1 and cyborgs from P2; only a flag of exactly 1 counts.
  const std::size_t flag = upgradeClass == UpgradeClass::Tank ? 1 : 2;
  ChassisUpgrades found;
  ForEachCountedFunction(functions, [&](const UpgradeFunction& function) {
    if (function.Type != kBodyUpgradeFunction || UpgradeParam(function, flag) != 1) return;
    // The maxima start at 0, so a negative percentage never lowers a result; P3 values 10 and -5
    // give 10.
    found.Engine = std::max(found.Engine, UpgradeParam(function, 3));
    found.Durability = std::max(found.Durability, UpgradeParam(function, 4));
    found.Kinetic = std::max(found.Kinetic, UpgradeParam(function, 5));
    found.Thermal = std::max(found.Thermal, UpgradeParam(function, 6));
  });
  return found;
}

ChassisUpgrades ChassisUpgradesFor(const Session& session, UpgradeClass upgradeClass) {
  return FindChassisUpgrades(UpgradeFunctionsOf(session), upgradeClass);
}

}  // namespace tb
