/*
 * Supplies the weapon step of RunStatsImport. Each Weapons.txt line is parsed by ParseWeaponRow
 * without prompts. The weapons read are then ordered by NullFirst, given their sounds by ID from
 * WeaponSounds.txt, and given their names from Names.txt. If ReadStatsLines fails, the step
 * returns result.Error before touching the weapons vector.
 */
#include <vector>

#include "compiler/guarded.h"
#include "core/errors.h"
#include "core/file_io.h"
#include "core/numbers.h"
#include "core/session.h"
#include "data/data_set.h"
#include "data/stats_import.h"
#include "data/stats_import_frame.h"
#include "turrets/weapon_data.h"
#include "turrets/weapon_stats.h"

namespace tb {

namespace {

void ReadSoundLines(const std::string& bytes, std::vector<WeaponData>& weapons) {
  for (const std::string& line : StatsFileLines(bytes)) {
    const std::vector<std::string> values = SplitStatsLine(line);
    // Lines with fewer than three values are skipped; a fourth value, such as the number the
    // compile appends, is ignored.
    if (values.size() < 3) continue;
    const int index = FindRecord(weapons, values[0]);
    if (index < 0) continue;  // a sound for a weapon the table does not have
    weapons[static_cast<std::size_t>(index)].FiringSoundFX = values[1];
    weapons[static_cast<std::size_t>(index)].ExploSoundFX = values[2];
  }
}

}  // namespace

StatsImportResult ImportWeaponStats(Session& session, DataSet& set, SourceFileDialog& dialog) {
  static constexpr StatsImportSpec kSpec{"WeaponStats.ImportWeaponStats[", ComponentKind::Weapon,
                                         "weapons"};
  // Compared by address, so only the session's own standard set counts as importing into the
  // standard; NullFirst receives this flag.
  const bool intoStandard = &set == &session.StandardSet;
  return RunStatsImport(
      session, set, dialog, kSpec, &DataSet::Weapons, {{"*Weapons.txt"}, {kWeaponSoundsFileName}},
      [&](ImportSources& files, StatsImportResult& result, std::vector<WeaponData>& weapons) {
        std::vector<WeaponData> read;
        if (!ReadStatsLines(session, kWeaponsFileName, files.Text(0), read, result,
                            [&](const StatsColumns& line, WeaponData& weapon) {
                              return ParseWeaponRow(session, weapon, line.Line(), false);
                            })) {
          return result.Error;
        }
        weapons = NullFirst(std::move(read), intoStandard, IsNullWeapon);
        ReadSoundLines(files.Text(1), weapons);
        AssignImportedNames(session, files, weapons, "Internal Error: Unable to locate name for ");
        return 0;
      });
}

}  // namespace tb
