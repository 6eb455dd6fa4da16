/*
 * Reads and writes the settings file in a given folder. ReadSettings starts from the defaults. A
 * missing file gets a one-time notice and a fresh file of defaults, and a wrong header line also
 * gets a file of defaults. Otherwise it walks the sections, taking key=value lines from [Options]
 * and values in fixed positions from [Paths], [Environment] and [Files]. WriteSettings always
 * writes the header, [Options] and key=value lines, so on the next save any positional form is
 * written in that layout.
 */
#include "core/settings.h"

#include <algorithm>
#include <optional>

#include "core/file_io.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/user_interaction.h"
#include "data/dtb_values.h"

namespace tb {

namespace fs = std::filesystem;

namespace {

// At most nine recent files are read, one for each key from File1 to File9.
constexpr std::size_t kMostRecentFilesRead = 9;

// Accepts true or false in any letter case, or any number, where nonzero means true ("0.5" is
// true). Other text gives nothing, and the caller keeps its current value.
std::optional<bool> ParseTruth(std::string_view text) {
  const std::string value = Trim(text);
  if (EqualsNoCase(value, "true")) return true;
  if (EqualsNoCase(value, "false")) return false;
  if (const auto number = ParseNumber(value)) return *number != 0;
  return std::nullopt;
}

// Entries after the ninth are dropped. MaxFiles is raised to at least the count read: as
// WriteSettings orders the lines, MaxFiles=2 followed by File1 to File4 ends with 4.
void AddReadRecentFile(Settings& settings, RecentFileList& recent, const std::string& path) {
  if (recent.size() >= kMostRecentFilesRead) return;
  recent.push_back(path);
  if (settings.MaxFiles < static_cast<std::int16_t>(recent.size())) {
    settings.MaxFiles = static_cast<std::int16_t>(recent.size());
  }
}

// Lines without '=' are ignored. Keys match case-sensitively, and the value is kept untrimmed.
void ReadOptionLine(Settings& settings, RecentFileList& recent, const std::string& line) {
  const auto equals = line.find('=');
  if (equals == std::string::npos) return;
  const std::string key = line.substr(0, equals);
  const std::string value = line.substr(equals + 1);
  if (key == "Kervane") {
    settings.GamePath = value;
  } else if (key == "KVAExplorer") {
    settings.ArchiveExplorerPath = value;
  } else if (key == "KvmSlicer") {
    settings.ModelSlicerPath = value;
  } else if (key == "AutoSave") {
    if (const auto number = ParseNumber(value)) {
      settings.AutoSave = static_cast<float>(RoundHalfEven(*number));
    }
  } else if (key == "KeepLog" || key == "LogFile") {
    if (const auto truth = ParseTruth(value)) settings.KeepLog = *truth;
  } else if (key == "ShowNull") {
    if (const auto truth = ParseTruth(value)) settings.ShowNull = *truth;
  } else if (key == "MaxFiles") {
    // A value out of range or not a number leaves MaxFiles unchanged. 2.5 rounds half-even to 2.
    if (const auto number = ParseNumber(value); number && *number >= 0 && *number <= 32767) {
      settings.MaxFiles = static_cast<std::int16_t>(RoundHalfEven(*number));
    }
  } else if (key >= "File1" && key <= "File9") {
    AddReadRecentFile(settings, recent, value);
  }
}

void WriteDefaults(const fs::path& folder, const RecentFileList& recent, bool debugMode) {
  WriteSettings(folder, DefaultSettings(), recent, debugMode);
}

}  // namespace

Settings DefaultSettings() {
  return Settings{};
}

Settings ReadSettings(const fs::path& folder, UserInteraction& ui, RecentFileList& recent,
                      bool debugMode) {
  Settings settings = DefaultSettings();
  // The list is cleared first, so every early return leaves it empty.
  recent.clear();
  const auto bytes = ReadFileBytes(folder / std::string(kSettingsFileName));
  if (!bytes) {
    ShowInfo(ui,
             "You are entering the new Kervane Tinkerbay!" + std::string(kCrLf) +
                 std::string(kCrLf) +
                 "If an option is highlighted in red text, use it at your own risk.  KVTB and the "
                 "Halvorn Group (aka Ostrel 2) cannot be held responsible if any crashes or "
                 "damages occur from the use of unsupported options." +
                 std::string(kCrLf) + std::string(kCrLf) +
                 "You have been warned.  Now go out there and have fun!",
             "One Time Warning");
    // Called with the empty list, so the file of defaults holds no File lines.
    WriteDefaults(folder, recent, debugMode);
    return settings;
  }

  DtbReader reader(*bytes);
  // The first value must match the header exactly, case included; otherwise the file is replaced
  // by defaults.
  if (reader.ReadValue() != "[KVTB 2.0]") {
    WriteDefaults(folder, recent, debugMode);
    return settings;
  }
  while (!reader.AtEnd()) {
    const std::string value = reader.ReadValue();
    const auto close = value.find(']');
    // A value with no ']' is not a section and is skipped.
    if (close == std::string::npos) continue;
    const std::string section = value.substr(0, close + 1);
    const std::string rest = value.substr(close + 1);
    if (EqualsNoCase(section, "[advanced]")) {
      settings.Advanced = true;
    } else if (EqualsNoCase(section, "[options]")) {
      while (!reader.AtEnd()) {
        const std::string line = reader.ReadLine();
        // Option lines are read until a line starting with '['.
        if (!line.empty() && line[0] == '[') break;
        ReadOptionLine(settings, recent, line);
      }
    } else if (EqualsNoCase(section, "[paths]")) {
      // The count follows the ']'. "[Paths]2" reads three values, while a missing count or 1 reads
      // two.
      const long long count = ParseInteger(rest).value_or(0);
      settings.GamePath = reader.ReadValue();
      settings.ArchiveExplorerPath = reader.ReadValue();
      if (count > 1) settings.ModelSlicerPath = reader.ReadValue();
    } else if (EqualsNoCase(section, "[environment]")) {
      if (const auto number = ParseNumber(reader.ReadValue())) {
        settings.AutoSave = static_cast<float>(RoundHalfEven(*number));
      }
    } else if (EqualsNoCase(section, "[files]")) {
      // Only the first character after trimming is the count, so "[Files]12" gives 1.
      const std::string digit = Trim(rest).substr(0, 1);
      if (const auto number = ParseInteger(digit)) {
        settings.MaxFiles = static_cast<std::int16_t>(*number);
      }
      while (!reader.AtEnd()) {
        // The position is saved so that a section line ending the list can be re-read by the outer
        // loop.
        const std::size_t lineStart = reader.Position();
        const std::string line = reader.ReadLine();
        if (!line.empty() && line[0] == '[') {
          reader.Seek(lineStart);
          break;
        }
        if (!line.empty()) AddReadRecentFile(settings, recent, line);
      }
    }
  }
  return settings;
}

int WriteSettings(const fs::path& folder, const Settings& settings, const RecentFileList& recent,
                  bool debugMode) {
  std::vector<std::string> lines;
  lines.emplace_back("[KVTB 2.0]");
  // The marker is written when Advanced is set or in debug mode. A debug run therefore stores it,
  // and the next read turns Advanced on.
  if (settings.Advanced || debugMode) lines.emplace_back("[Advanced]");
  lines.emplace_back("[Options]");
  lines.push_back("AutoSave=" + FormatSingle(settings.AutoSave));
  lines.push_back(std::string("ShowNull=") + (settings.ShowNull ? "1" : "0"));
  lines.push_back(std::string("KeepLog=") + (settings.KeepLog ? "1" : "0"));
  lines.push_back("Kervane=" + settings.GamePath);
  lines.push_back("KVAExplorer=" + settings.ArchiveExplorerPath);
  lines.push_back("KvmSlicer=" + settings.ModelSlicerPath);
  lines.push_back("MaxFiles=" + FormatInt(settings.MaxFiles));
  for (std::size_t i = 0; i < recent.size(); ++i) {
    lines.push_back("File" + FormatInt(static_cast<long long>(i + 1)) + "=" + recent[i]);
  }
  // Lines are joined with CR LF, and WriteFileAtomic's result is returned.
  return WriteFileAtomic(folder / std::string(kSettingsFileName), JoinCrLf(lines));
}

// Puts path first and drops any earlier copy that matches it ignoring case. The list is cut at
// kRecentFilesKept entries in total, losing the oldest. An empty path changes nothing.
void AddRecentFile(RecentFileList& recent, std::string_view path) {
  if (path.empty()) return;
  RecentFileList updated{std::string(path)};
  for (const auto& entry : recent) {
    if (updated.size() >= kRecentFilesKept) break;
    if (!EqualsNoCase(entry, path)) updated.push_back(entry);
  }
  recent = std::move(updated);
}

}  // namespace tb
