/*
 * Finds the highest upgrade values that research functions give to a weapon type or a durability
 * group. UpgradeFunctionsOf copies the project's and the standard's functions from index 1 on.
 * ForEachCountedFunction visits each project function not marked Ignore, and each standard
 * function whose ID the project does not also have. A project function therefore hides the
 * standard one with its ID even when it is ignored. The finders keep the maximum of one parameter
 * over the matching functions, starting from 0, so nothing found gives 0.
 */
#include "turrets/weapon_upgrades.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

#include "core/numbers.h"
#include "core/session.h"
#include "data/data_set.h"
#include "research/function_data.h"

namespace tb {

namespace {

bool ParamSet(const UpgradeFunction& function, std::size_t n) {
  return UpgradeParam(function, n) != 0;
}

}  // namespace

double UpgradeParam(const UpgradeFunction& function, std::size_t n) {
  // Parameters are numbered from 1; a missing or unparsable one reads as 0.
  if (n < 1 || n > function.Params.size()) return 0;
  return ParseNumber(function.Params[n - 1]).value_or(0);
}

void ForEachCountedFunction(const UpgradeFunctionSets& functions,
                            const std::function<void(const UpgradeFunction&)>& visit) {
  // Ignored project functions still record their IDs, so they still hide stock functions with the
  // same ID.
  std::unordered_set<std::string> projectIds;
  for (const UpgradeFunction& function : functions.Project) {
    projectIds.insert(function.ID);
    if (!function.Ignore) visit(function);
  }
  for (const UpgradeFunction& function : functions.Stock) {
    if (!projectIds.contains(function.ID)) visit(function);
  }
}

WeaponUpgrades FindWeaponUpgrades(const UpgradeFunctionSets& functions, int weaponType) {
  WeaponUpgrades found;
  ForEachCountedFunction(functions, [&](const UpgradeFunction& function) {
    if (function.Type != kWeaponUpgradeFunction) return;
    // Parameter 1 must equal the weapon type. Parameters 2 to 5 are the rate of fire, short
    // accuracy, long accuracy and damage, each kept at its maximum separately.
    if (UpgradeParam(function, 1) != weaponType) return;
    found.RateOfFire = std::max(found.RateOfFire, UpgradeParam(function, 2));
    found.ShortAccuracy = std::max(found.ShortAccuracy, UpgradeParam(function, 3));
    found.LongAccuracy = std::max(found.LongAccuracy, UpgradeParam(function, 4));
    found.Damage = std::max(found.Damage, UpgradeParam(function, 5));
  });
  return found;
}

double FindDurabilityUpgrade(const UpgradeFunctionSets& functions, DurabilityGroup group) {
  double found = 0;
  ForEachCountedFunction(functions, [&](const UpgradeFunction& function) {
    switch (group) {
      case DurabilityGroup::Tank:
        // Tank counts body functions whose first parameter is nonzero, and Cyborg those whose
        // second is; both take parameter 4.
        if (function.Type == kBodyUpgradeFunction && ParamSet(function, 1)) {
          found = std::max(found, UpgradeParam(function, 4));
        }
        break;
      case DurabilityGroup::Cyborg:
        if (function.Type == kBodyUpgradeFunction && ParamSet(function, 2)) {
          found = std::max(found, UpgradeParam(function, 4));
        }
        break;
      case DurabilityGroup::BaseStructure:
        // Structures and defenses each take parameter 2 of their own function type.
        if (function.Type == kStructureUpgradeFunction)
          found = std::max(found, UpgradeParam(function, 2));
        break;
      case DurabilityGroup::Defense:
        if (function.Type == kDefenseUpgradeFunction)
          found = std::max(found, UpgradeParam(function, 2));
        break;
    }
  });
  return found;
}

UpgradeFunctionSets UpgradeFunctionsOf(const Session& session) {
  UpgradeFunctionSets sets;
  auto take = [](const auto& items, std::vector<UpgradeFunction>& into) {
    for (std::size_t i = 1; i < items.size(); ++i) {
      into.push_back({items[i].ID, items[i].Type, items[i].Ignore, items[i].Params});
    }
  };
  take(session.ProjectSet.Functions.Items, sets.Project);
  take(session.StandardSet.Functions.Items, sets.Stock);
  return sets;
}

WeaponUpgrades WeaponUpgradesFor(const Session& session, int weaponType) {
  return FindWeaponUpgrades(UpgradeFunctionsOf(session), weaponType);
}

double DurabilityUpgradeFor(const Session& session, DurabilityGroup group) {
  return FindDurabilityUpgrade(UpgradeFunctionsOf(session), group);
}

}  // namespace tb
