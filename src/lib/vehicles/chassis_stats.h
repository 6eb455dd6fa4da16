#pragma once

// The game's chassis table Body.txt: one line of 15 comma-separated values per chassis. The
// compile writes it from the compile set, the design editor shows one chassis' line, and the
// import reads a game's table (with Names.txt) into the project or the standard.

#include <string>
#include <string_view>

#include "data/stats_import.h"

namespace tb {

struct Session;
struct DataSet;
struct ChassisData;

inline constexpr std::string_view kBodyFileName = "Body.txt";
inline constexpr int kBodyColumns = 15;

// Size words: the editor's list ("Light" ... "Super Heavy") and Body.txt's ("LIGHT" ...
// "SUPER HEAVY"); empty out of range. A word read (any case, blanks around ignored) gives
// 1 "medium", 2 "heavy", 3 "super heavy" and 0 for anything else.
std::string_view ChassisSizeListText(int size);
std::string_view ChassisSizeWord(int size);
int ChassisSizeOfWord(std::string_view word);

// One chassis' line of Body.txt as the compile writes it (a cost or build time below 1 is
// written as 1), without line end.
std::string ChassisStatsLine(const ChassisData& chassis);
// The same line as the design editor shows it: cost and build time as stored.
std::string ChassisRowText(const ChassisData& chassis);

// Reads a Body.txt line into `chassis` (Spare, Ignore and AutoEnable become 0). Returns 0, or
// the error of the first column that cannot be read (a missing column, a non-number, a number
// too large for its field), leaving `chassis` unchanged.
int ParseChassisLine(ChassisData& chassis, std::string_view line);

// Writes "MakeKVA/stats/Body.txt" from the compile set after deleting any old one; writes
// nothing when the project has no chassis. Returns 0 or an error code.
int WriteBodyStats(Session& session);

// Imports a game's Body.txt (always asked for) and Names.txt (when named) into `set`'s chassis,
// replacing them only when every line was read.
StatsImportResult ImportBodyStats(Session& session, DataSet& set, SourceFileDialog& dialog);

}  // namespace tb
