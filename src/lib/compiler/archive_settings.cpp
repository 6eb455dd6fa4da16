/*
 * Checks the project's archive file name and the internal names of the project and of every
 * required archive, returning the first problem as a sentence. Empty text means every check
 * passed.
 */
#include "compiler/archive_settings.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/standard_info.h"
#include "core/text.h"
#include "data/data_set.h"

namespace tb {

namespace {

// Matches the 16 bytes the archive header holds for an internal name.
constexpr std::size_t kInternalNameMost = 16;

bool IsNameCharacter(char c) {
  // Only ASCII letters and digits pass, so accented letters and spaces are refused.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

std::string InternalNameProblem(std::string_view name, std::string_view whose) {
  if (IsValidInternalName(name)) return {};
  return "The internal name \"" + std::string(name) + "\" of " + std::string(whose) +
         " may hold only letters, digits, \"-\" and \"_\", from 1 to " +
         FormatInt(kInternalNameMost) + " characters.";
}

}  // namespace

bool IsValidInternalName(std::string_view name) {
  return !name.empty() && name.size() <= kInternalNameMost &&
         std::all_of(name.begin(), name.end(), IsNameCharacter);
}

bool IsValidArchiveFileName(std::string_view name) {
  if (!EndsWithNoCase(name, ".kva") && !EndsWithNoCase(name, ".kvi")) return false;
  // After the extension test, a length of 4 or less means the name is only the extension. A name
  // starting with '-' or '.', or longer than 255 bytes, is refused.
  if (name.size() <= 4 || name.size() > 255 || name.front() == '-' || name.front() == '.') {
    return false;
  }
  return std::none_of(name.begin(), name.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    // Control bytes, folder separators and the characters Windows file names do not allow make the
    // name invalid.
    return b < 32 || c == '/' || c == '\\' || c == ':' || c == '"' || c == '*' || c == '?' ||
           c == '<' || c == '>' || c == '|';
  });
}

bool IsReservedArchiveName(std::string_view name) {
  // Whole names are compared ignoring case, so "zarerozar_OLD.KVA" is reserved too.
  return EqualsNoCase(name, kBackupArchiveName) || EqualsNoCase(name, kNewArchiveName);
}

// The order of the checks decides which problem is reported: file name, reserved name, the mod's
// own internal name, then the standard's archives, then the project's.
std::string ArchiveSettingsProblem(const DataSet& project, const StandardInfo& standard) {
  if (!IsValidArchiveFileName(project.ArchiveFile)) {
    return "The archive file name \"" + project.ArchiveFile +
           "\" must be a plain file name ending in \".kva\" or \".kvi\", without a folder.";
  }
  if (IsReservedArchiveName(project.ArchiveFile)) {
    return "The archive file name \"" + project.ArchiveFile +
           "\" is the name the compile keeps the previous KVA (or builds the new one) under.";
  }
  if (auto problem = InternalNameProblem(project.InternalName, "this mod"); !problem.empty()) {
    return problem;
  }
  for (const auto& archive : standard.Corequisites) {
    if (auto problem = InternalNameProblem(archive.InternalName, "a required archive");
        !problem.empty()) {
      return problem;
    }
  }
  for (const auto& archive : project.Corequisites) {
    if (auto problem = InternalNameProblem(archive.InternalName, "a required archive");
        !problem.empty()) {
      return problem;
    }
  }
  return {};
}

}  // namespace tb
