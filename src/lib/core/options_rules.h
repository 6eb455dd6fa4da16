#pragma once

// The rules of the options dialog, which edits a copy of the settings: the auto-save and
// recent-file boxes, the tool folders, and the texts of its "Versions" page.

#include <string>
#include <string_view>
#include <vector>

#include "core/settings.h"

namespace tb {

struct DataSet;

// The auto-save box: the stored delay in minutes ("10" for 600 s), "0" when auto-save is off.
std::string AutoSaveMinutesText(const Settings& settings);
// The "Save data to disk every" box ticked or unticked by the user. Ticking a box that was not
// ticked starts with 5 minutes; unticking switches auto-save off. Returns the minutes text.
std::string SetAutoSaveTicked(Settings& settings, bool ticked);
// Minutes typed into the enabled box (ignored unless a number of at least 0).
void SetAutoSaveMinutes(Settings& settings, std::string_view text);
// The recent-file count typed into its one-digit box (ignored unless a digit).
void SetRecentFileCount(Settings& settings, std::string_view text);

// "Browse..." chose a tool's executable: the folder that holds it, with its trailing separator.
std::string ToolFolderOf(std::string_view chosenPath);

// The "Project Information:" lines (each ending in CR LF); empty when the project has never
// been saved or loaded from a project file.
std::string ProjectInformation(const DataSet& project);
inline constexpr std::string_view kProjectNotSaved =
    "The current KVTB project data has not been saved to disk.";

// A record version as the "Versions" page shows it: 265 is "v2.6.5".
std::string DottedVersion(int version);

// The versions this program writes, with their captions, in the order the page lists them.
struct WrittenVersion {
  std::string Caption;
  int Version = 0;
};
std::vector<WrittenVersion> WrittenVersions();

}  // namespace tb
