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
    if (const int error = ReadStatsRecords(
            session, weaponBytes, intoStandard, weapons,
            [&](WeaponData& weapon, const std::string& line) {
              return ParseWeaponRow(session, weapon, line, false);
            },
            IsNullWeapon)) {
      return error;
    }
    ReadSoundLines(soundBytes, weapons);
    if (nameBytes) {
      AssignGameNames(session, std::move(*nameBytes), weapons,
                      "Internal Error: Unable to locate name for ");
    }
    if (!ImportFits(session, set, ComponentKind::Weapon, static_cast<int>(weapons.size()) - 1,
                    weaponsPath)) {
      return static_cast<int>(kErrSubscriptOutOfRange);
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
