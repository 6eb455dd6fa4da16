#pragma once

// The warheads of the compiled weapons: a weapon's warhead must be one of the chart's six
// rows, or its line in Weapons.txt would name no warhead at all, which the game cannot load
// (52, an error).

namespace tb {

struct Session;
struct CompileReport;

void CheckCompileWarheads(Session& session, CompileReport& report);

}  // namespace tb
