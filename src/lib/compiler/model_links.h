#pragma once

// The project's model-file entries ("ModelLinks", e.g. "Gun.kvm" or "models\*.kvm"): which
// of them can be packed, and the files of the build folder they name. The compile lists them
// in "stats.kvr" and the verification reports those that name nothing, by the same rules.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

// The folder part before the entry's last backslash or slash (empty when it has none) and
// the file part after it.
struct ModelLinkParts {
  std::string Folder;
  std::string File;
};
ModelLinkParts SplitModelLink(std::string_view link);

// Whether a relative path names a place inside the folder it is taken from: no root, no
// drive, no ".." part (backslashes and slashes both separate).
bool NamesPlaceInside(std::string_view path);

// What a file name of the project header (the archive's file and internal name, those of a
// corequisite archive, a model link) may not hold, in words that follow its name: a comma, a
// double quote or a control character, which the archive tool's command line and the
// resource lists cannot carry ("holds a comma, ..."), or a path that leaves the build folder
// ("leaves the build folder"). Empty when the name is fine.
std::string HeaderFileNameProblem(std::string_view name);

enum class ModelLinkFault {
  None,
  WildcardFolder,  // "*" or "?" in the folder part
  NotModelFile,    // the entry does not end in ".kvm" (any letter case)
  Unusable,        // names no place inside the build folder: a root, a drive, "..", a control
                   // character or a double quote
};
ModelLinkFault ModelLinkFaultOf(std::string_view link);

// Case-insensitive match of a file name with "*" (any run) and "?" (any one character).
bool WildcardMatch(std::string_view name, std::string_view pattern);

// The names of the files in the build folder that the entry names, its folders and files
// found without regard to letter case, in name order. Empty for an entry with a fault.
std::vector<std::string> ModelFilesOf(const std::filesystem::path& buildFolder,
                                      std::string_view link);

}  // namespace tb
