/*
 * Goes once through the compile set's weapons from element 1 on, adding warnings and errors to the
 * report. CheckSalvo may rewrite a weapon in place, and the corrected flag gathers whether any was
 * rewritten. The weapon merge is forgotten only in that case.
 */
#include "compiler/weapon_checks.h"

#include <algorithm>

#include "compiler/compile_report.h"
#include "compiler/merge.h"
#include "compiler/message_catalogue.h"
#include "core/session.h"

namespace tb {

namespace {

// Flight paths 1 and 3 count as indirect; every other value, negatives included, does not.
bool IsIndirect(int flightPath) {
  return flightPath == 1 || flightPath == 3;
}

// Returns true when the weapon was corrected.
bool CheckSalvo(WeaponData& w, CompileReport& report) {
  // A salvo of one keeps the longer reload as its shot reload: shot 40 and salvo 100 give shot
  // 100.
  if (w.SalvoFire == 1) {
    AddWarning(report, MakeMessage(kMsgSalvoFire, w.Name, {}, 1));
    w.SalvoFire = 0;
    w.ShotReload = std::max(w.ShotReload, w.SalvoReload);
    w.SalvoReload = 0;
    return true;
  }
  // A larger salvo whose shot reload is not shorter than its salvo reload is folded into
  // VTOLSalvoes, so VTOLSalvoes 2 with SalvoFire 3 becomes 6, and VTOLSalvoes 0 stays 0.
  if (w.SalvoFire > 1 && w.ShotReload >= w.SalvoReload) {
    AddWarning(report, MakeMessage(kMsgSalvoFire, w.Name, {}, w.SalvoFire));
    // The whole payload stays, within what the field holds.
    const int payload = std::clamp(w.VTOLSalvoes * w.SalvoFire, -32768, 32767);
    w.VTOLSalvoes = static_cast<std::int16_t>(payload);
    w.SalvoFire = 0;
    w.SalvoReload = 0;
    return true;
  }
  return false;
}

}  // namespace

void CheckCompileWeapons(Session& session, CompileReport& report) {
  auto& weapons = session.CompileSet.Weapons.Items;
  AddTotalNote(report, CountOf(session.CompileSet, ComponentKind::Weapon),
               CountOf(session.ProjectSet, ComponentKind::Weapon), "total weapons");
  bool corrected = false;
  for (std::size_t i = 1; i < weapons.size(); ++i) {
    WeaponData& w = weapons[i];
    if (w.VTOLSalvoes == 0 && w.DesignWindow && w.MuzzleGFX == "0") {
      AddWarning(report, MakeMessage(kMsgMissingWeaponGfx, w.Name));
    }
    if (w.VTOLSalvoes > 0 && IsIndirect(w.FlightPath)) {
      AddError(report, MakeMessage(kMsgFlightPath, w.Name, {}, w.FlightPath));
    }
    // CheckSalvo comes before the OR so that it still runs for every weapon after an earlier one
    // was corrected; the reverse order would short-circuit.
    corrected = CheckSalvo(w, report) || corrected;
  }
  // The next merge must restore the project's values rather than keep the corrected ones.
  if (corrected) ForgetMerge(session.CompileSet, ComponentKind::Weapon);
}

}  // namespace tb
