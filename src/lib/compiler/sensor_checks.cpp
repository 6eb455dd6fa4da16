/*
 * Adds the sensor total note, checks the game texts of the sensor records, and caps any sensor's
 * range at kMostSensorRange in the compile set. ForgetMerge for sensors runs once, after the loop,
 * only if some range was changed.
 */
#include "compiler/sensor_checks.h"

#include "compiler/compile_report.h"
#include "compiler/limits.h"
#include "compiler/merge.h"
#include "compiler/message_catalogue.h"
#include "compiler/system_text_checks.h"
#include "core/session.h"

namespace tb {

void CheckCompileSensors(Session& session, CompileReport& report) {
  AddTotalNote(report, CountOf(session.CompileSet, ComponentKind::Sensor),
               CountOf(session.ProjectSet, ComponentKind::Sensor), "total sensors");
  CheckSystemTexts(report, session.CompileSet.Sensors.Items, [](const SensorData& s) {
    return KindOfSubKind(ComponentKind::Sensor, s.Kind);
  });
  bool corrected = false;
  for (SensorData& sensor : session.CompileSet.Sensors.Items) {
    // Only records of kSensorKind are capped; ECM records in the same array keep their range.
    if (sensor.Kind != kSensorKind || sensor.Range <= kMostSensorRange) continue;
    AddWarning(report, MakeMessage(kMsgInvalidSensorRange, sensor.Name));
    sensor.Range = kMostSensorRange;
    corrected = true;
  }
  if (corrected) ForgetMerge(session.CompileSet, ComponentKind::Sensor);
}

}  // namespace tb
