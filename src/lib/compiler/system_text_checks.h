#pragma once

// The texts of sensor, ECM, repair, construction and commander systems that their game files
// carry (the ID, the models, the reference weapon, the name in Names.txt): what the text's file
// cannot carry is error 70.

#include <vector>

#include "compiler/game_text_checks.h"
#include "data/component_kind.h"

namespace tb {

// Checks the records of `items` from element 1 on that go into the archive; `kindOf` gives a
// record's kind (for the report's line).
template <class Record, class KindOf>
void CheckSystemTexts(CompileReport& report, const std::vector<Record>& items, KindOf kindOf) {
  for (std::size_t i = 1; i < items.size(); ++i) {
    const Record& r = items[i];
    if (r.Ignore || r.ID.empty()) continue;
    const int kind = KindNumber(kindOf(r));
    CheckGameText(report, kind, r.ID, "internal ID", r.ID);
    CheckGameText(report, kind, r.ID, "name", r.Name, GameTextForm::Quoted);
    if constexpr (requires { r.MountGFX; }) {
      CheckGameText(report, kind, r.ID, "mount model", r.MountGFX);
      CheckGameText(report, kind, r.ID, "turret model", r.TurretGFX);
    }
    if constexpr (requires { r.WeaponID; }) {
      CheckGameText(report, kind, r.ID, "reference weapon", r.WeaponID);
    }
  }
}

}  // namespace tb
