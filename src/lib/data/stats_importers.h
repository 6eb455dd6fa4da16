#pragma once

// Every import of the game's stats files, by the word that names it (kvtb import-stats
// --kind) and the words its messages use. A kind with an importer adds its line to the table.

#include <span>
#include <string_view>

#include "data/component_kind.h"
#include "data/stats_import.h"

namespace tb {

struct StatsImporter {
  std::string_view Word;   // "weapons", "sensors", "ecm" ...
  std::string_view Words;  // what was imported, in messages ("sensor and ECM systems")
  ComponentKind Kind;      // the array it fills
  StatsImportResult (*Import)(Session& session, DataSet& set, SourceFileDialog& dialog);
};

std::span<const StatsImporter> StatsImporters();
// The importer of a word (exact), or nothing.
const StatsImporter* FindStatsImporter(std::string_view word);

}  // namespace tb
