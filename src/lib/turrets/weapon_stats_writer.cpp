/*
 * Writes the compile's two weapon files. The old files are deleted first, so a project without
 * weapons ends with neither file. Otherwise the weapons are merged into the compile set and
 * checked. Then every compile-set weapon gets a Weapons.txt line, and every weapon except the null
 * one gets a WeaponSounds.txt line. CurrentOperation is kept naming the current step or weapon, so
 * a failure is reported against it.
 */
#include <string>

#include "compiler/build_folder.h"
#include "compiler/compile_progress.h"
#include "compiler/compile_report.h"
#include "compiler/guarded.h"
#include "compiler/merge.h"
#include "compiler/weapon_checks.h"
#include "core/numbers.h"
#include "core/session.h"
#include "turrets/weapon_stats.h"

namespace tb {

int WriteWeaponStats(Session& session) {
  session.CurrentOperation = "CompileKVA: Weapon Data";
  return Guarded([&] {
    const auto folder = StatsFolder(session);
    if (const int error = DeleteOutputFile(folder, kWeaponsFileName)) return error;
    if (const int error = DeleteOutputFile(folder, kWeaponSoundsFileName)) return error;
    // Weapons are counted in the project set, not the compile set.
    if (CountOf(session.ProjectSet, ComponentKind::Weapon) == 0) return 0;
    if (const int error = MergeKind(session, session.CompileSet, ComponentKind::Weapon)) {
      return error;
    }
    // The corrections the checks make in the compile set are what the game gets; their report
    // was shown before the compile.
    CompileReport corrections;
    CheckCompileWeapons(session, corrections);

    DrawProgress(session, "Compiling weapon data");
    const auto& weapons = session.CompileSet.Weapons.Items;
    std::string table;
    std::string sounds;
    table.reserve(weapons.size() * 320);
    sounds.reserve(weapons.size() * 64);
    for (std::size_t i = 0; i < weapons.size(); ++i) {
      const WeaponData& weapon = weapons[i];
      session.CurrentOperation = "CompileKVA: Weapon (" + weapon.ID + ")";
      if (ProgressDotDue(i)) DrawProgress(session, ".");
      table += WeaponStatsLine(session, weapon);
      table += kCrLf;
      if (IsNullWeapon(weapon)) continue;
      // The number is printed with a blank in its sign position.
      sounds += weapon.ID + "," + weapon.FiringSoundFX + "," + weapon.ExploSoundFX + ", " +
                FormatInt(static_cast<long long>(i) + 100);
      sounds += kCrLf;
    }
    session.CurrentOperation = "CompileKVA: Weapon Data";
    // Both files are written only after the whole loop, so an error inside the loop writes
    // neither.
    if (const int error = WriteOutputFile(folder, kWeaponsFileName, table)) return error;
    if (const int error = WriteOutputFile(folder, kWeaponSoundsFileName, sounds)) return error;
    DrawDone(session);
    return 0;
  });
}

}  // namespace tb
