#pragma once

// The checks of the chassis in the compile set: the summary note and more chassis on the
// design screen than it holds (3).

namespace tb {

struct Session;
struct CompileReport;

void CheckCompileChassis(Session& session, CompileReport& report);

}  // namespace tb
