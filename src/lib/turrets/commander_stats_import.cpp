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
  const long long value = weaponValue + difference;
  if (value < std::numeric_limits<Field>::min() || value > std::numeric_limits<Field>::max()) {
    return kErrOverflow;
  }
  out = static_cast<Field>(value);
  return 0;
}

}  // namespace

StatsImportResult ImportCommanderStats(Session& session, DataSet& set, SourceFileDialog& dialog) {
  StatsImportResult result;
  session.WriteLog("BrainStats.ImportCommanderStats[");
  const std::string brainPath = LocateSourceFile(session, dialog, "*Brain.txt");
  if (brainPath.empty()) {
    result.Cancelled = true;
    session.WriteLog("]Cancelled");
    return result;
  }
  const std::string namesPath = LocateSourceFile(session, dialog, "Names.txt");

  result.Error = Guarded([&] {
    std::string brainBytes;
    if (const int error = ReadImportOrTell(session, brainPath, brainBytes)) return error;
    std::optional<std::string> nameBytes;
    if (!namesPath.empty()) {
      nameBytes.emplace();
      if (const int error = ReadImportOrTell(session, namesPath, *nameBytes)) return error;
    }
    std::vector<BrainLine> lines;
    if (!ReadStatsLines(session, kBrainFileName, brainBytes, lines, result, ReadBrainLine)) {
      return result.Error;
    }
    std::vector<CommanderData> read;
    read.reserve(lines.size());
    for (BrainLine& line : lines) {
      CommanderData& c = line.Commander;
      const auto weapon =
          GetRecord<WeaponData>(set, session.StandardSet, ComponentKind::Weapon, c.WeaponID);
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
    if (nameBytes) {
      AssignGameNames(session, std::move(*nameBytes), read,
                      "Internal Error: Unable to locate name for commander ");
    }
    const bool intoStandard = &set == &session.StandardSet;
    std::vector<CommanderData> items(1);
    for (CommanderData& c : read) {
      if (intoStandard && c.ID == kNullBrain) {
        items[0] = std::move(c);
      } else {
        items.push_back(std::move(c));
      }
    }
    set.Commanders.Items = std::move(items);
    result.Records = set.Commanders.Last();
    FinishStatsImport(session, set, ComponentKind::Commander);
    return 0;
  });
  LogImportEnd(session, result, "commanders");
  return result;
}

}  // namespace tb
