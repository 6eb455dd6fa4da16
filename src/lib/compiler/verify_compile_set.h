#pragma once

// The verification of the compile set before an archive is made: every check in turn, each
// adding its notes, warnings and errors to the report. A few checks correct the compile set
// in place so that the archive is built with a safe value (their warning says so); the
// project is never changed.

#include <string_view>

namespace tb {

struct Session;
struct CompileReport;

// A research depth that finds every prerequisite loop, whatever its length.
inline constexpr int kFullResearchDepth = -1;

struct VerifyOptions {
  // How deep the research check follows prerequisites looking for loops: the wizard's "Check
  // Research:  Lv." box (0 to 9, kvtb's --research-depth), or kFullResearchDepth.
  int ResearchDepth = kFullResearchDepth;
};

// The "Check Research:  Lv." box: a single digit, anything else counts as 0.
int ParseResearchDepth(std::string_view text);

// Empties the report and runs the checks on the session's compile set (PrepareCompileSet has
// run). The report's errors block the compile.
void VerifyCompileSet(Session& session, CompileReport& report, const VerifyOptions& options = {});

}  // namespace tb
