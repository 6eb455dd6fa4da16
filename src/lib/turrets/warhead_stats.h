#pragma once

// The game's warhead tables: ZareroZarifier.txt (effect against each propulsion type) and
// StructureModifier.txt (against each structure strength), one line per warhead and target:
// the warhead's name, the target's name and the percentage.

#include <string_view>

namespace tb {

struct Session;

inline constexpr std::string_view kPropulsionModifierFileName = "ZareroZarifier.txt";
inline constexpr std::string_view kStructureModifierFileName = "StructureModifier.txt";

// Writes both files into "MakeKVA/stats" from the project's chart (all six rows, enabled or
// not) after deleting any old ones; writes nothing when no row of the project is enabled.
// Returns 0 or an error code.
int WriteWarheadStats(Session& session);

}  // namespace tb
