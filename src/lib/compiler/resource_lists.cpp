/*
 * Turns each resource-list template of the current standard into one file, or three, in the build
 * folder. WriteAll walks the templates and, for each file, clears out_, lets WriteList feed the
 * template lines through WriteTemplateLine, and writes the buffer out whole. WriteTemplateLine
 * switches include_ on marker keys and emits directory and file lines. current_, the folder named
 * by the last directory line, is shared by every file of one call, while include_ starts over in
 * each file. "stats.kvr" gets the project's model files ahead of its template lines.
 */
#include "compiler/resource_lists.h"

#include <filesystem>
#include <vector>

#include "compiler/build_folder.h"
#include "compiler/guarded.h"
#include "compiler/model_links.h"
#include "core/file_io.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"

namespace tb {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kImdType = "IMD";

// Decides how many files a template makes: a name holding either marker is written as variants 1,
// 2 and 3, any other name once as variant 0.
bool HasMarker(std::string_view text) {
  return Contains(text, "*T") || Contains(text, "?T");
}

class ListWriter {
 public:
  ListWriter(Session& session, bool enablerWritten, int jumpMask)
      : session_(session), enabler_(enablerWritten), jumpMask_(jumpMask) {}

  int WriteAll() {
    const fs::path folder = BuildFolder(session_);
    const bool research = CountOf(session_.ProjectSet, ComponentKind::Topic) > 0;
    for (const ResourceListBlock& list : session_.StandardInfo.ResourceLists) {
      // A name that is empty or holds a separator is not a single file in the build folder, so
      // this template is skipped with a warning and the others still run.
      if (list.Name.find_first_of("/\\") != std::string::npos || list.Name.empty()) {
        session_.WriteLog("{\\cf12 Warning}:  Resource list name \"" + list.Name +
                          "\" is not a file name; list skipped");
        continue;
      }
      const std::vector<int> variants =
          HasMarker(list.Name) ? std::vector<int>{1, 2, 3} : std::vector<int>{0};
      for (int variant : variants) {
        const std::string fileName = ReplaceVariantMarker(list.Name, variant);
        // The old file is deleted before the research test below, so a skipped "Cam" or "MultiRes"
        // list leaves no copy behind. Any nonzero code ends the whole call and leaves the
        // remaining lists unwritten.
        if (const int error = DeleteOutputFile(folder, fileName)) return error;
        // The prefix is matched case-sensitively on the template's name, not on the variant's file
        // name.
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
    // Model links come before the template lines. When there are any, they open with directory ""
    // and clear current_, so the reset below is skipped.
    if (ToLower(list.Name) == "stats.kvr") WriteModelLinks();
    // current_ may still hold a folder from the previous file or variant. A blank line and
    // directory "" put the new file back in the build folder before its own lines.
    if (!current_.empty()) {
      Line();
      DirectoryLine("");
    }
    for (const std::string& line : list.Lines) WriteTemplateLine(line, variant);
  }

  void WriteTemplateLine(std::string_view line, int variant) {
    // A line without a colon is dropped. For "KEY:value:rest" only the text between the first two
    // colons counts, so "*T:13:x" gives "13".
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return;
    const std::string_view key = line.substr(0, colon);
    std::string_view value = line.substr(colon + 1);
    if (const auto second = value.find(':'); second != std::string_view::npos) {
      value = value.substr(0, second);
    }
    // With value "2", variant 2 and jumpMask 3, bit 1 is set and the following lines are kept. In
    // variant 0 any value other than "-" drops them.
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
    const ModelLinkFault fault = ModelLinkFaultOf(link);
    // Links with a wildcard folder, or links not naming a model file, are left out without a log
    // line; only Unusable ones are reported.
    if (fault == ModelLinkFault::WildcardFolder || fault == ModelLinkFault::NotModelFile) return;
    if (fault == ModelLinkFault::Unusable) {
      session_.WriteLog("{\\cf12 Warning}:  Model file \"" + link +
                        "\" cannot be looked up in the build folder; not listed");
      return;
    }
    const ModelLinkParts parts = SplitModelLink(link);
    // Folders compare case-insensitively, so links that follow one another in the same folder
    // share one directory line.
    if (!EqualsNoCase(parts.Folder, current_)) {
      DirectoryLine(parts.Folder);
      current_ = parts.Folder;
    }
    // A plain name is listed as it stands. A name with '*' or '?' is expanded against the build
    // folder, and a pattern matching nothing adds no line.
    if (parts.File.find_first_of("*?") == std::string::npos) {
      FileLine(kImdType, parts.File);
      return;
    }
    for (const std::string& name : ModelFilesOf(BuildFolder(session_), link)) {
      FileLine(kImdType, name);
    }
  }

  Session& session_;
  bool enabler_;
  int jumpMask_;
  bool include_ = true;
  std::string current_;  // carried from one list file to the next
  std::string out_;
};

}  // namespace

// For example, "Res?T" gives "Res" in variants 0 and 1 and "Res2" in variant 2, while "*T" gives
// "" in variant 0.
std::string ReplaceVariantMarker(std::string_view text, int variant) {
  const std::string digit = variant >= 1 ? FormatInt(variant) : std::string();
  std::string result = ReplaceAll(std::string(text), "*T", digit);
  return ReplaceAll(std::move(result), "?T", variant >= 2 ? digit : std::string());
}

int DeleteOldResourceLists(Session& session) {
  session.CurrentOperation = "CompileKVA: Create KVRs";
  return DeleteOutputFile(BuildFolder(session), "*.kvr");
}

int WriteResourceLists(Session& session, bool enablerWritten, int jumpMask) {
  session.CurrentOperation = "CompileKVA: Create KVRs";
  // A new ListWriter is built on each call, so include_, current_ and out_ start afresh for each
  // compile.
  return Guarded([&] { return ListWriter(session, enablerWritten, jumpMask).WriteAll(); });
}

}  // namespace tb
