/*
 * Turns chassis into Body.txt lines and back. LineText builds one line for both the compile and
 * the editor. ParseChassisLine splits a line and reads its 15 columns through ReadColumn into a
 * scratch record, committing only when all columns read. The size words map between numbers and
 * text. WriteBodyStats and ImportBodyStats hand these functions to the generic table writer and
 * the stats import.
 */
#include "vehicles/chassis_stats.h"

#include <array>

#include "compiler/guarded.h"
#include "compiler/kind_table_writer.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"
#include "data/data_set.h"
#include "data/stats_import_frame.h"
#include "vehicles/chassis_data.h"

namespace tb {

namespace {

constexpr std::array<std::string_view, kChassisSizes> kListTexts{"Light", "Medium", "Heavy",
                                                                 "Super Heavy"};
constexpr std::array<std::string_view, kChassisSizes> kWords{"LIGHT", "MEDIUM", "HEAVY",
                                                             "SUPER HEAVY"};

// Columns: ID, tech level, size word, cost, build time, weight, body points, model, system points,
// constant 1, engine output, kinetic and thermal armour, jet trail model, design window.
// ReadColumn must use the same order.
std::string LineText(const ChassisData& c, bool forGame) {
  // Only game lines raise values to 1: a cost of -5 is written 1 for the game but -5 for the
  // editor.
  auto atLeastOne = [forGame](long long value) { return forGame && value <= 0 ? 1 : value; };
  std::string line;
  line.reserve(128);
  auto add = [&](std::string_view value) {
    line += ',';  // after the ID, even an empty one
    line += value;
  };
  line += c.ID;
  add(TechLevelText(c.TechLevel));
  add(ChassisSizeWord(c.Size));
  add(FormatInt(atLeastOne(c.Cost)));
  add(FormatInt(atLeastOne(c.BuildTime)));
  add(FormatInt(c.Weight));
  add(FormatInt(c.BodyPts));
  add(c.BodyGFX);
  add(FormatInt(c.SystemPoints));
  // Column 9 is always 1 and has no chassis field behind it.
  add("1");
  add(FormatInt(c.EngineOutput));
  add(FormatInt(c.Armor[0]));
  add(FormatInt(c.Armor[1]));
  add(c.JetTrailGFX);
  add(c.DesignWindow ? "1" : "0");
  return line;
}

// Returns 0 or the error from StatsInteger or StatsTruth for that column. Column 9, and any column
// number not listed, falls to the default and is ignored.
int ReadColumn(int column, const std::string& v, ChassisData& c) {
  switch (column) {
    case 0:
      c.ID = v;
      // The name starts as the ID; an import replaces it afterwards through AssignImportedNames.
      c.Name = v;
      return 0;
    case 1:
      c.TechLevel = ParseTechLevel(v);
      return 0;
    case 2:
      c.Size = static_cast<std::int16_t>(ChassisSizeOfWord(v));
      return 0;
    case 3:
      return StatsInteger(v, c.Cost);
    case 4:
      return StatsInteger(v, c.BuildTime);
    case 5:
      return StatsInteger(v, c.Weight);
    case 6:
      return StatsInteger(v, c.BodyPts);
    case 7:
      c.BodyGFX = v;
      return 0;
    case 8:
      return StatsInteger(v, c.SystemPoints);
    case 10:
      return StatsInteger(v, c.EngineOutput);
    case 11:
      return StatsInteger(v, c.Armor[0]);
    case 12:
      return StatsInteger(v, c.Armor[1]);
    case 13:
      c.JetTrailGFX = v;
      return 0;
    case 14:
      return StatsTruth(v, c.DesignWindow);
    default:
      return 0;  // column 10 is always 1 and not read
  }
}

}  // namespace

std::string_view ChassisSizeListText(int size) {
  return size >= 0 && size < kChassisSizes ? kListTexts[static_cast<std::size_t>(size)] : "";
}

std::string_view ChassisSizeWord(int size) {
  return size >= 0 && size < kChassisSizes ? kWords[static_cast<std::size_t>(size)] : "";
}

// The loop starts at 1, so "LIGHT" and any unknown word both give 0; for example " heavy " is
// trimmed and matches 2.
int ChassisSizeOfWord(std::string_view word) {
  const std::string text = Trim(word);
  for (int size = 1; size < kChassisSizes; ++size) {
    if (EqualsNoCase(text, kWords[static_cast<std::size_t>(size)])) return size;
  }
  return 0;
}

std::string ChassisStatsLine(const ChassisData& chassis) {
  return LineText(chassis, true);
}

std::string ChassisRowText(const ChassisData& chassis) {
  return LineText(chassis, false);
}

// Parsing into a scratch record keeps `chassis` unchanged on any error. A line of 14 values fails
// at column 14 with kErrSubscriptOutOfRange; values beyond the 15th are ignored.
int ParseChassisLine(ChassisData& chassis, std::string_view line) {
  const std::vector<std::string> values = SplitStatsLine(line);
  ChassisData read;
  for (int column = 0; column < kBodyColumns; ++column) {
    const auto index = static_cast<std::size_t>(column);
    if (index >= values.size()) return kErrSubscriptOutOfRange;
    if (const int error = ReadColumn(column, values[index], read)) return error;
  }
  chassis = std::move(read);
  return 0;
}

int WriteBodyStats(Session& session) {
  static constexpr KindTable kTable{ComponentKind::Chassis,     kBodyFileName,
                                    "CompileKVA: Chassis Data", "CompileKVA: Chassis",
                                    "Compiling chassis data",   0};
  return WriteKindTable(session, kTable, &DataSet::Chassis, ChassisStatsLine);
}

StatsImportResult ImportBodyStats(Session& session, DataSet& set, SourceFileDialog& dialog) {
  static constexpr StatsImportSpec kSpec{"modBodys.ImportBodyStats[", ComponentKind::Chassis,
                                         "chassis"};
  // The target is told apart from the project by its address; the flag goes to NullFirst together
  // with a test for the null chassis ID.
  const bool intoStandard = &set == &session.StandardSet;
  return RunStatsImport(
      session, set, dialog, kSpec, &DataSet::Chassis, {{"*Body.txt"}},
      [&](ImportSources& files, StatsImportResult& result, std::vector<ChassisData>& chassis) {
        std::vector<ChassisData> read;
        // Lines go into a separate vector, and the output is assigned only after every line was
        // read; a failure returns the error with the output untouched.
        if (!ReadStatsLines(session, kBodyFileName, files.Text(0), read, result,
                            [](const StatsColumns& line, ChassisData& c) {
                              return ParseChassisLine(c, line.Line());
                            })) {
          return result.Error;
        }
        chassis = NullFirst(std::move(read), intoStandard,
                            [](const ChassisData& c) { return c.ID == kNullChassisId; });
        AssignImportedNames(session, files, chassis,
                            "Internal error: unable to locate name for chassis ");
        return 0;
      });
}

}  // namespace tb
