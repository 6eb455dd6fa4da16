#pragma once

// The checks of the research tree in the compile set: the topic count (11 "ALL"); per topic its
// prerequisites (unknown 7, a structure the topic itself yields 9, auto-research conflicts 10,
// loops 9 to the wizard's depth), no research prerequisite (8), the completion message (12),
// the left icon (18, an error), the menu picture (19), the upgrade (20) and the results (13 to
// 17); the auto-research lists, the research notes and the limits of AddResearchLimitNotes;
// and texts that would break a line of the game's research or message files (70, an error).
//
// Results name items of every kind. What the checks learn of an item comes from the fields its
// record has: `Name`, `DesignWindow`, `VTOLSalvoes` (an aircraft weapon when above 0), and two
// overloads a kind may provide: `IsInternalSystem(record)` (sensors, ECM, repair: an internal
// system rather than a turret) and `StructureTypeOf(record)`. A kind without records yet finds
// nothing, so its items are unknown.

namespace tb {

struct Session;
struct CompileReport;
struct VerifyOptions;

void CheckCompileResearch(Session& session, CompileReport& report, const VerifyOptions& options);

}  // namespace tb
