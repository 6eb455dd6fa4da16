#pragma once

// The game's maintenance tables: Repair.txt (14 values a line) and Construction.txt (12 values
// a line). The compile writes them from the compile set; the import reads a game's tables
// (with Names.txt) into the project or the standard.

#include <string>
#include <string_view>

#include "data/stats_import.h"

namespace tb {

struct Session;
struct DataSet;
struct RepairData;

inline constexpr std::string_view kRepairFileName = "Repair.txt";
inline constexpr std::string_view kConstructionFileName = "Construction.txt";

// One repair system's line of Repair.txt / one construction system's line of Construction.txt,
// without line end.
std::string RepairStatsLine(const RepairData& repair);
std::string ConstructionStatsLine(const RepairData& construction);

// Writes "MakeKVA/stats/Repair.txt" and "Construction.txt" from the compile set (merged
// first), after deleting any old ones; writes neither when the project has no repair or
// construction system. Returns 0 or an error code.
int WriteMaintenanceStats(Session& session);

// What an import reads: "Repair Turrets..." both tables, "Construction Turrets..."
// Construction.txt alone (the set's repair systems stay as they are).
enum class MaintenanceImport { RepairsAndConstruction, ConstructionOnly };

// Imports a game's Repair.txt and Construction.txt (each always asked for), or
// Construction.txt alone, and Names.txt (from the same folder when it is there), into `set`'s
// maintenance array, replacing the imported kinds only when every line was read.
StatsImportResult ImportMaintenanceStats(
    Session& session, DataSet& set, SourceFileDialog& dialog,
    MaintenanceImport what = MaintenanceImport::RepairsAndConstruction);

}  // namespace tb
