/*
 * Imports a game's Brain.txt into a data set's commanders. RunStatsImport supplies the files and
 * stores the items. The lambda reads every line into BrainLine values through ReadBrainLine. It
 * then turns each line's differences into amounts by adding the reference weapon's values, looked
 * up in the set and then in the standard. Names come from AssignImportedNames, and NullFirst
 * orders the result around the ZNULLBRAIN element when importing into the standard.
 */
#include <limits>
#include <optional>
#include <vector>

#include "compiler/guarded.h"
#include "core/errors.h"
#include "core/file_io.h"
#include "core/numbers.h"
#include "core/session.h"
#include "data/data_set.h"
#include "data/stats_import.h"
#include "data/stats_import_frame.h"
#include "turrets/commander_data.h"
#include "turrets/commander_stats.h"

namespace tb {

namespace {

constexpr std::string_view kNullBrain = "ZNULLBRAIN";

// A line as it stands: the differences are turned into amounts once the weapons are known.
struct BrainLine {
  CommanderData Commander;
  long long Cost = 0;
  long long BuildTime = 0;
  long long Weight = 0;
};

// Reads columns 0 to 4 and column 7; columns 5 and 6 are skipped. Each read runs only if the
// previous one succeeded. The name starts as the ID until imported names are assigned.
int ReadBrainLine(const StatsColumns& line, BrainLine& b) {
  CommanderData& c = b.Commander;
  std::string techLevel;
  int error = line.Text(0, c.ID);
  if (!error) error = line.Text(1, techLevel);
  if (!error) error = line.Number(2, b.Cost);
  if (!error) error = line.Number(3, b.BuildTime);
  if (!error) error = line.Number(4, b.Weight);
  if (!error) error = line.Text(7, c.WeaponID);
  c.Name = c.ID;
  c.TechLevel = ParseTechLevel(techLevel);
  return error;
}

// The amount of a difference added to the weapon's, or 6 (overflow) when the field cannot
// hold it.
template <class Field>
int Amount(long long weaponValue, long long difference, Field& out) {
  // Adds in long long before the range check. A weapon cost of 32000 and a difference of 1000 give
  // 33000, which is past int16, so the line is reported and the import returns the error.
  const long long value = weaponValue + difference;
  if (value < std::numeric_limits<Field>::min() || value > std::numeric_limits<Field>::max()) {
    return kErrOverflow;
  }
  out = static_cast<Field>(value);
  return 0;
}

}  // namespace

StatsImportResult ImportCommanderStats(Session& session, DataSet& set, SourceFileDialog& dialog) {
  static constexpr StatsImportSpec kSpec{"BrainStats.ImportCommanderStats[",
                                         ComponentKind::Commander, "commanders"};
  const bool intoStandard = &set == &session.StandardSet;
  return RunStatsImport(
      session, set, dialog, kSpec, &DataSet::Commanders, {{"*Brain.txt"}},
      [&](ImportSources& files, StatsImportResult& result, std::vector<CommanderData>& items) {
        std::vector<BrainLine> lines;
        if (!ReadStatsLines(session, kBrainFileName, files.Text(0), lines, result, ReadBrainLine)) {
          return result.Error;
        }
        std::vector<CommanderData> read;
        read.reserve(lines.size());
        for (BrainLine& line : lines) {
          CommanderData& c = line.Commander;
          const auto weapon =
              GetRecord<WeaponData>(set, session.StandardSet, ComponentKind::Weapon, c.WeaponID);
          // Differences of all 0 mean the commander takes the weapon's values. Its amounts are
          // still filled with the weapon's values, which the record writer leaves out when UseRef
          // is set.
          c.UseRef = line.Cost == 0 && line.BuildTime == 0 && line.Weight == 0;
          int error = Amount(weapon.Cost, line.Cost, c.Cost);
          if (!error) error = Amount(weapon.BuildTime, line.BuildTime, c.BuildTime);
          if (!error) error = Amount(weapon.Weight, line.Weight, c.Weight);
          if (error) {
            ReportStatsLineError(session, result, kBrainFileName, c.ID, error);
            return error;
          }
          read.push_back(std::move(c));
        }
        AssignImportedNames(session, files, read,
                            "Internal Error: Unable to locate name for commander ");
        items = NullFirst(std::move(read), intoStandard,
                          [](const CommanderData& c) { return c.ID == kNullBrain; });
        return 0;
      });
}

}  // namespace tb
