#include "file_search.h"

#include <algorithm>

#include "core/file_io.h"
#include "core/text.h"

namespace tb::archiver {

namespace {

bool HasWildcard(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

// Names in `folder`, each a regular file or folder as asked, sorted by upper-case form, then
// by bytes.
std::vector<std::string> Names(const fs::path& folder, bool folders) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    const bool wanted = folders ? it->is_directory(kind) : it->is_regular_file(kind);
    if (wanted && !kind) names.push_back(PathToBytes(it->path().filename()));
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string ua = ToUpper(a);
    const std::string ub = ToUpper(b);
    return ua != ub ? ua < ub : a < b;
  });
  return names;
}

// `name` in `folder`: the exact entry when it is of the wanted kind, else the first name in
// byte order that matches ignoring case.
std::optional<fs::path> FindEntry(const fs::path& folder, std::string_view name, bool isFolder) {
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  std::error_code ec;
  const fs::path exact = folder / PathFromBytes(name);
  if (isFolder ? fs::is_directory(exact, ec) : fs::is_regular_file(exact, ec)) return exact;
  std::vector<std::string> matches;
  for (const std::string& candidate : Names(folder, isFolder)) {
    if (EqualsNoCase(candidate, name)) matches.push_back(candidate);
  }
  if (matches.empty()) return std::nullopt;
  return folder / PathFromBytes(*std::min_element(matches.begin(), matches.end()));
}

std::vector<std::string> Parts(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::optional<fs::path> FindFolderNoCase(const fs::path& base, std::string_view relative) {
  fs::path folder = base;
  for (const std::string& part : Parts(relative)) {
    if (part == ".") continue;
    auto next = FindEntry(folder, part, true);
    if (!next) return std::nullopt;
    folder = *next;
  }
  return folder;
}

}  // namespace

std::optional<fs::path> FindFileNoCase(const fs::path& base, std::string_view relative) {
  const auto split = relative.find_last_of("/\\");
  const std::string_view name =
      split == std::string_view::npos ? relative : relative.substr(split + 1);
  const auto folder =
      FindFolderNoCase(base, split == std::string_view::npos ? "" : relative.substr(0, split));
  if (!folder) return std::nullopt;
  return FindEntry(*folder, name, false);
}

bool WildcardMatchNoCase(std::string_view pattern, std::string_view text) {
  // Greedy matching with one remembered "*": linear in practice, no recursion.
  std::size_t p = 0, t = 0;
  std::size_t star = std::string_view::npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() &&
        (pattern[p] == '?' || ToUpper1252(pattern[p]) == ToUpper1252(text[t]))) {
      ++p;
      ++t;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

SpecFiles ExpandSpec(const fs::path& base, std::string_view spec) {
  SpecFiles result;
  const auto split = spec.find_last_of("/\\");
  const std::string_view folderPart =
      split == std::string_view::npos ? std::string_view() : spec.substr(0, split);
  const std::string_view pattern = split == std::string_view::npos ? spec : spec.substr(split + 1);
  if (HasWildcard(folderPart)) {
    result.Error = "wildcards are allowed in the file name only: \"" + std::string(spec) + "\"";
    return result;
  }
  // An absolute folder part is taken as it stands; a relative one is found from `base`.
  std::optional<fs::path> folder;
  const bool absolute = !spec.empty() && (spec[0] == '/' || spec[0] == '\\');
  if (absolute) {
    std::error_code ec;
    const fs::path given = folderPart.empty() ? fs::path("/") : PathFromBytes(folderPart);
    if (fs::is_directory(given, ec)) folder = given;
  } else {
    folder = FindFolderNoCase(base, folderPart);
  }
  if (!HasWildcard(pattern)) {
    auto file = folder ? FindEntry(*folder, pattern, false) : std::nullopt;
    if (!file) {
      result.Error = "no resource list \"" + std::string(spec) + "\"";
    } else {
      result.Files.push_back(*file);
    }
    return result;
  }
  if (!folder) return result;  // nothing matches
  for (const std::string& name : Names(*folder, false)) {
    if (WildcardMatchNoCase(pattern, name)) result.Files.push_back(*folder / PathFromBytes(name));
  }
  return result;
}

}  // namespace tb::archiver
