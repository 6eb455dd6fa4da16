#pragma once

// The game's research tree files: Research.txt, one line of 20 values per topic, and its seven
// companions, one line per prerequisite, upgrade and result, which the counts in the topic's
// line announce. The compile writes them from the compile set; the database tool reads a
// game's files back into the standard (or an import into the project).

#include <array>
#include <string>
#include <string_view>

#include "data/stats_import.h"

namespace tb {

struct Session;
struct DataSet;

inline constexpr int kResearchColumns = 20;
inline constexpr std::string_view kResearchFileName = "Research.txt";
inline constexpr std::string_view kPrerequisitesFileName = "PRResearch.txt";
inline constexpr std::string_view kStructurePrerequisitesFileName = "ResearchStruct.txt";
inline constexpr std::string_view kResearchFunctionsFileName = "ResearchFunctions.txt";
inline constexpr std::string_view kResultComponentsFileName = "ResultComponent.txt";
inline constexpr std::string_view kObsoleteComponentsFileName = "RedComponents.txt";
inline constexpr std::string_view kResultStructuresFileName = "ResultStructure.txt";
inline constexpr std::string_view kObsoleteStructuresFileName = "RedStructure.txt";

// The eight files, Research.txt first.
const std::array<std::string_view, 8>& ResearchFileNames();

// Writes the eight files into "MakeKVA/stats" from the compile set (the topics merged first),
// after deleting any old ones; writes nothing when the project has no topic. Research points
// below 32 are raised to 32 in the compile set. A prerequisite, structure or result item that
// the compile set does not hold is left out and not counted. A topic whose line would not
// give exactly 20 values (a comma in one of its texts) shows "Internal Error:  Could not
// compile the research data." and fails the writer, nothing written; the current operation
// then names the topic. Returns 0 or an error code.
int WriteResearchStats(Session& session);

// Imports a game's research files (Research.txt always asked for, the companions from the
// same folder or asked for, then Names.txt and ResStrings.txt, both optional) into `set`'s
// topics, replacing them only when every file was read; then the functions (Functions.txt) and
// the research messages, each its own import. A project import marks the topics changed.
StatsImportResult ImportResearchStats(Session& session, DataSet& set, SourceFileDialog& dialog);

}  // namespace tb
