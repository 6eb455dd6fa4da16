#pragma once

// Choosing a standard for the project: the definitions on offer, what the standard dialog
// shows of each, and the switch itself.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

struct Session;

inline constexpr std::string_view kNoStandardDetails = "No details available";

// The ".sdb" files of the folder, sorted alphabetically (letter case ignored).
std::vector<std::string> ListStandardDefinitions(const std::filesystem::path& folder);

// What the dialog shows of a definition, read from its header only (no data is loaded).
struct StandardDetails {
  bool Valid = false;  // a readable standard definition that names its ID
  std::string Id;
  std::string Name;
  std::string Notes;  // "No details available" when the definition has no note lines
};
StandardDetails ReadStandardDetails(Session& session, std::string_view definitionFile);

// Switches the project to a standard: loads it (ChangeMode), makes it the project's standard,
// marks the whole project changed, puts the project's file at the top of the recent files and
// has the editors reload. 0 on success; 52 when the file is missing and 13 when it is not a
// standard definition, with a message box, and then nothing has changed.
int SwitchProjectStandard(Session& session, std::string_view definitionFile);

}  // namespace tb
