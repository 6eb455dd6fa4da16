/*
 * Works out the structures editor's build time from power and build points, and a sensor's sight
 * range in map squares.
 */
#include "vehicles/structure_calculations.h"

#include "core/numbers.h"
#include "core/session.h"
#include "data/data_set.h"

namespace tb {

namespace {

constexpr double kPowerPerSecond = 50.0;
constexpr double kUnitsPerSquare = 128.0;

}  // namespace

double StructureBuildSeconds(int cost, int buildTime, int buildRate) {
  const int rate = buildRate > 0 ? buildRate : kTruckBuildRate;
  // Example: cost 300, build points 260, truck rate 10 gives 300/50 + 260/10 = 6 + 26 = 32.0
  // seconds.
  return cost / kPowerPerSecond + static_cast<double>(buildTime) / rate;
}

std::string StructureBuildTimeText(int cost, int buildTime, int buildRate) {
  return FormatFixed(StructureBuildSeconds(cost, buildTime, buildRate), 1) + " sec";
}

std::string SightRangeText(const Session& session, std::string_view sensorId) {
  // The project set is searched before the standard set, so a project sensor overrides a standard
  // one of the same ID.
  for (const DataSet* set : {&session.ProjectSet, &session.StandardSet}) {
    const int element = FindById(*set, ComponentKind::Sensor, sensorId);
    if (element < 0) continue;
    const auto& sensor = set->Sensors.Items[static_cast<std::size_t>(element)];
    // Range is in map units, 128 to a square; for example 1024 gives "8.0 sq".
    return FormatFixed(sensor.Range / kUnitsPerSquare, 1) + " sq";
  }
  return {};
}

}  // namespace tb
