/*
 * Builds the report tree's three roots in order: Notes, Warnings, Errors. Notes are sorted by key.
 * Cyborg keys "Cyb0" to "Cyb7" and "SCy0" to "SCy7" go under a cyborg list, with help chosen by
 * their digit. "Rs:" goes under the research group. "AC1" to "AC5" go under a level of the
 * auto-research group. Other keys go straight under the root. Groups are made on first use by key,
 * so they appear in order of first need. Messages are grouped by code; each group line is keyed
 * "WC" or "EC" plus the code, and each message is keyed "W" or "E" plus its 1-based place in the
 * whole list.
 */
#include "compiler/report_tree.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "compiler/message_catalogue.h"
#include "core/numbers.h"
#include "data/game_text.h"

namespace tb {

namespace {

// Key is what Child searches for, Text is what the line shows, and Help is its help text.
struct NoteGroup {
  std::string_view Key;
  std::string_view Text;
  std::string_view Help;
};

constexpr NoteGroup kCyborgs{
    "Cy:", "Cyborgs List",
    "Expand this item for a list of all Cyborgs in the current project (both customized and "
    "default)."};
constexpr NoteGroup kSuperCyborgs{
    "SC:", "Super Cyborgs List",
    "Expand this item for a list of all Super Cyborgs in the current project (both customized "
    "and default)."};
constexpr NoteGroup kResearch{"Rs:", "Research Tree",
                              "Describes various aspects about the KV research tree."};
constexpr NoteGroup kAutoResearch{
    "AC:", "Auto Research",
    "Shows what research topics are auto-completed in certain games.  Expand this item for more "
    "information."};

// "AC1" to "AC5", by their digit.
constexpr std::array<NoteGroup, 6> kAutoLevels{{
    {},
    {"AC1", "T3", "Details research that is completed automatically in T3 games."},
    {"AC2", "T2", "Details research that is completed automatically in T2 games."},
    {"AC3", "T1 (Full Bases)",
     "Details research that is completed automatically in T1 (Full Base) games."},
    {"AC4", "T1 (Small Bases)",
     "Details research that is completed automatically in T1 (Small Base) games."},
    {"AC5", "T1 (No Bases)",
     "Details research that is completed automatically in T1 (No Base) games."},
}};

// By the last character of a cyborg note's key.
constexpr std::array<std::string_view, 8> kCyborgHelp{
    "A Project (campaign) cyborg.  Not available during skirmish.",
    "A New Paradigm (campaign) cyborg.  Not available during skirmish.",
    "A Collective (campaign) cyborg.  Not available for skirmish play.",
    "A Nexus (campaign) cyborg.  Not available to the skirmish player.",
    "A cyborg appearing on the Force Editor (otherwise not available for skirmish).",
    "A skirmish cyborg.  Available for all players.",
    "An AI exclusive cyborg.  Not available to the skirmish player.",
    "A Scavenger cyborg.  (Scavs have cyborgs?)",
};

constexpr std::string_view kNotesHelp =
    "Contains various information about the mod being compiled.";
constexpr std::string_view kWarningsHelp =
    "Details various non-fatal data errors, if any, that were encountered while examining the "
    "mod data (both customized and default).  You may still, however, compile your mod for "
    "Kervane.";
constexpr std::string_view kErrorsHelp =
    "Lists various fatal errors, if any, that occured while compiling the mod.  These errors "
    "would cause problems in Kervane, and must be fixed before the mod may be compiled.";

// Lines built without help or color get empty help and black.
ReportTreeLine Line(TreeLineKind kind, std::string key, std::string text, std::string help = {},
                    std::int32_t color = kReportBlack) {
  ReportTreeLine line;
  line.Kind = kind;
  line.Key = std::move(key);
  line.Text = std::move(text);
  line.Help = std::move(help);
  line.Color = color;
  return line;
}

// The child of `parent` with this key, made with `make` when first needed.
template <class Make>
ReportTreeLine& Child(ReportTreeLine& parent, std::string_view key, Make make) {
  // A linear search by key. The returned reference points into parent.Children and holds until
  // that vector grows.
  auto found = std::find_if(parent.Children.begin(), parent.Children.end(),
                            [&](const ReportTreeLine& line) { return line.Key == key; });
  if (found != parent.Children.end()) return *found;
  // `make` runs only when no child has the key, so each group is built once per parent.
  parent.Children.push_back(make());
  return parent.Children.back();
}

ReportTreeLine& Group(ReportTreeLine& parent, const NoteGroup& group) {
  return Child(parent, group.Key, [&] {
    return Line(TreeLineKind::Group, std::string(group.Key), std::string(group.Text),
                std::string(group.Help));
  });
}

// Matches exactly the prefix plus one character from '0' to `last`: "Cyb3" matches, but "Cyb8" and
// "Cyb12" do not.
bool IsListKey(std::string_view key, std::string_view prefix, char last) {
  return key.size() == prefix.size() + 1 && key.starts_with(prefix) && key.back() >= '0' &&
         key.back() <= last;
}

void AddNoteLine(ReportTreeLine& root, const CompileNote& note, std::size_t number) {
  const std::string n = FormatInt(static_cast<long long>(number));
  const std::string_view key = note.Key;
  if (IsListKey(key, "Cyb", '7') || IsListKey(key, "SCy", '7')) {
    const bool super = key.starts_with("SCy");
    // The digit indexes the help list; "SCy5" gives index 5, the skirmish text.
    const std::string help(kCyborgHelp[static_cast<std::size_t>(key.back() - '0')]);
    Group(root, super ? kSuperCyborgs : kCyborgs)
        .Children.push_back(
            Line(TreeLineKind::Note, (super ? "SCy-N" : "Cyb-N") + n, note.Text, help, note.Color));
  } else if (key == kResearch.Key) {
    Group(root, kResearch)
        .Children.push_back(Line(TreeLineKind::Note, "N" + n, note.Text, {}, note.Color));
  } else if (IsListKey(key, "AC", '5') && key.back() >= '1') {
    const NoteGroup& level = kAutoLevels[static_cast<std::size_t>(key.back() - '0')];
    // The inner call makes the auto-research group on the first AC note, and the outer call makes
    // the level under it.
    Group(Group(root, kAutoResearch), level)
        .Children.push_back(Line(TreeLineKind::Note, "N" + n, note.Text, {}, note.Color));
  } else {
    // Any other key, including a group key such as "Cy:", becomes a plain note under the root.
    root.Children.push_back(Line(TreeLineKind::Note, "N" + n, note.Text, {}, note.Color));
  }
}

ReportTreeLine MessageRoot(const std::vector<CompileMessage>& messages, bool errors) {
  // The count goes into the root's text, as in "Warnings (12)".
  const std::string count = " (" + FormatInt(static_cast<long long>(messages.size())) + ")";
  ReportTreeLine root =
      errors ? Line(TreeLineKind::Root, "Error", "Errors" + count, std::string(kErrorsHelp))
             : Line(TreeLineKind::Root, "Notes2", "Warnings" + count, std::string(kWarningsHelp));
  const std::string groupPrefix = errors ? "EC" : "WC";
  const std::string linePrefix = errors ? "E" : "W";
  // Each group holds indexes into `messages`, not copies.
  for (const MessageGroup& group : GroupByCode(messages)) {
    // The title with `true` is shown with the group's count, and the title with `false` becomes
    // the help.
    ReportTreeLine line = Line(TreeLineKind::Group, groupPrefix + FormatInt(group.Code),
                               MessageTitle(group.Code, true) + " (" +
                                   FormatInt(static_cast<long long>(group.Messages.size())) + ")",
                               MessageTitle(group.Code, false));
    for (std::size_t index : group.Messages) {
      const CompileMessage& message = messages[index];
      line.Children.push_back(Line(TreeLineKind::Message,
                                   linePrefix + FormatInt(static_cast<long long>(index) + 1),
                                   VisibleText(MessageText(message, true)),
                                   VisibleLines(MessageText(message, false)), message.Color));
    }
    root.Children.push_back(std::move(line));
  }
  // An empty list keeps the line's default icon and stays collapsed.
  if (!messages.empty()) {
    root.Icon = errors ? TreeIcon::Error : TreeIcon::Warning;
    root.Expanded = true;
  }
  return root;
}

}  // namespace

std::vector<ReportTreeLine> BuildReportTree(const CompileReport& report) {
  ReportTreeLine notes = Line(TreeLineKind::Root, "Notes", "Notes", std::string(kNotesHelp));
  // Notes are numbered from 1 in report order.
  for (std::size_t i = 0; i < report.Notes.size(); ++i) AddNoteLine(notes, report.Notes[i], i + 1);
  std::vector<ReportTreeLine> roots;
  roots.push_back(std::move(notes));
  roots.push_back(MessageRoot(report.Warnings, false));
  roots.push_back(MessageRoot(report.Errors, true));
  return roots;
}

}  // namespace tb
