#pragma once

// The game's research message files: six "ResMessages" files (the messages of each tech-level
// group, each opened by its null line) and ResStrings.txt, the messages' text lines under the
// keys the message lines name.

#include <array>
#include <string_view>

#include "data/stats_import.h"

namespace tb {

struct Session;
struct DataSet;

inline constexpr std::string_view kResStringsFileName = "ResStrings.txt";
// Files 1 to 6 in order: ResMessages1, 12, 2, 23, 3 and All.
const std::array<std::string_view, 6>& MessageFileNames();

// Writes the message files into "MakeKVA/stats" from the compile set (the messages merged
// first), after deleting every "ResMessages*.txt" and ResStrings.txt; writes nothing when the
// project has no message. Message i goes to file (i mod 3) + 1; the other files hold only their
// null line. A double quote in a text is written (and kept in the compile set) as two
// apostrophes. Returns 0 or an error code.
int WriteMessageStats(Session& session);

// Imports the messages of a game's files into `set`: ResMessagesAll.txt (always asked for)
// names the folder whose "ResMessages*.txt" files are read, in name order; ResStrings.txt is
// asked for too. Messages are found by ID or added (the files' null lines are not messages);
// messages the files do not name stay. Then every key is looked up in ResStrings.txt.
// Nothing changes unless every file was read; a project import marks the messages changed.
StatsImportResult ImportMessageStats(Session& session, DataSet& set, SourceFileDialog& dialog);

}  // namespace tb
