#pragma once

// The game's propulsion tables: Propulsion.txt, one line of 12 comma-separated values per
// propulsion system, and BodyPropulsionIMD.txt, one line per graphics entry (chassis,
// propulsion, left model, right model, a running number). The compile writes them from the
// compile set, the design editor shows one propulsion's line, and the import reads a game's
// tables (with Names.txt) into the project or the standard.

#include <string>
#include <string_view>

#include "data/stats_import.h"

namespace tb {

struct Session;
struct DataSet;
struct PropulsionData;

inline constexpr std::string_view kPropulsionFileName = "Propulsion.txt";
inline constexpr std::string_view kBodyPropulsionFileName = "BodyPropulsionIMD.txt";
inline constexpr int kPropulsionColumns = 12;

// One propulsion's line of Propulsion.txt, without line end.
std::string PropulsionStatsLine(const PropulsionData& propulsion);

// Reads a Propulsion.txt line into `propulsion` (no graphics entries). A type word the game
// does not know sets `unknownType` and gives Wheeled. Returns 0, or the error of the first
// column that cannot be read, leaving `propulsion` unchanged.
int ParsePropulsionLine(PropulsionData& propulsion, std::string_view line, bool& unknownType);

// Writes "MakeKVA/stats/Propulsion.txt" and "BodyPropulsionIMD.txt" from the compile set (an
// entry only for a chassis of the compile set) after deleting any old ones; writes nothing
// when the project has no propulsion. Returns 0 or an error code.
int WritePropulsionStats(Session& session);

// Imports a game's Propulsion.txt (always asked for), BodyPropulsionIMD.txt and Names.txt (when
// named) into `set`'s propulsion systems, replacing them only when every line was read.
StatsImportResult ImportPropulsionStats(Session& session, DataSet& set, SourceFileDialog& dialog);

}  // namespace tb
