/*
 * Finds files by name without regard to letter case. Each path part is tried first as given, then
 * against the folder's listing, and where several folders match one part FindUnder backtracks
 * through them in order. ExpandListPattern splits a -w pattern into a folder part, found the same
 * way, and a file part. The file part is either looked up directly or matched with wildcards
 * against the sorted listing. Sorting by upper-case form and then by bytes keeps results
 * independent of the order the directory lists them in.
 */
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
  // Listing stops without a word at the first error, and entries whose kind cannot be told are
  // left out.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    const bool wanted = folders ? it->is_directory(kind) : it->is_regular_file(kind);
    if (wanted && !kind) names.push_back(PathToBytes(it->path().filename()));
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string ua = ToUpper(a);
    const std::string ub = ToUpper(b);
    // Example: "b", "A", "a" sort as "A", "a", "b", because equal upper-case forms fall back to
    // byte order.
    return ua != ub ? ua < ub : a < b;
  });
  return names;
}

// Entries named `name` in `folder` of the wanted kind: the exact name first, then the other
// names that match ignoring case, in byte order.
std::vector<fs::path> Candidates(const fs::path& folder, std::string_view name, bool isFolder) {
  std::vector<fs::path> found;
  // Empty, "." and ".." are never matched, so no part can name the folder itself or its parent.
  if (name.empty() || name == "." || name == "..") return found;
  std::error_code ec;
  const fs::path exact = folder / PathFromBytes(name);
  const bool exactFits = isFolder ? fs::is_directory(exact, ec) : fs::is_regular_file(exact, ec);
  if (exactFits) found.push_back(exact);
  std::vector<std::string> others;
  for (const std::string& candidate : Names(folder, isFolder)) {
    // The exact name is left out here, since it was added above when it exists.
    if (candidate != name && EqualsNoCase(candidate, name)) others.push_back(candidate);
  }
  std::sort(others.begin(), others.end());
  for (const std::string& other : others) found.push_back(folder / PathFromBytes(other));
  return found;
}

std::optional<fs::path> FindEntry(const fs::path& folder, std::string_view name, bool isFolder) {
  std::error_code ec;
  const fs::path exact = folder / PathFromBytes(name);
  if (!name.empty() && name != "." && name != ".." &&
      (isFolder ? fs::is_directory(exact, ec) : fs::is_regular_file(exact, ec))) {
    return exact;  // the usual case, without listing the folder
  }
  auto found = Candidates(folder, name, isFolder);
  if (found.empty()) return std::nullopt;
  return found.front();
}

std::vector<std::string> Parts(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // start runs to size + 1 so the last part is taken. Empty pieces from doubled, leading or
  // trailing separators are dropped: "\a\\b/" gives "a" and "b".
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
    // An empty relative path gives base itself; a ".." part finds nothing and fails the search.
    if (part == ".") continue;
    auto next = FindEntry(folder, part, true);
    if (!next) return std::nullopt;
    folder = *next;
  }
  return folder;
}

// The file at parts[at...] under `folder`; where several folders match a part ignoring case
// ("stats" and "Stats"), each is tried in turn.
std::optional<fs::path> FindUnder(const fs::path& folder, const std::vector<std::string>& parts,
                                  std::size_t at) {
  // Requires at < parts.size(); the last part must be a regular file, each earlier one a folder.
  if (at + 1 == parts.size()) return FindEntry(folder, parts[at], false);
  for (const fs::path& next : Candidates(folder, parts[at], true)) {
    // Example: with both "stats" and "Stats" present, "stats\a.txt" tries "stats" first and falls
    // back to "Stats" when the file is not there.
    if (auto found = FindUnder(next, parts, at + 1)) return found;
  }
  return std::nullopt;
}

}  // namespace

std::optional<fs::path> FindFileNoCase(const fs::path& base, std::string_view relative) {
  std::vector<std::string> parts;
  for (std::string& part : Parts(relative)) {
    if (part != ".") parts.push_back(std::move(part));
  }
  // A path made only of separators and "." finds nothing rather than base.
  if (parts.empty()) return std::nullopt;
  return FindUnder(base, parts, 0);
}

bool WildcardMatchNoCase(std::string_view pattern, std::string_view text) {
  // Greedy matching with one remembered "*": linear in practice, no recursion.
  std::size_t p = 0, t = 0;
  std::size_t star = std::string_view::npos, resume = 0;
  // Example: pattern "a*c" on "abbc". "a" matches, then "*" is remembered with resume at 1. Each
  // failed "c" moves resume on by one, until the "c" meets the last character and both ends are
  // reached together.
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

PatternFiles ExpandListPattern(const fs::path& base, std::string_view given) {
  PatternFiles result;
  const auto split = given.find_last_of("/\\");
  const std::string_view folderPart =
      split == std::string_view::npos ? std::string_view() : given.substr(0, split);
  const std::string_view pattern =
      split == std::string_view::npos ? given : given.substr(split + 1);
  // Wildcards in the folder part are refused outright rather than matched.
  if (HasWildcard(folderPart)) {
    result.Error = "wildcards are allowed in the file name only: \"" + std::string(given) + "\"";
    return result;
  }
  // An absolute folder part is taken as it stands; a relative one is found from `base`.
  std::optional<fs::path> folder;
  const bool absolute = !given.empty() && (given[0] == '/' || given[0] == '\\');
  if (absolute) {
    std::error_code ec;
    // "/x.kvr" has an empty folder part, so the root folder is used.
    const fs::path named = folderPart.empty() ? fs::path("/") : PathFromBytes(folderPart);
    if (fs::is_directory(named, ec)) folder = named;
  } else {
    // An empty relative folder part gives base itself.
    folder = FindFolderNoCase(base, folderPart);
  }
  if (!HasWildcard(pattern)) {
    // A folder that cannot be found makes a plain name an error, like a file that is not there.
    auto file = folder ? FindEntry(*folder, pattern, false) : std::nullopt;
    if (!file) {
      result.Error = "no resource list \"" + std::string(given) + "\"";
    } else {
      result.Files.push_back(*file);
    }
    return result;
  }
  // With wildcards, a missing folder or no match gives neither files nor an error; the caller only
  // warns.
  if (!folder) return result;  // nothing matches
  for (const std::string& name : Names(*folder, false)) {
    if (WildcardMatchNoCase(pattern, name)) result.Files.push_back(*folder / PathFromBytes(name));
  }
  return result;
}

}  // namespace tb::archiver
