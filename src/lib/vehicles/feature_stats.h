#pragma once

// The game's feature table Features.txt: one line of 11 values per feature. The compile writes
// it from the compile set; the import reads a game's table (with Names.txt) into a set.

#include <string>
#include <string_view>

#include "data/stats_import.h"

namespace tb {

struct Session;
struct DataSet;
struct FeatureData;

inline constexpr std::string_view kFeaturesFileName = "Features.txt";
inline constexpr int kFeatureColumns = 11;

// One Features.txt line, without line end.
std::string FeatureStatsLine(const FeatureData& feature);
// Reads a Features.txt line into `feature`. Returns 0 or the error of the first column that
// cannot be read, `feature` unchanged then.
int ParseFeatureLine(FeatureData& feature, std::string_view line);

// Writes "MakeKVA/stats/Features.txt" from elements 1..N of the compile set after deleting an
// old one; nothing when the project has no features. Returns 0 or an error code.
int WriteFeatureStats(Session& session);

// Imports a game's Features.txt (always asked for) and Names.txt (when named) into `set`'s
// features, replacing them only when every line was read.
StatsImportResult ImportFeatureStats(Session& session, DataSet& set, SourceFileDialog& dialog);

}  // namespace tb
