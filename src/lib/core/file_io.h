#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

namespace fs = std::filesystem;

// The whole file as bytes; nothing when it is missing, a folder or unreadable.
std::optional<std::string> ReadFileBytes(const fs::path& path);
// At most the first `count` bytes of the file; nothing when it cannot be read.
std::optional<std::string> ReadFileHead(const fs::path& path, std::size_t count);

// Writes the bytes beside the target under a temporary name and renames them into place, so
// the target is either the old file or the complete new one. Returns 0 or an error code.
int WriteFileAtomic(const fs::path& target, std::string_view bytes);

bool IsRegularFile(const fs::path& path);

// `name` inside `folder`: the exact name when it exists, else the first entry whose name
// matches ignoring letter case, else the exact name (which does not exist).
fs::path FindNoCase(const fs::path& folder, std::string_view name);

// The names of the regular files of a folder whose names end in `suffix` (letter case
// ignored), in no particular order; none when the folder cannot be read.
std::vector<std::string> FileNamesEndingWith(const fs::path& folder, std::string_view suffix);
// A path made from bytes as they stand (file names on disk are native bytes).
fs::path PathFromBytes(std::string_view bytes);
std::string PathToBytes(const fs::path& path);

// The file name part of a path given as text: what follows the last slash or backslash.
std::string FileNamePart(std::string_view path);

}  // namespace tb
