/*
 * Checks model-link entries and resolves them to files. SplitModelLink cuts an entry at its last
 * slash or backslash. ModelLinkFaultOf tests the parts in a fixed order: a wildcard in the folder
 * part first, then the ".kvm" ending, then the place and character rules. ModelFilesOf goes ahead
 * only for an entry without a fault. It then walks the folder names case-insensitively below the
 * build folder, lists the regular files that match the file pattern, and sorts them.
 */
#include "compiler/model_links.h"

#include <algorithm>

#include "core/file_io.h"
#include "core/text.h"
#include "data/game_text.h"

namespace tb {

namespace fs = std::filesystem;

namespace {

bool HasWildcard(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

// The cast to unsigned char keeps bytes of 0x80 and above, such as accented code-page letters,
// from reading as negative and being rejected as control characters.
bool FitsQuotes(std::string_view text) {
  return std::none_of(text.begin(), text.end(),
                      [](char c) { return c == '"' || static_cast<unsigned char>(c) < 0x20; });
}

// The folder part as folder names below the build folder ("." and empty parts dropped).
std::vector<std::string> FolderNames(std::string_view folder) {
  std::vector<std::string> names;
  // Backslashes become slashes before splitting, so "a\.\b" gives "a/./b" and then the names {"a",
  // "b"}.
  for (std::string& part : Split(ReplaceAll(std::string(folder), "\\", "/"), '/')) {
    if (!part.empty() && part != ".") names.push_back(std::move(part));
  }
  return names;
}

}  // namespace

bool NamesPlaceInside(std::string_view path) {
  // A leading separator means a root. A part holding ':' means a drive. A ".." part rejects even
  // "a/../b", which would stay inside. An empty path passes.
  if (!path.empty() && (path[0] == '/' || path[0] == '\\')) return false;
  for (const std::string& part : Split(ReplaceAll(std::string(path), "\\", "/"), '/')) {
    if (part == ".." || Contains(part, ":")) return false;
  }
  return true;
}

std::string HeaderFileNameProblem(std::string_view name) {
  // A game-text problem is reported first, so its wording wins over the build-folder check.
  if (std::string problem = GameTextProblem(name); !problem.empty()) return problem;
  return NamesPlaceInside(name) ? std::string() : "leaves the build folder";
}

ModelLinkParts SplitModelLink(std::string_view link) {
  const auto slash = link.find_last_of("\\/");
  // With no separator the whole entry is the file part and the folder is empty.
  if (slash == std::string_view::npos) return {{}, std::string(link)};
  return {std::string(link.substr(0, slash)), std::string(link.substr(slash + 1))};
}

ModelLinkFault ModelLinkFaultOf(std::string_view link) {
  const ModelLinkParts parts = SplitModelLink(link);
  if (HasWildcard(parts.Folder)) return ModelLinkFault::WildcardFolder;
  if (!EndsWithNoCase(link, ".kvm")) return ModelLinkFault::NotModelFile;
  if (!NamesPlaceInside(parts.Folder) || !FitsQuotes(parts.Folder) || !FitsQuotes(parts.File)) {
    return ModelLinkFault::Unusable;
  }
  return ModelLinkFault::None;
}

bool WildcardMatch(std::string_view name, std::string_view pattern) {
  // Greedy matching with backtracking to the last '*'. For "gun2.kvm" against "g*.kvm": 'g'
  // matches, the '*' is recorded at name position 1, and '.' fails against "u", "n" and "2". Each
  // failure retries with the star absorbing one more character, until '.' lines up at position 4
  // and "kvm" matches.
  std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() &&
        (pattern[p] == '?' || ToLower1252(pattern[p]) == ToLower1252(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<std::string> ModelFilesOf(const fs::path& buildFolder, std::string_view link) {
  if (ModelLinkFaultOf(link) != ModelLinkFault::None) return {};
  const ModelLinkParts parts = SplitModelLink(link);
  fs::path folder = buildFolder;
  // Each folder name is looked up, regardless of letter case, below the folder found for the name
  // before it.
  for (const std::string& name : FolderNames(parts.Folder)) folder = FindNoCase(folder, name);
  std::vector<std::string> names;
  std::error_code ec;
  // Any directory error ends the loop without a message, so a missing folder gives an empty list.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string name = PathToBytes(it->path().filename());
    // Files whose own names hold a double quote or a control character are dropped, as the
    // resource list could not carry them.
    if (WildcardMatch(name, parts.File) && FitsQuotes(name)) names.push_back(std::move(name));
  }
  // Names are compared case-insensitively first, and ties are broken by bytes, so "A.kvm" comes
  // before "a.kvm" and the order is fixed.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string la = ToLower(a), lb = ToLower(b);
    return la != lb ? la < lb : a < b;
  });
  return names;
}

}  // namespace tb
