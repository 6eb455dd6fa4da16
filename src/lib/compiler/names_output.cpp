/*
 * Builds and writes Names.txt. WriteNames deletes the old file and stops early when the project
 * has no named records. Otherwise it goes through kSections in order: it merges each kind into the
 * compile set, then adds the section comment and each record's ID and name to a NamesText.
 * NamesText keeps a list of lines with an index by ID while its inputs are plain. Once any input
 * could make the text search match the wrong line or quotes, it turns for good into editing the
 * rendered string. The duplicate-ID rule is the same in both forms: the first line is kept and it
 * carries the last name.
 */
#include "compiler/names_output.h"

#include <algorithm>
#include <array>

#include "compiler/build_folder.h"
#include "compiler/compile_progress.h"
#include "compiler/guarded.h"
#include "compiler/merge.h"
#include "core/session.h"
#include "core/text.h"

namespace tb {

namespace {

using K = ComponentKind;

// First is the first element read from the kind's records; it is 1 for topics and features, which
// skips element 0.
struct NamesSection {
  std::string_view Comment;
  std::string_view Step;
  ComponentKind Kind;
  std::size_t First;
};

// This order is the order of sections in the written file.
constexpr std::array<NamesSection, 10> kSections{{
    {"// Weapons", "CompileKVA: Weapon Names", K::Weapon, 0},
    {"// Commander systems", "CompileKVA: Commander Names", K::Commander, 0},
    {"// Sensors & ECM's", "CompileKVA: Sensor Names", K::Sensor, 0},
    {"// Trucks & Repair Turrets", "CompileKVA: Repair Names", K::Repair, 0},
    {"// Chassis types", "CompileKVA: Chassis Names", K::Chassis, 0},
    {"// Propulsions", "CompileKVA: Propulsion Names", K::Propulsion, 0},
    {"// Unit Templates", "CompileKVA: Unit Template Names", K::Template, 0},
    {"// Research", "CompileKVA: Topic Names", K::Topic, 1},
    {"// Structures", "CompileKVA: Structure Names", K::Structure, 0},
    {"// Feature types", "CompileKVA: Feature Names", K::Feature, 1},
}};

// Used only to decide whether anything is written; its order has no effect.
constexpr std::array<ComponentKind, 10> kNamedKinds{
    K::Topic,   K::Weapon,     K::Commander, K::Sensor,    K::Repair,
    K::Chassis, K::Propulsion, K::Template,  K::Structure, K::Feature};

std::string NameLine(std::string_view id, std::string_view name) {
  std::string line;
  // The 6 covers CR LF, two tabs and two double quotes.
  line.reserve(id.size() + name.size() + 6);
  line += kCrLf;
  line += id;
  line += "\t\t\"";
  line += name;
  line += '"';
  return line;
}

std::string SectionLines(std::string_view comment) {
  return std::string(kCrLf) + std::string(kCrLf) + std::string(comment);
}

}  // namespace

// These are the inputs the text search in AddNameToText could misread. An ID with a line feed,
// tab, blank or quote, or a name with a line feed or quote, could do so. So could an ID equal to a
// section comment's first word: "//" would find "\n// Weapons".
bool NamesText::Plain(std::string_view id, std::string_view name) const {
  if (id.find_first_of("\n\t \"") != std::string_view::npos) return false;
  if (name.find_first_of("\n\"") != std::string_view::npos) return false;
  return std::find(commentWords_.begin(), commentWords_.end(), id) == commentWords_.end();
}

void NamesText::AddSection(std::string_view comment) {
  // A comment with a line feed, tab or quote could also mislead the search, so it switches too.
  if (!asText_ && comment.find_first_of("\n\t\"") != std::string_view::npos) SwitchToText();
  if (asText_) {
    text_ += SectionLines(comment);
    return;
  }
  // The comment's first word is recorded so that Plain can refuse an ID equal to it; "// Weapons"
  // gives "//".
  if (const auto blank = comment.find(' '); blank != std::string_view::npos) {
    commentWords_.emplace_back(comment.substr(0, blank));
  }
  lines_.push_back({true, std::string(comment), {}});
}

void NamesText::AddName(std::string_view id, std::string_view name) {
  if (!asText_ && !Plain(id, name)) SwitchToText();
  if (asText_) {
    AddNameToText(id, name);
    return;
  }
  // try_emplace keeps the first line's index, so a repeated ID only replaces the name on that
  // line.
  const auto [it, added] = lineOfId_.try_emplace(std::string(id), lines_.size());
  if (added) {
    lines_.push_back({false, std::string(id), std::string(name)});
  } else {
    lines_[it->second].Name = std::string(name);
  }
}

void NamesText::SwitchToText() {
  // Text() must render the list before asText_ is set and the list is cleared; in the other order
  // the text would come out empty.
  text_ = Text();
  asText_ = true;
  lines_.clear();
  lineOfId_.clear();
  commentWords_.clear();
}

void NamesText::AddNameToText(std::string_view id, std::string_view name) {
  // The tab form is searched first, then the blank form; in each case the first match in the text
  // is used.
  std::size_t at = text_.find("\n" + std::string(id) + "\t");
  if (at == std::string::npos) at = text_.find("\n" + std::string(id) + " ");
  if (at == std::string::npos) {
    text_ += NameLine(id, name);
    return;
  }
  const std::size_t open = text_.find('"', at);
  // When no quote pair follows the ID, the text is left as it is and this name is dropped.
  if (open == std::string::npos) return;
  const std::size_t close = text_.find('"', open + 1);
  if (close == std::string::npos) return;
  text_.replace(open + 1, close - open - 1, name);
}

std::string NamesText::Text() const {
  if (asText_) return text_;
  std::size_t size = 0;
  // The size is exact for name lines; comment lines need 4 bytes plus the comment, so 6 is more
  // than enough.
  for (const Line& line : lines_) size += line.First.size() + line.Name.size() + 6;
  std::string text;
  text.reserve(size);
  for (const Line& line : lines_) {
    text += line.IsComment ? SectionLines(line.First) : NameLine(line.First, line.Name);
  }
  return text;
}

int WriteNames(Session& session) {
  session.CurrentOperation = "CompileKVA: Component Names";
  return Guarded([&] {
    const auto folder = StatsFolder(session);
    // Deleting first means an early return or a later error leaves no stale file behind.
    if (const int error = DeleteOutputFile(folder, kNamesFileName)) return error;
    if (std::none_of(kNamedKinds.begin(), kNamedKinds.end(),
                     [&](ComponentKind kind) { return CountOf(session.ProjectSet, kind) > 0; })) {
      return 0;
    }
    DrawProgress(session, "Compiling component names...");
    NamesText names;
    for (const NamesSection& section : kSections) {
      session.CurrentOperation = std::string(section.Step);
      DrawProgress(session, ".");
      // Each kind is merged just before its records are read; an error stops the writing, and the
      // old file is already gone.
      if (const int error = MergeKind(session, session.CompileSet, section.Kind)) return error;
      names.AddSection(section.Comment);
      VisitKindRecords(session.CompileSet, section.Kind, [&](const auto& records) {
        for (std::size_t i = section.First; i < records.Items.size(); ++i) {
          const auto& record = records.Items[i];
          if (record.ID.empty()) continue;  // an empty element 0: no null record in the data
          // Checked at compile time: a record type with no Name member adds no lines.
          if constexpr (requires { record.Name; }) names.AddName(record.ID, record.Name);
        }
      });
    }
    if (const int error = WriteOutputFile(folder, kNamesFileName, names.Text())) return error;
    DrawDone(session);
    return 0;
  });
}

}  // namespace tb
