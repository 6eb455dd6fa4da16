#include <vector>

#include "compiler/guarded.h"
#include "core/errors.h"
#include "core/file_io.h"
#include "core/numbers.h"
#include "core/session.h"
#include "data/data_set.h"
#include "data/stats_import.h"
#include "turrets/weapon_data.h"
#include "turrets/weapon_stats.h"

namespace tb {

namespace {

// Reads the lines of the weapons file into a fresh array. 0 or the error of the first line
// that cannot be read.
int ReadWeaponLines(Session& session, const std::string& bytes, bool nullAtZero,
                    std::vector<WeaponData>& weapons) {
  for (const std::string& line : StatsFileLines(bytes)) {
    WeaponData weapon;
    if (const int error = ParseWeaponRow(session, weapon, line, false)) {
      session.WriteLog("{\\cf12 Error} #" + FormatInt(error) + " reading the line of " +
                       SplitStatsLine(line).front() + "; nothing was imported");
      return error;
    }
    if (nullAtZero && IsNullWeapon(weapon)) {
      weapons[0] = std::move(weapon);
    } else {
      weapons.push_back(std::move(weapon));
    }
  }
  return 0;
}

void ReadSoundLines(const std::string& bytes, std::vector<WeaponData>& weapons) {
  for (const std::string& line : StatsFileLines(bytes)) {
    const std::vector<std::string> values = SplitStatsLine(line);
    if (values.size() < 3) continue;
    const int index = FindRecord(weapons, values[0]);
    if (index < 0) continue;  // a sound for a weapon the table does not have
    weapons[static_cast<std::size_t>(index)].FiringSoundFX = values[1];
    weapons[static_cast<std::size_t>(index)].ExploSoundFX = values[2];
  }
}

}  // namespace

StatsImportResult ImportWeaponStats(Session& session, DataSet& set, SourceFileDialog& dialog) {
  StatsImportResult result;
  session.WriteLog("WeaponStats.ImportWeaponStats[");
  const std::string weaponsPath = LocateSourceFile(session, dialog, "*Weapons.txt");
  const std::string soundsPath =
      weaponsPath.empty() ? std::string() : LocateSourceFile(session, dialog, "WeaponSounds.txt");
  if (weaponsPath.empty() || soundsPath.empty()) {
    result.Cancelled = true;
    session.WriteLog("]Cancelled");
    return result;
  }
  const std::string namesPath = LocateSourceFile(session, dialog, "Names.txt");

  result.Error = Guarded([&] {
    std::string weaponBytes;
    std::string soundBytes;
    if (const int error = ReadImportOrTell(session, weaponsPath, weaponBytes)) return error;
    if (const int error = ReadImportOrTell(session, soundsPath, soundBytes)) return error;
    std::optional<std::string> nameBytes;
    if (!namesPath.empty()) {
      nameBytes.emplace();
      if (const int error = ReadImportOrTell(session, namesPath, *nameBytes)) return error;
    }
    const bool intoStandard = &set == &session.StandardSet;
    std::vector<WeaponData> weapons(1);
    if (const int error = ReadWeaponLines(session, weaponBytes, intoStandard, weapons)) {
      return error;
    }
    ReadSoundLines(soundBytes, weapons);
    if (nameBytes) {
      AssignGameNames(session, std::move(*nameBytes), weapons,
                      "Internal Error: Unable to locate name for ");
    }

    set.Weapons.Items = std::move(weapons);
    result.Records = set.Weapons.Last();
    FinishStatsImport(session, set, ComponentKind::Weapon);
    return 0;
  });
  LogImportEnd(session, result, "weapons");
  return result;
}

}  // namespace tb
