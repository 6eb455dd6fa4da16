#pragma once

// The checks of the weapons in the compile set (elements 1 on): the summary note, a
// designable ground weapon without a model (35), an indirect flight path on a VTOL weapon
// (25, an error), and salvo settings that the game would not honour (24), which are corrected
// in the compile set so that the weapon is written as single-fire. The project is never
// changed. Running the checks again finds the corrected values and reports no code 24; the
// next merge of the weapons restores the project's values.

namespace tb {

struct Session;
struct CompileReport;

void CheckCompileWeapons(Session& session, CompileReport& report);

}  // namespace tb
