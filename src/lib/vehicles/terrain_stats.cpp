/*
 * Compiles and imports PropulsionType.txt and TerrainTable.txt. Cell 0 of each row comes from
 * PropulsionType.txt. Cells 1 to 12 are speed factors, written to TerrainTable.txt as terrain 0 to
 * 11. Rows map to the files' propulsion indexes through TerrainFileIndexOfRow and
 * TerrainRowOfFileIndex. The import fills a copy of the table set to 100 throughout, reads power
 * ratios first and speed factors second, and assigns the copy to the set only when both succeed.
 */
#include "vehicles/terrain_stats.h"

#include <limits>

#include "compiler/build_folder.h"
#include "compiler/compile_progress.h"
#include "compiler/guarded.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"
#include "data/data_set.h"
#include "vehicles/propulsion_data.h"

namespace tb {

namespace {

// The name of a propulsion type as the warheads chart's target types give it (entries 1 to 9
// are the propulsion types in row order), else the game's own word.
std::string TypeName(const Session& session, int row) {
  const auto& types = session.Master.TargetTypes;
  const auto index = static_cast<std::size_t>(row);
  // The target-type name is used only when the entry at the row's index exists, is flagged as a
  // propulsion type and is not empty; otherwise the game's own word is used.
  if (index < types.size() && types[index].IsPropulsion && !types[index].Name.empty()) {
    return types[index].Name;
  }
  return std::string(PropulsionTypeWord(row));
}

// The values of a text file separated by commas and line ends (empty lines have none).
std::vector<std::string> Values(std::string_view bytes) {
  std::vector<std::string> values;
  for (const std::string& line : StatsFileLines(bytes)) {
    // Each value is trimmed, and values from all lines go into one list.
    for (const std::string& value : SplitStatsLine(line)) values.push_back(Trim(value));
  }
  return values;
}

int ReadCell(const std::string& text, std::int16_t& cell) {
  return StatsInteger(text, cell);
}

int ReadPowerRatios(Session& session, const std::string& bytes, TerrainTable& table) {
  for (const std::string& line : StatsFileLines(bytes)) {
    const std::vector<std::string> values = SplitStatsLine(line);
    // The row comes from the first value's word; a line with an unknown word or fewer than three
    // values is logged and skipped.
    const int row = PropulsionTypeOfWord(Trim(values.front()));
    if (row < 0 || values.size() < 3) {
      session.WriteLog("{\\cf12 Warning}:  Skipped the line \"" + line +
                       "\"; it names no propulsion type");
      continue;
    }
    // Everything after the second comma is the number.
    const std::size_t second = line.find(',', line.find(',') + 1);
    const int error =
        ReadCell(Trim(line.substr(second + 1)), table.Rows[static_cast<std::size_t>(row)].Cells[0]);
    // The first bad number stops the import; cells written so far exist only in the caller's copy.
    if (error != 0) {
      session.WriteLog("{\\cf12 Error} #" + FormatInt(error) + " in the line \"" + line +
                       "\"; nothing was imported");
      return error;
    }
  }
  return 0;
}

int ReadSpeedFactors(Session& session, const std::string& bytes, TerrainTable& table) {
  const std::vector<std::string> values = Values(bytes);
  // Values are counted over the whole file, so 107 values fail before any entry is stored.
  if (values.size() % 3 != 0) {
    session.WriteLog("{\\cf12 Error}:  " + std::string(kTerrainTableFileName) + " holds " +
                     FormatInt(static_cast<long long>(values.size())) +
                     " numbers, not groups of three; nothing was imported");
    return kErrInputPastEnd;
  }
  for (std::size_t i = 0; i < values.size(); i += 3) {
    int terrain = 0;
    int index = 0;
    std::int16_t value = 0;
    // The terrain must lie in 0 to kTerrainTypes - 1 and the propulsion index in 0 to kTerrainRows
    // - 1; the first failing check's error is kept.
    int error = StatsInteger(values[i], terrain, 0, kTerrainTypes - 1);
    if (error == 0) error = StatsInteger(values[i + 1], index, 0, kTerrainRows - 1);
    if (error == 0) error = ReadCell(values[i + 2], value);
    if (error != 0) {
      session.WriteLog("{\\cf12 Error} #" + FormatInt(error) + " in the entry \"" + values[i] +
                       "," + values[i + 1] + "," + values[i + 2] + "\"; nothing was imported");
      return error;
    }
    const int row = TerrainRowOfFileIndex(index);
    // Cell 0 holds the power ratio, so terrain 0 lands in cell 1.
    table.Rows[static_cast<std::size_t>(row)].Cells[static_cast<std::size_t>(terrain + 1)] = value;
  }
  return 0;
}

}  // namespace

std::string PropulsionTypeText(const Session& session, const DataSet& set) {
  std::string text;
  for (int row = 0; row < kTerrainRows; ++row) {
    const std::string name = TypeName(session, row);
    // A name counts as air when it appears anywhere in that string, so "Lift" or "Propellor" give
    // AIR.
    const bool air = std::string_view("LiftJumpPropellor").find(name) != std::string_view::npos;
    text += name + "," + (air ? "AIR" : "GROUND") + "," +
            FormatInt(set.Terrain.Rows[static_cast<std::size_t>(row)].PowerRatio());
    text += kCrLf;
  }
  return text;
}

std::string TerrainTableText(const DataSet& set) {
  std::string text;
  for (int row = 0; row < kTerrainRows; ++row) {
    const TerrainRow& cells = set.Terrain.Rows[static_cast<std::size_t>(row)];
    for (int terrain = 1; terrain <= kTerrainTypes; ++terrain) {
      text += FormatInt(terrain - 1) + "," + FormatInt(TerrainFileIndexOfRow(row)) + "," +
              FormatInt(cells.Cells[static_cast<std::size_t>(terrain)]);
      text += kCrLf;
    }
  }
  return text;
}

int WriteTerrainStats(Session& session) {
  session.CurrentOperation = "CompileKVA: Terrain Data";
  return Guarded([&] {
    const auto folder = StatsFolder(session);
    if (const int error = DeleteOutputFile(folder, kPropulsionTypeFileName)) return error;
    if (const int error = DeleteOutputFile(folder, kTerrainTableFileName)) return error;
    const DataSet& project = session.ProjectSet;
    // The files are deleted before this check, so a table with no enabled row leaves neither file.
    if (!project.Terrain.AnyEnabled()) return 0;
    DrawProgress(session, "Compiling terrain data");
    // One progress dot is drawn per row, before the files are written.
    for (int row = 0; row < kTerrainRows; ++row) DrawProgress(session, ".");
    if (const int error = WriteOutputFile(folder, kPropulsionTypeFileName,
                                          PropulsionTypeText(session, project))) {
      return error;
    }
    if (const int error =
            WriteOutputFile(folder, kTerrainTableFileName, TerrainTableText(project))) {
      return error;
    }
    DrawDone(session);
    return 0;
  });
}

StatsImportResult ImportTerrainStats(Session& session, DataSet& set, SourceFileDialog& dialog) {
  StatsImportResult result;
  session.WriteLog("modTerrain.ImportTerrainStats[");
  const std::string typesPath = LocateSourceFile(session, dialog, "*PropulsionType.txt");
  const std::string tablePath =
      typesPath.empty() ? std::string() : LocateSourceFile(session, dialog, "TerrainTable.txt");
  if (typesPath.empty() || tablePath.empty()) {
    result.Cancelled = true;
    session.WriteLog("]Cancelled");
    return result;
  }
  result.Error = Guarded([&] {
    std::string types;
    std::string factors;
    if (const int error = ReadImportOrTell(session, typesPath, types)) return error;
    if (const int error = ReadImportOrTell(session, tablePath, factors)) return error;
    TerrainTable table = set.Terrain;
    // Every cell, power ratio included, starts at 100, so anything the files do not give reads as
    // 100.
    for (TerrainRow& row : table.Rows) row.Cells.fill(100);
    if (const int error = ReadPowerRatios(session, types, table)) return error;
    if (const int error = ReadSpeedFactors(session, factors, table)) return error;
    // The project is told apart from the standard by the set's address.
    const bool intoProject = &set == &session.ProjectSet;
    for (TerrainRow& row : table.Rows) row.Enabled = intoProject;
    set.Terrain = table;
    result.Records = kTerrainRows;
    if (intoProject) {
      MarkChanged(session, set, KindNumber(ComponentKind::Terrain), 2);
    } else {
      // The project's rows that are not its own hold the stock values.
      FollowStandardRows(session, session.ProjectSet);
    }
    // The hook is optional, and it refreshes the editors with the project set even after an import
    // into the standard.
    if (session.Hooks.RefreshEditors) session.Hooks.RefreshEditors(session.ProjectSet);
    return 0;
  });
  session.WriteLog(result.Error == 0 ? "]Terrain table imported"
                                     : "]Import failed with error #" + FormatInt(result.Error));
  return result;
}

}  // namespace tb
