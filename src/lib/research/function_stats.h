#pragma once

// The game's function tables: Functions.txt (the functions of structures, and the upgrades
// unless they go to a table of their own) and Upgrades.txt, one line per function: the type
// word, the ID and the type's values.

#include <string>
#include <string_view>
#include <vector>

#include "data/stats_import.h"

namespace tb {

struct Session;
struct DataSet;
struct FunctionData;

inline constexpr std::string_view kFunctionsFileName = "Functions.txt";
inline constexpr std::string_view kUpgradesFileName = "Upgrades.txt";

// One function's line without its line end; empty for a type outside 1..20. `wallSerial` is
// the serial number of the last wall function written (50 before the first); a wall function
// raises it by 2 and writes the new number.
std::string FunctionStatsLine(const FunctionData& function, int& wallSerial);

// Writes "MakeKVA/stats/Functions.txt" from the compile set (merged first; by type, then ID),
// and, when the project's "Sorted Functions Data" flag (CompileFlags bit 1) is set, the
// upgrades (types 8 to 20) into "Upgrades.txt" instead; old files are deleted first and
// nothing is written when the project has no function. Returns 0 or an error code.
int WriteFunctionStats(Session& session);

enum class FunctionLineResult {
  Recognised,  // the word names a type, and the line has its values
  Unknown,     // an unknown word: the function keeps its ID, type 0, no parameters
  TooShort,    // a known word, but the line lacks values the type needs
};

// Fills `function` from a Functions.txt line split at its commas (value 0 the word, value 1
// the ID): the type and its parameters; the signature is left as it was.
FunctionLineResult ParseFunctionLine(const std::vector<std::string>& values,
                                     FunctionData& function);

// Imports a game's Functions.txt (always asked for), and an Upgrades.txt beside it when there
// is one, into `set`'s functions, replacing them only when every line was read. A project
// import marks the functions changed.
StatsImportResult ImportFunctionStats(Session& session, DataSet& set, SourceFileDialog& dialog);

}  // namespace tb
