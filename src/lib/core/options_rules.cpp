/*
 * Turns the options dialog's edits into Settings changes and builds the texts of its Versions
 * page. AutoSave is kept in seconds and shown in minutes. The project information lists only the
 * record versions the project file carried.
 */
#include "core/options_rules.h"

#include "core/file_io.h"
#include "core/numbers.h"
#include "core/text.h"
#include "data/data_set.h"
#include "data/project_file.h"
#include "turrets/warhead_records.h"
#include "turrets/weapon_records.h"
#include "vehicles/chassis_records.h"
#include "vehicles/propulsion_records.h"
#include "vehicles/terrain_records.h"

namespace tb {

namespace {

constexpr float kTickedAutoSave = 5 * 60;  // a box ticked anew starts with five minutes

}  // namespace

// 600 s gives 1000 hundredths of a minute and "10"; 100 s gives 166.67, rounded to 167, and
// "1.67".
std::string AutoSaveMinutesText(const Settings& settings) {
  // Delays that are not whole minutes show two decimals at most.
  return FormatNumber(static_cast<double>(RoundHalfEven(settings.AutoSave / 60.0 * 100)) / 100);
}

std::string SetAutoSaveTicked(Settings& settings, bool ticked) {
  if (!ticked) {
    settings.AutoSave = 0;
  } else if (settings.AutoSave == 0) {
    // Only a zero delay gets the default; ticking keeps a delay that is already set.
    settings.AutoSave = kTickedAutoSave;
  }
  return AutoSaveMinutesText(settings);
}

void SetAutoSaveMinutes(Settings& settings, std::string_view text) {
  const auto minutes = ParseNumber(text);
  if (!minutes || *minutes < 0 || *minutes > 1e6) return;
  // Minutes become whole seconds: 1.5 gives 90, and 0.01 gives 0.6, rounded to 1.
  settings.AutoSave = static_cast<float>(RoundHalfEven(*minutes * 60));
}

void SetRecentFileCount(Settings& settings, std::string_view text) {
  const std::string digit = Trim(text);
  // Only a single digit counts, so "12" or an empty box leaves the count unchanged.
  if (digit.size() != 1 || digit[0] < '0' || digit[0] > '9') return;
  settings.MaxFiles = static_cast<std::int16_t>(digit[0] - '0');
}

std::string ToolFolderOf(std::string_view chosenPath) {
  const std::string name = FileNamePart(chosenPath);
  // Cuts the file name off and keeps everything before it: "C:\Tools\x.exe" gives "C:\Tools\", and
  // a bare name gives the empty text.
  return std::string(chosenPath.substr(0, chosenPath.size() - name.size()));
}

std::string ProjectInformation(const DataSet& project) {
  if (project.FormatVersion == 0) return {};
  const std::string crlf(kCrLf);
  std::string text = FileNamePart(project.FileName) + crlf;
  if (!project.CreatorVersion.empty())
    text += "Created using KVTB v" + project.CreatorVersion + crlf;
  text += "KVP Version " + FormatInt(project.FormatVersion) + ", Binary" + crlf;
  // The record versions the file carried, one line for each kind it held.
  const struct {
    const char* Caption;
    int Version;
  } stamps[] = {
      {"  Weapons data:  v", project.Weapons.Version},
      {"  Warheads data:  v", project.WarheadsVersion},
      {"  Chassis data:  v", project.Chassis.Version},
  };
  for (const auto& stamp : stamps) {
    if (stamp.Version > 0) text += stamp.Caption + FormatInt(stamp.Version) + crlf;
  }
  if (project.Propulsion.Version > 0) {
    // The propulsion line also carries the graphics version, for example "  Propulsion data:  v3,
    // v2".
    text += "  Propulsion data:  v" + FormatInt(project.Propulsion.Version) + ", v" +
            FormatInt(project.PropulsionGfxVersion) + crlf;
  }
  if (project.TerrainVersion > 0) {
    text += "  Terrain data:  v" + FormatInt(project.TerrainVersion) + crlf;
  }
  return text;
}

std::string DottedVersion(int version) {
  const std::string digits = FormatPadded(version, 3);
  std::string text = "v";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0) text += '.';
    text += digits[i];
  }
  return text;
}

std::vector<WrittenVersion> WrittenVersions() {
  // The plaintext and structures versions are fixed numbers here; the rest come from the named
  // record-version constants.
  return {
      {"Plaintext Data version:", 250},
      {"Binary Data version:", kSavedFormatVersion},
      {"Weapons data:", kWeaponRecordVersion},
      {"Structures data:", 266},
      {"Chassis data:", kChassisRecordVersion},
      {"Warheads data:", kWarheadRecordVersion},
      {"Propulsions data:", kPropulsionRecordVersion},
      {"Terrain data:", kTerrainRecordVersion},
  };
}

}  // namespace tb
