#pragma once

// The checks of the functions in the compile set: the summary note, upgrades that no research
// topic applies (22), and texts that would break a line of Functions.txt or Upgrades.txt (70,
// an error).

namespace tb {

struct Session;
struct CompileReport;

void CheckCompileFunctions(Session& session, CompileReport& report);

}  // namespace tb
