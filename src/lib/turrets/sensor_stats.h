#pragma once

// The game's sensor tables: Sensor.txt (16 values a line) and ECM.txt (13 values a line). The
// compile writes them from the compile set; the import reads a game's tables (with Names.txt)
// into the project or the standard.

#include <span>
#include <string>
#include <string_view>

#include "data/stats_import.h"

namespace tb {

struct Session;
struct DataSet;
struct SensorData;

inline constexpr std::string_view kSensorFileName = "Sensor.txt";
inline constexpr std::string_view kEcmFileName = "ECM.txt";

// The type word of Sensor.txt's 13th value ("STANDARD" for internal sensors and unknown types).
std::string_view SensorTypeWord(int type);

// One sensor's line of Sensor.txt / one ECM system's line of ECM.txt, without line end.
std::string SensorStatsLine(const SensorData& sensor);
std::string EcmStatsLine(const SensorData& ecm);

// The line the compile writes for one entry of either kind, its sight range limited as the
// verification limits it, and the file it goes into (Sensor.txt or ECM.txt).
std::string CompiledSensorLine(const SensorData& entry);
std::string_view SensorFileOf(const SensorData& entry);
// What each value of such a line is, in order ("ID", "Tech level", "Cost" ...).
std::span<const std::string_view> SensorLineColumns(const SensorData& entry);

// Writes "MakeKVA/stats/Sensor.txt" and "ECM.txt" from the compile set (merged and checked
// first), after deleting any old ones; writes neither when the project has no sensor or ECM
// system. Returns 0 or an error code; the current operation then names the step that failed.
int WriteSensorStats(Session& session);

// What an import reads: "Sensors..." both tables, "ECMs Data..." ECM.txt alone (the set's
// sensors stay as they are).
enum class SensorImport { SensorsAndEcms, EcmsOnly };

// Imports a game's Sensor.txt (always asked for) and ECM.txt (from the same folder when it is
// there), or ECM.txt alone (always asked for), and Names.txt, into `set`'s sensor array,
// replacing the imported kinds only when every line was read.
StatsImportResult ImportSensorStats(Session& session, DataSet& set, SourceFileDialog& dialog,
                                    SensorImport what = SensorImport::SensorsAndEcms);

}  // namespace tb
