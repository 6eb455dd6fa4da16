/*
 * Reads a game's Sensor.txt and ECM.txt into a data set's shared sensor array. ImportSensorStats
 * gives RunStatsImport a callback that collects records into one list: sensor lines through
 * ReadSensorLine when that file is present, and ECM lines through ReadEcmLine. The callback then
 * fills names from Names.txt and rebuilds the array with StartingArray and Place. Any read error
 * returns before the array is touched. A standard keeps its null records in elements 0 and 1,
 * while a project keeps element 0 and gets the imported records after it.
 */
#include <optional>
#include <vector>

#include "compiler/guarded.h"
#include "core/errors.h"
#include "core/file_io.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"
#include "data/data_set.h"
#include "data/stats_import.h"
#include "data/stats_import_frame.h"
#include "turrets/sensor_data.h"
#include "turrets/sensor_stats.h"

namespace tb {

namespace {

// Only these exact, case-sensitive IDs are moved into the null elements of a standard.
constexpr std::string_view kNullSensor = "ZNULLSENSOR";
constexpr std::string_view kNullEcm = "ZNULLECM";

// Columns 0 to 9, which both files share: ID (also the name until Names.txt gives one), tech
// level, the six amounts, the turret and mount models.
int ReadHead(const StatsColumns& line, SensorData& s) {
  std::string techLevel;
  // Each step runs only while no earlier one failed, so the first bad column's error is the one
  // returned. Name and TechLevel are set even then.
  int error = line.Text(0, s.ID);
  if (!error) error = line.Text(1, techLevel);
  if (!error) error = line.Number(2, s.Cost);
  if (!error) error = line.Number(3, s.BuildTime);
  if (!error) error = line.Number(4, s.Weight);
  if (!error) error = line.Number(5, s.HitPoints);
  if (!error) error = line.Number(6, s.SystemPoints);
  if (!error) error = line.Number(7, s.BodyPts);
  if (!error) error = line.Text(8, s.TurretGFX);
  if (!error) error = line.Text(9, s.MountGFX);
  s.Name = s.ID;
  s.TechLevel = ParseTechLevel(techLevel);
  return error;
}

bool IsDefault(std::string_view location) {
  return ToUpper(Trim(location)) == "DEFAULT";
}

// Sensor.txt's type word; nothing for an unknown one.
std::optional<std::int16_t> TypeOfWord(std::string_view word) {
  // Compares against the type words for 1 to 5, so "STANDARD" reads as 1 and never as 0. Example:
  // " vtol cb" trims and upper-cases to "VTOL CB", which gives 4.
  const std::string upper = ToUpper(Trim(word));
  for (std::int16_t type = 1; type <= 5; ++type) {
    if (upper == SensorTypeWord(type)) return type;
  }
  return std::nullopt;
}

int ReadSensorLine(Session& session, const StatsColumns& line, SensorData& s) {
  s.Kind = kSensorKind;
  std::string location;
  std::string typeWord;
  int error = ReadHead(line, s);
  if (!error) error = line.Number(10, s.Range);
  if (!error) error = line.Text(11, location);
  if (!error) error = line.Text(12, typeWord);
  // Column 13 holds the unused value and is skipped.
  if (!error) error = line.Number(14, s.Power);
  if (!error) error = line.Truth(15, s.DesignWindow);
  if (error) return error;
  // A "DEFAULT" location makes the sensor internal whatever its type word says. Only a turret's
  // word picks the type, and an unknown word falls back to 1 with a notice.
  if (IsDefault(location)) {
    s.Type = 0;
  } else if (const auto type = TypeOfWord(typeWord)) {
    s.Type = *type;
  } else {
    s.Type = 1;
    ShowInfo(session.Ui,
             "Invalid sensor type for " + s.ID + ".  Default sensor type has been assumed.");
  }
  return 0;
}

int ReadEcmLine(const StatsColumns& line, SensorData& s) {
  s.Kind = kEcmKind;
  std::string location;
  int error = ReadHead(line, s);
  if (!error) error = line.Text(10, location);
  if (!error) error = line.Number(11, s.Power);
  if (!error) error = line.Truth(12, s.DesignWindow);
  // Any location other than "DEFAULT" marks a turret ECM system. This is set even when a column
  // failed, because the error is returned afterwards.
  s.Type = IsDefault(location) ? 0 : 1;
  return error;
}

// The array an import starts from: for both kinds only the null elements (empty) of the
// standard, or element 0 of a project; for ECM systems alone the set's sensors stay and the
// ECM null element is emptied.
std::vector<SensorData> StartingArray(const DataSet& set, bool intoStandard, bool ecmsOnly) {
  // Element 0 is always present. A standard also gets element 1 as the ECM null slot, and both
  // stay empty until Place fills them.
  std::vector<SensorData> items(1);
  if (intoStandard) {
    items.resize(2);
    items[1].Kind = kEcmKind;
  }
  if (!ecmsOnly) return items;
  const auto& current = set.Sensors.Items;
  // For an ECM-only import, a standard keeps its sensor null element. The ECM null element stays
  // empty unless ECM.txt holds ZNULLECM.
  if (intoStandard && !current.empty()) items[0] = current[0];
  // Example: a standard holding ZNULLSENSOR, ZNULLECM, S1, E1, S2 starts as ZNULLSENSOR, an empty
  // ECM element, S1, S2. The ECM systems that were read are appended after these.
  for (std::size_t i = intoStandard ? 2 : 1; i < current.size(); ++i) {
    if (current[i].Kind != kEcmKind) items.push_back(current[i]);
  }
  return items;
}

// The records read go to the end, the null records of a standard to their elements.
void Place(std::vector<SensorData>& items, std::vector<SensorData> read, bool intoStandard) {
  for (SensorData& record : read) {
    // In a project the null IDs are not special and are appended like any other record.
    if (intoStandard && record.ID == kNullSensor) {
      items[0] = std::move(record);
    } else if (intoStandard && record.ID == kNullEcm) {
      items[1] = std::move(record);
    } else {
      items.push_back(std::move(record));
    }
  }
}

}  // namespace

StatsImportResult ImportSensorStats(Session& session, DataSet& set, SourceFileDialog& dialog,
                                    SensorImport what) {
  static constexpr StatsImportSpec kSpec{"SensorStats.ImportSensorStats[", ComponentKind::Sensor,
                                         "sensors and ECM systems"};
  const bool ecmsOnly = what == SensorImport::EcmsOnly;
  // The standard is recognized by its address, not by its content.
  const bool intoStandard = &set == &session.StandardSet;
  // ECM systems share the sensors' array and change stamp.
  return RunStatsImport(
      session, set, dialog, kSpec, &DataSet::Sensors,
      {{ecmsOnly ? std::string_view() : "*Sensor.txt"}, {ecmsOnly ? "*ECM.txt" : "ECM.txt"}},
      [&](ImportSources& files, StatsImportResult& result, std::vector<SensorData>& items) {
        std::vector<SensorData> read;
        // The sensor file is read only when present. Sensor lines go into the list before ECM
        // lines, and the array keeps that order.
        if (files.Has(0) && !ReadStatsLines(session, kSensorFileName, files.Text(0), read, result,
                                            [&](const StatsColumns& line, SensorData& s) {
                                              return ReadSensorLine(session, line, s);
                                            })) {
          return result.Error;
        }
        if (!ReadStatsLines(session, kEcmFileName, files.Text(1), read, result, ReadEcmLine)) {
          return result.Error;
        }
        // Names are assigned after both files are read so that each record's ID can be looked up;
        // until then a record's name is its ID.
        AssignImportedNames(session, files, read,
                            "Internal Error: Unable to locate name for sensor ");
        // The array is replaced only here, after every line has been read.
        items = StartingArray(set, intoStandard, ecmsOnly);
        Place(items, std::move(read), intoStandard);
        return 0;
      });
}

}  // namespace tb
