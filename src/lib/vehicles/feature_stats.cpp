/*
 * Reads and writes the game's feature table, Features.txt. ReadColumns turns one comma-separated
 * line into a FeatureData, and both ParseFeatureLine and the import use it. FeatureStatsLine does
 * the reverse for the compile, so the two must keep the same column order. The import hands
 * ReadColumns to the shared stats reader and then passes the features it read to
 * AssignImportedNames.
 */
#include "vehicles/feature_stats.h"

#include "compiler/guarded.h"
#include "compiler/kind_table_writer.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"
#include "data/data_set.h"
#include "data/stats_import_frame.h"
#include "vehicles/feature_data.h"
#include "vehicles/structure_words.h"

namespace tb {

namespace {

// Columns are numbered from 0. Column 8 is never read, and Ignore and IndexHint keep their
// defaults. Reading stops at the first column that fails and returns that column's error, leaving
// later fields unread.
int ReadColumns(const StatsColumns& c, FeatureData& f) {
  std::string value;
  if (const int e = c.Text(0, f.ID)) return e;
  // The name starts out equal to the ID. The import passes the features to AssignImportedNames
  // only after all lines have been read.
  f.Name = f.ID;
  if (const int e = c.Number(1, f.Width)) return e;
  if (const int e = c.Number(2, f.Length)) return e;
  if (const int e = c.Text(3, value)) return e;
  // Column 3 is inverted: "0" means indestructible, and any other text, "1" included, means
  // destructible.
  f.Indestructible = Trim(value) == "0";
  if (const int e = c.Number(4, f.Armor)) return e;
  if (const int e = c.Number(5, f.BodyPts)) return e;
  if (const int e = c.Text(6, f.FeatureGFX)) return e;
  if (const int e = c.Text(7, value)) return e;
  f.Type = static_cast<std::int16_t>(FeatureTypeOfWord(value));
  if (const int e = c.Text(9, value)) return e;
  // Columns 9 and 10 are true for any text except "0", so "2" also counts as set.
  f.MiscFlag = Trim(value) != "0";
  if (const int e = c.Text(10, value)) return e;
  f.Obstacle = Trim(value) != "0";
  return 0;
}

}  // namespace

std::string FeatureStatsLine(const FeatureData& f) {
  std::string line = f.ID;
  line.reserve(96);
  auto add = [&](std::string_view value) {
    line += ',';
    line += value;
  };
  add(FormatInt(f.Width));
  add(FormatInt(f.Length));
  // Mirrors the reading of column 3: an indestructible feature writes "0".
  add(f.Indestructible ? "0" : "1");
  add(FormatInt(f.Armor));
  add(FormatInt(f.BodyPts));
  add(f.FeatureGFX);
  add(FeatureTypeWord(f.Type));
  // Column 8, which ReadColumns skips, is always written as "1".
  add("1");
  add(f.MiscFlag ? "1" : "0");
  add(f.Obstacle ? "1" : "0");
  return line;
}

int ParseFeatureLine(FeatureData& feature, std::string_view line) {
  FeatureData read;
  if (const int error = ReadColumns(StatsColumns(line), read)) return error;
  // A fresh FeatureData is filled, so on success the fields no column holds (Ignore, IndexHint) go
  // back to their defaults.
  feature = std::move(read);
  return 0;
}

int WriteFeatureStats(Session& session) {
  static constexpr KindTable kTable{ComponentKind::Feature,      kFeaturesFileName,
                                    "CompileKVA: Features Data", "CompileKVA: Feature",
                                    "Compiling feature data",    1};
  return WriteKindTable(session, kTable, &DataSet::Features, FeatureStatsLine);
}

StatsImportResult ImportFeatureStats(Session& session, DataSet& set, SourceFileDialog& dialog) {
  static constexpr StatsImportSpec kSpec{"modFeatures.ImportFeatureStats[", ComponentKind::Feature,
                                         "feature types"};
  return RunStatsImport(
      session, set, dialog, kSpec, &DataSet::Features, {{"*Features.txt"}},
      [&](ImportSources& files, StatsImportResult& result, std::vector<FeatureData>& features) {
        if (!ReadStatsLines(session, kFeaturesFileName, files.Text(0), features, result,
                            ReadColumns)) {
          return result.Error;
        }
        AssignImportedNames(session, files, features,
                            "Internal error: unable to locate name for feature type ");
        return 0;
      });
}

}  // namespace tb
