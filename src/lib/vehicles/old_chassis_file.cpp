/*
 * Reads the chassis files of the program's versions 1.0 and 1.2 into a data set. Each key from 0
 * to 14 maps through kIds to a stock chassis ID and owns seven lines starting at key x 7.
 * LoadOldChassisFile copies the standard's chassis of that ID, overwrites it with the file's
 * numbers and keeps only the copies that changed. The kept list replaces the set's chassis in a
 * single move, so a file that cannot be read leaves the set as it was.
 */
#include "vehicles/old_chassis_file.h"

#include <array>
#include <vector>

#include "core/errors.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"
#include "data/data_set.h"
#include "data/stats_import.h"

namespace tb {

namespace {

// The position in this list is the key: key 0 is "TransporterBody" and key 14 is "Body10MBT".
constexpr std::array<std::string_view, kOldChassisCount> kIds{
    "TransporterBody", "Body9REC",  "Body8MBT",  "Body7ABT",  "Body6SUPP",
    "Body5REC",        "Body4ABT",  "Body3MBT",  "Body2SUP",  "Body1REC",
    "Body14SUP",       "Body13SUP", "Body12SUP", "Body11ABT", "Body10MBT"};

constexpr std::uint32_t kChassisLoaded = 0x40;

// The size of a size word; "superheavy" is read like "super heavy".
int OldSize(std::string_view word) {
  // Any other word, an empty line included, gives size 0.
  const std::string size = ToLower(Trim(word));
  if (size == "super heavy" || size == "superheavy") return 3;
  if (size == "heavy") return 2;
  if (size == "medium") return 1;
  return 0;
}

bool SameValues(const ChassisData& a, const ChassisData& b) {
  return a.Cost == b.Cost && a.Weight == b.Weight && a.BodyPts == b.BodyPts &&
         a.EngineOutput == b.EngineOutput && a.Armor == b.Armor;
}

}  // namespace

std::string OldChassisID(Session& session, int key) {
  // LoadOldChassisFile only passes keys 0 to 14, so this message is never reached from there.
  if (key >= 0 && key < kOldChassisCount) return std::string(kIds[static_cast<std::size_t>(key)]);
  ShowInfo(session.Ui,
           "Internal error: Invalid key (#" + FormatInt(key) + ") for v130Bodies function");
  return std::string(kNullChassisId);
}

OldChassisProblem LoadOldChassisFile(Session& session, std::string_view bytes, DataSet& set,
                                     const DataSet& standard110) {
  session.WriteLog("modBodys.LoadOldChassisFile[");
  const std::vector<std::string> lines = SplitLines(bytes);
  // Element 0 is a default placeholder, so kept chassis start at element 1 and Last() counts them.
  std::vector<ChassisData> chassis(1);
  OldChassisProblem problem;
  for (int key = 0; key < kOldChassisCount && problem.Error == 0; ++key) {
    const std::size_t first = static_cast<std::size_t>(key * kOldChassisLines);
    if (first + kOldChassisLines > lines.size()) {
      problem = {kErrInputPastEnd, static_cast<int>(lines.size()) + 1, {}};
      break;
    }
    const int stock = FindById(standard110, ComponentKind::Chassis, OldChassisID(session, key));
    // The block's first line is derived from the key, so skipping a key still leaves every later
    // key on its own lines.
    if (stock < 0) continue;  // the standard has no such chassis: its lines are passed over
    const ChassisData& base = standard110.Chassis.Items[static_cast<std::size_t>(stock)];
    ChassisData copy = base;
    // The size word is read without an error check; an unknown word gives 0.
    copy.Size = static_cast<std::int16_t>(OldSize(lines[first]));
    auto number = [&](std::size_t offset, auto& field) {
      if (problem.Error != 0) return;
      const std::string& text = lines[first + offset];
      if (StatsInteger(Trim(text), field) != 0) {
        problem = {kErrTypeMismatch, static_cast<int>(first + offset) + 1, text};
      }
    };
    number(1, copy.Cost);
    number(2, copy.Weight);
    number(3, copy.BodyPts);
    number(4, copy.EngineOutput);
    number(5, copy.Armor[0]);
    number(6, copy.Armor[1]);
    if (problem.Error == 0 && !SameValues(copy, base)) chassis.push_back(std::move(copy));
  }
  if (problem.Error != 0) {
    session.WriteLog("]{\\cf12 Line " + FormatInt(problem.Line) + " cannot be read}");
    return problem;
  }
  set.Chassis.Items = std::move(chassis);
  // The loaded bit is set only when at least one chassis differs from the standard.
  if (set.Chassis.Last() > 0) set.LoadedKinds |= kChassisLoaded;
  session.WriteLog("]{\\cf3 " + FormatInt(set.Chassis.Last()) +
                   "} chassis differ from the standard");
  return problem;
}

}  // namespace tb
