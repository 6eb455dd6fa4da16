#pragma once

// The checks of the propulsion systems in the compile set: the summary note, graphics entries
// for a chassis the compile set does not hold (36) or for one chassis more than once (37), and
// more propulsion systems on the design screen than it holds (4).

namespace tb {

struct Session;
struct CompileReport;

void CheckCompilePropulsion(Session& session, CompileReport& report);

}  // namespace tb
