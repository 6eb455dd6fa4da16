#pragma once

// The checks of the unit templates in the compile set: the summary note and the cyborg list
// notes; unknown chassis (32) or propulsion (33) and a chassis without cost and build time
// (23); missing propulsion models (34); the secondary systems (43 unknown, 44 of the wrong
// kind or a turret, 45 a sight range too short); the turret (40 unknown, 42 of the wrong sort
// or an air weapon on the ground and the other way round); turrets the unit type cannot carry
// (41); more cyborg templates than the game takes (5).

namespace tb {

struct Session;
struct CompileReport;

void CheckCompileTemplates(Session& session, CompileReport& report);

}  // namespace tb
