/*
 * Produces the game's Sensor.txt and ECM.txt lines from SensorData records. Head supplies the ten
 * values both files open with. SensorStatsLine adds range, location, type word, an unused "0",
 * power and designability, for 16 values; EcmStatsLine adds location, power and designability, for
 * 13. WriteSensorStats merges the project into the compile set and runs the sensor checks. It then
 * routes each element by kind into one of two buffers and writes both files. CompiledSensorLine
 * and SensorLineColumns give a single entry's line and the meaning of each of its values.
 */
#include "turrets/sensor_stats.h"

#include <algorithm>
#include <array>

#include "compiler/build_folder.h"
#include "compiler/compile_progress.h"
#include "compiler/compile_report.h"
#include "compiler/guarded.h"
#include "compiler/limits.h"
#include "compiler/merge.h"
#include "compiler/sensor_checks.h"
#include "core/numbers.h"
#include "core/session.h"
#include "data/stats_line.h"
#include "turrets/sensor_data.h"

namespace tb {

namespace {

// The index is the Type value. Types 0 (internal) and 1 both give "STANDARD"; the internal case is
// marked by the location value instead.
constexpr std::array<std::string_view, 6> kTypeWords{"STANDARD", "STANDARD",       "INDIRECT CB",
                                                     "VTOL INTERCEPT", "VTOL CB", "SUPER"};

// ID, tech level, the six amounts and the two models, as both files begin.
StatsLine Head(const SensorData& s) {
  StatsLine line;
  line.Add(s.ID).Add(TechLevelText(s.TechLevel));
  line.Add(s.Cost).Add(s.BuildTime).Add(s.Weight).Add(s.HitPoints).Add(s.SystemPoints);
  line.Add(s.BodyPts).Add(s.TurretGFX).Add(s.MountGFX);
  return line;
}

std::string_view Location(const SensorData& s) {
  // Any nonzero type, negative ones included, counts as a turret.
  return s.Type != 0 ? "TURRET" : "DEFAULT";
}

std::string_view Designable(const SensorData& s) {
  // Only turrets with DesignWindow set count as designable; an internal system always gives "0".
  return s.Type > 0 && s.DesignWindow ? "1" : "0";
}

}  // namespace

std::string_view SensorTypeWord(int type) {
  // Example: type 3 gives "VTOL INTERCEPT", while 6 or -1 fall back to "STANDARD".
  return type >= 0 && type < static_cast<int>(kTypeWords.size())
             ? kTypeWords[static_cast<std::size_t>(type)]
             : kTypeWords[0];
}

std::string SensorStatsLine(const SensorData& s) {
  StatsLine line = Head(s);
  line.Add(s.Range).Add(Location(s)).Add(SensorTypeWord(s.Type)).Add("0").Add(s.Power);
  line.Add(Designable(s));
  return line.Text();
}

std::string EcmStatsLine(const SensorData& s) {
  StatsLine line = Head(s);
  line.Add(Location(s)).Add(s.Power).Add(Designable(s));
  return line.Text();
}

std::string CompiledSensorLine(const SensorData& entry) {
  if (entry.Kind == kEcmKind) return EcmStatsLine(entry);
  SensorData limited = entry;
  // Example: a range above kMostSensorRange is written as kMostSensorRange, and smaller ranges
  // pass unchanged. ECM lines carry no range and go out as they are.
  limited.Range = std::min<std::int32_t>(limited.Range, kMostSensorRange);
  return SensorStatsLine(limited);
}

std::string_view SensorFileOf(const SensorData& entry) {
  return entry.Kind == kEcmKind ? kEcmFileName : kSensorFileName;
}

// The two column lists follow SensorStatsLine and EcmStatsLine value for value, with 16 and 13
// entries; keep them in step when a line changes.
std::span<const std::string_view> SensorLineColumns(const SensorData& entry) {
  static constexpr std::string_view kSensorColumns[] = {
      "ID",           "Tech level",  "Cost",          "Build points",
      "Weight",       "Hit points",  "System points", "Body points",
      "Turret model", "Mount model", "Range",         "Location",
      "Sensor type",  "(unused)",    "Power",         "Design screen"};
  static constexpr std::string_view kEcmColumns[] = {
      "ID",         "Tech level",    "Cost",         "Build points", "Weight",
      "Hit points", "System points", "Body points",  "Turret model", "Mount model",
      "Location",   "Power",         "Design screen"};
  if (entry.Kind == kEcmKind) return kEcmColumns;
  return kSensorColumns;
}

int WriteSensorStats(Session& session) {
  session.CurrentOperation = "CompileKVA: Sensors Data";
  return Guarded([&] {
    const auto folder = StatsFolder(session);
    // The old files are deleted first, so a project without sensors or ECM systems leaves neither
    // file behind.
    if (const int error = DeleteOutputFile(folder, kSensorFileName)) return error;
    if (const int error = DeleteOutputFile(folder, kEcmFileName)) return error;
    if (CountOf(session.ProjectSet, ComponentKind::Sensor) == 0) return 0;
    DrawProgress(session, "Compiling sensors data");
    if (const int error = MergeKind(session, session.CompileSet, ComponentKind::Sensor)) {
      return error;
    }
    // The game gets the sensor ranges as the verification limited them.
    CompileReport corrections;
    // The report collects the check's corrections, but nothing here writes it out.
    CheckCompileSensors(session, corrections);

    const auto& items = session.CompileSet.Sensors.Items;
    std::string sensors;
    std::string ecms;
    // Rough per-line sizes, so the buffers seldom need to grow.
    sensors.reserve(items.size() * 120);
    ecms.reserve(items.size() * 40);
    for (std::size_t i = 0; i < items.size(); ++i) {
      const SensorData& item = items[i];
      session.CurrentOperation = "CompileKVA: Sensor Item (" + item.ID + ")";
      if (ProgressDotDue(i)) DrawProgress(session, ".");
      if (item.ID.empty()) continue;  // a standard without the null records
      // Each element goes to the file of its kind. Both files are written only after every line
      // has been built, so an item never leaves a half-written file.
      std::string& file = item.Kind == kEcmKind ? ecms : sensors;
      file += item.Kind == kEcmKind ? EcmStatsLine(item) : SensorStatsLine(item);
      file += kCrLf;
    }
    // Reset so that a failed write reports the data step rather than the last item visited.
    session.CurrentOperation = "CompileKVA: Sensors Data";
    if (const int error = WriteOutputFile(folder, kSensorFileName, sensors)) return error;
    if (const int error = WriteOutputFile(folder, kEcmFileName, ecms)) return error;
    DrawDone(session);
    return 0;
  });
}

}  // namespace tb
