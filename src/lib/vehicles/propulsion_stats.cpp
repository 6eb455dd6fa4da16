/*
 * Converts propulsion systems to and from the game's Propulsion.txt and BodyPropulsionIMD.txt.
 * ReadColumn fills one field per column, and ParsePropulsionLine runs it over the 12 columns into
 * a scratch record that it commits only on success. PropulsionStatsLine writes the same columns
 * back in the same order. WritePropulsionStats merges chassis and propulsion into the compile set,
 * builds both tables in memory and writes them after deleting the old files. ImportPropulsionStats
 * reads the lines through RunStatsImport, reorders them for the standard set, then attaches
 * graphics entries and names.
 */
#include "vehicles/propulsion_stats.h"

#include "compiler/build_folder.h"
#include "compiler/compile_progress.h"
#include "compiler/guarded.h"
#include "compiler/merge.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"
#include "data/data_set.h"
#include "data/stats_import_frame.h"
#include "vehicles/propulsion_data.h"

namespace tb {

namespace {

// Returns 0 or the error of StatsInteger or StatsTruth. Columns 0, 1, 8 and 9 cannot fail here.
// Column 0 fills both ID and Name, so a parsed line has its name equal to its ID.
int ReadColumn(int column, const std::string& v, PropulsionData& p, bool& unknownType) {
  switch (column) {
    case 0:
      p.ID = v;
      p.Name = v;
      return 0;
    case 1:
      p.TechLevel = ParseTechLevel(v);
      return 0;
    case 2:
      return StatsInteger(v, p.Cost);
    case 3:
      return StatsInteger(v, p.BuildTime);
    case 4:
      return StatsInteger(v, p.Weight);
    case 5:
      return StatsInteger(v, p.HitPoints);
    case 6:
      return StatsInteger(v, p.SystemPoints);
    case 7:
      return StatsInteger(v, p.BodyPts);
    case 8:
      p.IconGFX = v;
      return 0;
    case 9: {
      // A type word is trimmed before lookup. An unknown word gives a negative type, which is
      // stored as Wheeled while the caller is told through `unknownType`.
      const int type = PropulsionTypeOfWord(Trim(v));
      unknownType = type < 0;
      p.Type = static_cast<std::int16_t>(type < 0 ? kWheeledType : type);
      return 0;
    }
    case 10:
      return StatsInteger(v, p.MaxSpeed);
    case 11:
      return StatsTruth(v, p.DesignWindow);
    // ParsePropulsionLine stops at kPropulsionColumns, so in practice no column reaches this
    // branch.
    default:
      return 0;
  }
}

// Appends the graphics entries of BodyPropulsionIMD.txt to the propulsion systems they name,
// without looking for duplicates; lines of an unknown propulsion or with too few columns are
// skipped.
void ReadGfxLines(Session& session, const std::string& bytes, std::vector<PropulsionData>& props) {
  for (const std::string& line : StatsFileLines(bytes)) {
    const std::vector<std::string> values = SplitStatsLine(line);
    // Lines with fewer than 4 values get -1 without a search, which keeps values[1] to values[3]
    // in range below. Column 0 is the chassis, column 1 the propulsion, and any fifth value (the
    // running number) is ignored.
    const int index = values.size() >= 4 ? FindRecord(props, values[1]) : -1;
    if (index < 0) {
      session.WriteLog("{\\cf12 Warning}:  Skipped the graphics line \"" + line + "\"");
      continue;
    }
    PropulsionGfxData entry;
    entry.BodyID = values[0];
    entry.LeftGFX = values[2];
    entry.RightGFX = values[3];
    props[static_cast<std::size_t>(index)].GfxList.push_back(std::move(entry));
  }
}

}  // namespace

// The column order must match ReadColumn: ID, tech level, cost, build time, weight, hit points,
// system points, body points, icon, type word, max speed, design-window flag. That gives 12
// values, and Name is not written.
std::string PropulsionStatsLine(const PropulsionData& p) {
  std::string line = p.ID;
  for (const std::string& value :
       {std::string(TechLevelText(p.TechLevel)), FormatInt(p.Cost), FormatInt(p.BuildTime),
        FormatInt(p.Weight), FormatInt(p.HitPoints), FormatInt(p.SystemPoints),
        FormatInt(p.BodyPts), p.IconGFX, std::string(PropulsionTypeWord(p.Type)),
        FormatInt(p.MaxSpeed), std::string(p.DesignWindow ? "1" : "0")}) {
    line += ',';
    line += value;
  }
  return line;
}

int ParsePropulsionLine(PropulsionData& propulsion, std::string_view line, bool& unknownType) {
  const std::vector<std::string> values = SplitStatsLine(line);
  // Reading into a local record leaves `propulsion` and `unknownType` untouched when any column
  // fails.
  PropulsionData read;
  bool unknown = false;
  for (int column = 0; column < kPropulsionColumns; ++column) {
    const auto index = static_cast<std::size_t>(column);
    // A line shorter than 12 values fails here. Values past the twelfth are ignored.
    if (index >= values.size()) return kErrSubscriptOutOfRange;
    if (const int error = ReadColumn(column, values[index], read, unknown)) return error;
  }
  propulsion = std::move(read);
  unknownType = unknown;
  return 0;
}

int WritePropulsionStats(Session& session) {
  session.CurrentOperation = "CompileKVA: Propulsion Data";
  return Guarded([&] {
    const auto folder = StatsFolder(session);
    // Old files are deleted first, so a project without propulsion leaves neither file behind.
    if (const int error = DeleteOutputFile(folder, kPropulsionFileName)) return error;
    if (const int error = DeleteOutputFile(folder, kBodyPropulsionFileName)) return error;
    if (CountOf(session.ProjectSet, ComponentKind::Propulsion) == 0) return 0;
    // Chassis are merged as well, because each graphics entry is kept only when its chassis is
    // found in the compile set.
    for (ComponentKind kind : {ComponentKind::Chassis, ComponentKind::Propulsion}) {
      if (const int error = MergeKind(session, session.CompileSet, kind)) return error;
    }
    DrawProgress(session, "Compiling propulsion data");
    const DataSet& compiled = session.CompileSet;
    const auto& props = compiled.Propulsion.Items;
    std::string table;
    std::string graphics;
    table.reserve(props.size() * 96);
    // Counts only the graphics lines actually written, across all propulsions, starting at 1. For
    // example, two propulsions with 2 and 1 kept entries are numbered 1, 2 and 3.
    long long number = 0;
    for (std::size_t i = 0; i < props.size(); ++i) {
      const PropulsionData& p = props[i];
      session.CurrentOperation = "CompileKVA: Propulsion (" + p.ID + ")";
      if (ProgressDotDue(i)) DrawProgress(session, ".");
      table += PropulsionStatsLine(p);
      table += kCrLf;
      for (const PropulsionGfxData& entry : p.GfxList) {
        if (FindById(compiled, ComponentKind::Chassis, entry.BodyID) < 0) continue;
        graphics += entry.BodyID + "," + p.ID + "," + entry.LeftGFX + "," + entry.RightGFX + "," +
                    FormatInt(++number);
        graphics += kCrLf;
      }
    }
    // Reset after the loop so that a failure while writing the files is reported under the whole
    // operation rather than the last propulsion.
    session.CurrentOperation = "CompileKVA: Propulsion Data";
    if (const int error = WriteOutputFile(folder, kPropulsionFileName, table)) return error;
    // The graphics file is written even when it is empty.
    if (const int error = WriteOutputFile(folder, kBodyPropulsionFileName, graphics)) {
      return error;
    }
    DrawProgress(session, std::string(kCrLf) + "...done!" + std::string(kCrLf));
    return 0;
  });
}

StatsImportResult ImportPropulsionStats(Session& session, DataSet& set, SourceFileDialog& dialog) {
  static constexpr StatsImportSpec kSpec{"modProps.ImportPropulsionStats[",
                                         ComponentKind::Propulsion, "propulsions"};
  // The target set is identified by address. Only the standard set gets the null propulsion moved
  // to the front.
  const bool intoStandard = &set == &session.StandardSet;
  return RunStatsImport(
      session, set, dialog, kSpec, &DataSet::Propulsion,
      {{"*Propulsion.txt"}, {kBodyPropulsionFileName, false}},
      [&](ImportSources& files, StatsImportResult& result, std::vector<PropulsionData>& props) {
        std::vector<PropulsionData> read;
        if (!ReadStatsLines(session, kPropulsionFileName, files.Text(0), read, result,
                            [&](const StatsColumns& line, PropulsionData& p) {
                              bool unknownType = false;
                              const int error = ParsePropulsionLine(p, line.Line(), unknownType);
                              // The warning is shown only for a line that otherwise parsed.
                              if (error == 0 && unknownType) {
                                ShowInfo(session.Ui, "Invalid propulsion type for " + p.ID +
                                                         ".  \"Wheeled\" has been assumed.");
                              }
                              return error;
                            })) {
          return result.Error;
        }
        props = NullFirst(std::move(read), intoStandard,
                          [](const PropulsionData& p) { return p.ID == kNullPropulsionId; });
        // Graphics entries are attached after the reordering, so the positions FindRecord returns
        // are those of the final list.
        if (files.Has(1)) ReadGfxLines(session, files.Text(1), props);
        AssignImportedNames(session, files, props, "Internal error: unable to locate name for ");
        return 0;
      });
}

}  // namespace tb
