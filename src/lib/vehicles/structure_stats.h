#pragma once

// The game's structure tables: Structures.txt (one line of 25 values per structure, the
// demolish entry first), StructureWeapons.txt and StructureFunctions.txt (the weapon and the
// function of each structure that has one). The compile writes them from the compile set; the
// import reads a game's tables (with Names.txt, then its functions) into a set.

#include <string>
#include <string_view>

#include "data/stats_import.h"

namespace tb {

struct Session;
struct DataSet;
struct StructureData;

inline constexpr std::string_view kStructuresFileName = "Structures.txt";
inline constexpr std::string_view kStructureWeaponsFileName = "StructureWeapons.txt";
inline constexpr std::string_view kStructureFunctionsFileName = "StructureFunctions.txt";
inline constexpr int kStructureColumns = 25;

// One Structures.txt line (without line end). `demolish` writes "DEMOLISH" as the type;
// `weaponListed` is the last column (the structure's weapon is in StructureWeapons.txt).
std::string StructureStatsLine(const StructureData& structure, bool demolish, bool weaponListed);

// Reads a Structures.txt line into `structure`; the function and the weapon columns are left
// to the caller (`hasFunction`, `hasWeapon`). Returns 0 or the error of the first column that
// cannot be read (a missing column, a non-number, a number too large), `structure` unchanged.
int ParseStructureLine(StructureData& structure, std::string_view line, bool& hasFunction,
                       bool& hasWeapon);

// The second value of the first line of a StructureWeapons.txt or StructureFunctions.txt
// whose first value is exactly `id`; empty when there is none.
std::string ListedValueOf(std::string_view bytes, std::string_view id);

// Writes Structures.txt, StructureWeapons.txt and StructureFunctions.txt into
// "MakeKVA/stats" from the compile set after deleting old ones; nothing when the project has
// no structures. Returns 0 or an error code.
int WriteStructureStats(Session& session);

// Imports a game's Structures.txt, StructureWeapons.txt and StructureFunctions.txt (all three
// asked for; no answer changes nothing) with Names.txt (when named) into `set`'s structures,
// replacing them only when every line was read; then the functions (Functions.txt).
StatsImportResult ImportStructureStats(Session& session, DataSet& set, SourceFileDialog& dialog);

}  // namespace tb
