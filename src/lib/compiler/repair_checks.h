#pragma once

// The checks of the repair and construction systems in the compile set: the summary note
// "total repair types" and the project's count (60, an error).

namespace tb {

struct Session;
struct CompileReport;

void CheckCompileRepairs(Session& session, CompileReport& report);

}  // namespace tb
