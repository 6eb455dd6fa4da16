#pragma once

// The imports of the game's stats files, one line per kind: the word kvtb's --kind takes, the
// kind, the import, and how the result is told ("Imported 12 chassis").

#include <span>
#include <string>
#include <string_view>

#include "data/component_kind.h"
#include "data/stats_import.h"

namespace tb {

struct Session;
struct DataSet;

struct StatsImporter {
  std::string_view Key;  // "weapons", "chassis", "propulsion", "terrain"
  ComponentKind Kind;
  StatsImportResult (*Import)(Session& session, DataSet& set, SourceFileDialog& dialog);
  std::string_view Words;  // what the records are called in the result line
};

std::span<const StatsImporter> StatsImporters();
const StatsImporter* FindStatsImporter(std::string_view key);
const StatsImporter* FindStatsImporter(ComponentKind kind);

// "Imported <n> <words>", or for the terrain table "Imported the terrain table".
std::string ImportedText(const StatsImporter& importer, const StatsImportResult& result);

}  // namespace tb
