#pragma once

// The report as the compile wizard shows it: three roots, "Notes", "Warnings (<n>)" and
// "Errors (<n>)"; notes grouped into the cyborg lists, the research tree and the auto-research
// levels; warnings and errors grouped by code under their catalogue title with a count. Every
// line carries its key, colour and the help text shown when it is clicked.

#include <cstdint>
#include <string>
#include <vector>

#include "compiler/compile_report.h"

namespace tb {

enum class TreeLineKind { Root, Group, Note, Message };
enum class TreeIcon { None, Warning, Error };

struct ReportTreeLine {
  TreeLineKind Kind = TreeLineKind::Note;
  std::string Key;
  std::string Text;
  std::int32_t Color = kReportBlack;
  std::string Help;  // a message's detail text, a group's explanation
  TreeIcon Icon = TreeIcon::None;
  bool Expanded = false;
  std::vector<ReportTreeLine> Children;
};

// The roots "Notes" (key "Notes"), "Warnings (<n>)" ("Notes2") and "Errors (<n>)" ("Error").
// Keys below them: note lines "N<i>" (cyborg lines "Cyb-N<i>" and "SCy-N<i>"), note groups
// "Cy:", "SC:", "Rs:", "AC:" and "AC1" to "AC5"; code groups "WC<code>" and "EC<code>";
// message lines "W<j>" and "E<j>". Numbers i and j count from 1. A root with messages shows
// its icon and is expanded.
std::vector<ReportTreeLine> BuildReportTree(const CompileReport& report);

}  // namespace tb
