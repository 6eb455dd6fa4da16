#pragma once

// The game's commander table, Brain.txt: nine values a line (ID, tech level, the build power,
// build points and weight as differences from the reference weapon, 0, 0, the weapon's ID, 0).
// The compile writes it from the compile set; the import reads a game's table (with Names.txt)
// into the project or the standard.

#include <string>
#include <string_view>

#include "data/stats_import.h"

namespace tb {

struct Session;
struct DataSet;
struct CommanderData;
struct WeaponData;

inline constexpr std::string_view kBrainFileName = "Brain.txt";
inline constexpr std::string_view kNullBrainLine = "ZNULLBRAIN,Level All,0,0,0,0,0,ZNULLWEAPON,0";

// The commander's line of Brain.txt, without line end. `weapon` is its reference weapon among
// the compiled weapons, or nullptr when that has none of its ID: the differences are then
// "0,0,0", as they are when the commander takes the weapon's values.
std::string BrainStatsLine(const CommanderData& commander, const WeaponData* weapon);

// Writes "MakeKVA/stats/Brain.txt" from the compile set (commanders and weapons merged first),
// after deleting any old one; writes nothing when the project has no commander. Returns 0 or
// an error code.
int WriteBrainStats(Session& session);

// Imports a game's Brain.txt (always asked for) and Names.txt (from the same folder when it is
// there) into `set`'s commanders, replacing them only when every line was read. The amounts
// are the reference weapon's (found in `set`, else in the standard) plus the differences; a
// commander whose differences are all 0 takes the weapon's values ("Let KV determine factory
// settings").
StatsImportResult ImportCommanderStats(Session& session, DataSet& set, SourceFileDialog& dialog);

}  // namespace tb
