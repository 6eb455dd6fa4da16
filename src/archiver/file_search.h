#pragma once

// Finding the files the archive tool packs: names are matched without regard to letter case,
// and whenever several names on disk would match, the first in byte order wins, so the same
// folder always gives the same archive.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tb::archiver {

namespace fs = std::filesystem;

// The regular file `relative` (parts separated by "\" or "/") under `base`, each part matched
// without regard to letter case: the exact name when it exists, else the matching names in
// byte order; where several folders match ("stats" and "Stats"), the first that holds the file
// wins. Nothing when there is no such file.
std::optional<fs::path> FindFileNoCase(const fs::path& base, std::string_view relative);

// Whether `text` matches `pattern` ("*" any run of characters, "?" one character), letter
// case ignored.
bool WildcardMatchNoCase(std::string_view pattern, std::string_view text);

struct PatternFiles {
  std::vector<fs::path> Files;  // sorted by name, letter case ignored
  std::string Error;            // a pattern without wildcards that names no file, ...
};

// The files a -w pattern names, relative to `base` unless the pattern is absolute. Wildcards are
// allowed in the file name part only; a folder part is found without regard to case.
PatternFiles ExpandListPattern(const fs::path& base, std::string_view pattern);

}  // namespace tb::archiver
