#pragma once

// The game's terrain tables: PropulsionType.txt (per propulsion type its target-type name,
// "AIR" or "GROUND", and its power ratio) and TerrainTable.txt (per terrain type and
// propulsion type the speed factor), both numbering the propulsion types in the files' own
// order. The compile writes them from the project's table; the import reads them back.

#include <string>
#include <string_view>

#include "data/stats_import.h"

namespace tb {

struct Session;
struct DataSet;

inline constexpr std::string_view kPropulsionTypeFileName = "PropulsionType.txt";
inline constexpr std::string_view kTerrainTableFileName = "TerrainTable.txt";

// Writes both files from the project's table (all nine rows) when some row is enabled, after
// deleting any old ones. Returns 0 or an error code.
int WriteTerrainStats(Session& session);

// The two files' texts for a set's table (what WriteTerrainStats writes).
std::string PropulsionTypeText(const Session& session, const DataSet& set);
std::string TerrainTableText(const DataSet& set);

// Imports a game's PropulsionType.txt (always asked for) and TerrainTable.txt into `set`'s
// table: every cell starts at 100, the power ratios and speed factors read replace them. Only
// `set` changes, and only when both files were read whole; a line that names no propulsion
// type is skipped (and logged), a value that is not a number or names no terrain or
// propulsion stops the import. Into the project, every row becomes the project's own
// (enabled); the standard's rows never are.
StatsImportResult ImportTerrainStats(Session& session, DataSet& set, SourceFileDialog& dialog);

}  // namespace tb
