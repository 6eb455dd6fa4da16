#pragma once

// The checks of the generated game scripts, before anything is written:
// - a research-jump value file with more entries than its arrays hold (500), or a tech-level-1
//   file whose entries reach the first array's end (250) while it holds small- or full-base
//   topics (the script then no longer tells the base types apart): error 90 naming the file
//   and the count of each group;
// - a tech-level-2 or -3 file that spills into its second array: warning 91, the same names;
// - an ID the scripts cannot carry (a double quote or a line break): warning 92; the item is
//   left out of the script.

namespace tb {

struct Session;
struct CompileReport;

void CheckGameScripts(Session& session, CompileReport& report);

}  // namespace tb
