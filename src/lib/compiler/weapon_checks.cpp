#include "compiler/weapon_checks.h"

#include <algorithm>

#include "compiler/merge.h"
#include "core/numbers.h"
#include "core/session.h"

namespace tb {

namespace {

CompileFinding WeaponFinding(FindingLevel level, int code, const WeaponData& weapon,
                             std::int32_t flags1 = 0) {
  CompileFinding finding;
  finding.Level = level;
  finding.Code = code;
  finding.Item1 = weapon.Name;
  finding.Flags1 = flags1;
  return finding;
}

}  // namespace

CompileFindings CheckCompileWeapons(Session& session) {
  CompileFindings findings;
  auto& weapons = session.CompileSet.Weapons.Items;
  const int custom = CountOf(session.ProjectSet, ComponentKind::Weapon);
  if (custom > 0) {
    findings.push_back(NoteFinding(FormatInt(CountOf(session.CompileSet, ComponentKind::Weapon)) +
                                   " total weapons (" + FormatInt(custom) + " custom)"));
  }
  bool corrected = false;
  for (std::size_t i = 1; i < weapons.size(); ++i) {
    WeaponData& w = weapons[i];
    if (w.VTOLSalvoes == 0 && w.DesignWindow && w.MuzzleGFX == "0") {
      findings.push_back(WeaponFinding(FindingLevel::Warning, 35, w));
    }
    if (w.VTOLSalvoes > 0 && (w.FlightPath == 1 || w.FlightPath == 3)) {
      findings.push_back(WeaponFinding(FindingLevel::Error, 25, w, w.FlightPath));
    }
    if (w.SalvoFire == 1) {
      findings.push_back(WeaponFinding(FindingLevel::Warning, 24, w, 1));
      w.SalvoFire = 0;
      w.ShotReload = std::max(w.ShotReload, w.SalvoReload);
      w.SalvoReload = 0;
      corrected = true;
    } else if (w.SalvoFire > 1 && w.ShotReload >= w.SalvoReload) {
      findings.push_back(WeaponFinding(FindingLevel::Warning, 24, w, w.SalvoFire));
      // The whole payload stays, within what the field holds.
      const int payload = std::min(32767, w.VTOLSalvoes * w.SalvoFire);
      w.VTOLSalvoes = static_cast<std::int16_t>(std::max(-32768, payload));
      w.SalvoFire = 0;
      w.SalvoReload = 0;
      corrected = true;
    }
  }
  // The next merge must restore the project's values rather than keep the corrected ones.
  if (corrected) ForgetMerge(session.CompileSet, ComponentKind::Weapon);
  return findings;
}

}  // namespace tb
