#pragma once

// The user's options and the recent-file list, kept in "user.cfg" in the program folder.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

class UserInteraction;

inline constexpr std::string_view kSettingsFileName = "user.cfg";
inline constexpr std::size_t kRecentFilesKept = 8;

struct Settings {
  std::string GamePath;
  std::string ArchiveExplorerPath;
  std::string ModelSlicerPath;
  float AutoSave = 300;  // seconds after the last change; 0 switches auto-save off
  std::int16_t MaxFiles = 9;
  bool Advanced = false;
  bool ShowNull = false;
  bool KeepLog = false;
};

using RecentFileList = std::vector<std::string>;  // full paths, most recent first

Settings DefaultSettings();

// Reads "user.cfg" from the folder (also filling the recent-file list). A missing file shows
// the one-time warning and is written with the defaults; an unrecognised one is replaced by
// the defaults without a word.
Settings ReadSettings(const std::filesystem::path& folder, UserInteraction& ui,
                      RecentFileList& recent, bool debugMode);

// Writes the file from the given settings and recent files. Returns 0 or an error code.
int WriteSettings(const std::filesystem::path& folder, const Settings& settings,
                  const RecentFileList& recent, bool debugMode);

// Puts a path at the top of the list (no duplicates, letter case ignored), keeping 8.
void AddRecentFile(RecentFileList& recent, std::string_view path);

}  // namespace tb
