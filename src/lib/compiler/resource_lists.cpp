#include "compiler/resource_lists.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "compiler/build_folder.h"
#include "compiler/guarded.h"
#include "core/file_io.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"

namespace tb {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kImdType = "IMD";

bool HasMarker(std::string_view text) {
  return Contains(text, "*T") || Contains(text, "?T");
}

bool HasWildcard(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

// Case-insensitive match of a file name with "*" (any run) and "?" (any one character).
bool WildcardMatch(std::string_view name, std::string_view pattern) {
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

// The parts of a folder given with "\" or "/" separators, or nothing when it cannot name a
// folder inside the build folder (a root, a drive, "..", a control character).
std::optional<std::vector<std::string>> FolderParts(std::string_view folder) {
  std::vector<std::string> parts;
  if (!folder.empty() && (folder[0] == '/' || folder[0] == '\\')) return std::nullopt;
  for (const std::string& part : Split(ReplaceAll(std::string(folder), "\\", "/"), '/')) {
    if (part.empty() || part == ".") continue;
    if (part == ".." || Contains(part, ":")) return std::nullopt;
    parts.push_back(part);
  }
  for (char c : folder) {
    if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
  }
  return parts;
}

bool FitsQuotes(std::string_view text) {
  return std::none_of(text.begin(), text.end(),
                      [](char c) { return c == '"' || static_cast<unsigned char>(c) < 0x20; });
}

class ListWriter {
 public:
  ListWriter(Session& session, bool enablerWritten, int jumpMask)
      : session_(session), enabler_(enablerWritten), jumpMask_(jumpMask) {}

  int WriteAll() {
    const fs::path folder = BuildFolder(session_);
    const bool research = CountOf(session_.ProjectSet, ComponentKind::Topic) > 0;
    for (const ResourceListBlock& list : session_.StandardInfo.ResourceLists) {
      if (list.Name.find_first_of("/\\") != std::string::npos || list.Name.empty()) {
        session_.WriteLog("{\\cf12 Warning}:  Resource list name \"" + list.Name +
                          "\" is not a file name; list skipped");
        continue;
      }
      const std::vector<int> variants =
          HasMarker(list.Name) ? std::vector<int>{1, 2, 3} : std::vector<int>{0};
      for (int variant : variants) {
        const std::string fileName = ReplaceVariantMarker(list.Name, variant);
        if (const int error = DeleteOutputFile(folder, fileName)) return error;
        const bool needsResearch =
            list.Name.starts_with("Cam") || list.Name.starts_with("MultiRes");
        if (needsResearch && !research) continue;
        out_.clear();
        WriteList(list, variant);
        if (const int error = WriteOutputFile(folder, fileName, out_)) return error;
      }
    }
    return 0;
  }

 private:
  void Line(std::string_view text = {}) {
    out_ += text;
    out_ += kCrLf;
  }
  void DirectoryLine(std::string_view folder) {
    out_ += "directory\t\"";
    out_ += folder;
    out_ += '"';
    out_ += kCrLf;
  }
  void FileLine(std::string_view type, std::string_view name) {
    out_ += "file\t";
    out_ += type;
    out_ += "\t\"";
    out_ += name;
    out_ += '"';
    out_ += kCrLf;
  }

  void WriteList(const ResourceListBlock& list, int variant) {
    include_ = true;
    if (ToLower(list.Name) == "stats.kvr") WriteModelLinks();
    if (!current_.empty()) {
      Line();
      DirectoryLine("");
    }
    for (const std::string& line : list.Lines) WriteTemplateLine(line, variant);
  }

  void WriteTemplateLine(std::string_view line, int variant) {
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return;
    const std::string_view key = line.substr(0, colon);
    std::string_view value = line.substr(colon + 1);
    if (const auto second = value.find(':'); second != std::string_view::npos) {
      value = value.substr(0, second);
    }
    if (key == "*AC") {
      if (value == "-") {
        include_ = true;
      } else {
        include_ =
            variant >= 1 && value == FormatInt(variant) && ((jumpMask_ >> (variant - 1)) & 1) != 0;
      }
    } else if (key == "*AE") {
      include_ = enabler_;
    } else if (key == "*T") {
      include_ = variant == 0 || Contains(value, FormatInt(variant));
    } else if (key == "**") {
      include_ = true;
    } else if (key == "FOLDER") {
      current_ = std::string(value);
      Line();
      DirectoryLine(value);
    } else if (include_) {
      FileLine(key.substr(0, key.find('(')), ReplaceVariantMarker(value, variant));
    }
  }

  void WriteModelLinks() {
    const auto& links = session_.ProjectSet.ModelLinks;
    if (links.empty()) return;
    Line();
    DirectoryLine("");
    current_.clear();
    for (const std::string& link : links) WriteModelLink(link);
  }

  void WriteModelLink(const std::string& link) {
    const auto slash = link.find_last_of("\\/");
    const std::string folderPart =
        slash == std::string::npos ? std::string() : link.substr(0, slash);
    const std::string filePart = slash == std::string::npos ? link : link.substr(slash + 1);
    if (HasWildcard(folderPart) || !EndsWithNoCase(filePart, ".kvm")) return;
    const auto parts = FolderParts(folderPart);
    if (!parts || !FitsQuotes(filePart) || !FitsQuotes(folderPart)) {
      session_.WriteLog("{\\cf12 Warning}:  Model file \"" + link +
                        "\" cannot be looked up in the build folder; not listed");
      return;
    }
    if (!EqualsNoCase(folderPart, current_)) {
      DirectoryLine(folderPart);
      current_ = folderPart;
    }
    if (!HasWildcard(filePart)) {
      FileLine(kImdType, filePart);
      return;
    }
    for (const std::string& name : MatchingFiles(*parts, filePart)) FileLine(kImdType, name);
  }

  // The files of the build folder's subfolder (found without regard to letter case) that
  // match the pattern, in name order.
  std::vector<std::string> MatchingFiles(const std::vector<std::string>& parts,
                                         std::string_view pattern) const {
    fs::path folder = BuildFolder(session_);
    for (const std::string& part : parts) folder = FindNoCase(folder, part);
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      std::string name = PathToBytes(it->path().filename());
      if (WildcardMatch(name, pattern) && FitsQuotes(name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
      const std::string la = ToLower(a), lb = ToLower(b);
      return la != lb ? la < lb : a < b;
    });
    return names;
  }

  Session& session_;
  bool enabler_;
  int jumpMask_;
  bool include_ = true;
  std::string current_;  // carried from one list file to the next
  std::string out_;
};

}  // namespace

std::string ReplaceVariantMarker(std::string_view text, int variant) {
  const std::string digit = variant >= 1 ? FormatInt(variant) : std::string();
  std::string result = ReplaceAll(std::string(text), "*T", digit);
  return ReplaceAll(std::move(result), "?T", variant >= 2 ? digit : std::string());
}

int WriteResourceLists(Session& session, bool enablerWritten, int jumpMask) {
  session.CurrentOperation = "CompileKVA: Create KVRs";
  return Guarded([&] { return ListWriter(session, enablerWritten, jumpMask).WriteAll(); });
}

}  // namespace tb
