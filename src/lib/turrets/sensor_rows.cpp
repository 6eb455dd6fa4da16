/*
 * Loads the master database's "Sensors" and "ECMs" sections into the standard set's shared sensor
 * array, and dumps the merged tool set back as "Sensors" rows. ReadSectionRows walks a section and
 * passes each row to a lambda. The lambda fixes the kind, then reads the columns through ReadHead,
 * the sensor range and ReadTail. ResetSensorArray prepares the array that these reads fill.
 * WriteSensorRow writes the same column order including the kind column, so a dump reads back as a
 * version 210 section.
 */
#include "turrets/sensor_rows.h"

#include "core/numbers.h"
#include "core/session.h"
#include "data/database_file.h"
#include "data/dtb_values.h"
#include "data/kind_rows.h"
#include "turrets/sensor_data.h"

namespace tb {

namespace {

// ZNULLSENSOR belongs at element 0 as a sensor and ZNULLECM at element 1 as an ECM system,
// matching what ResetSensorArray sets up.
constexpr NullSlot kSensorNulls[] = {{"ZNULLSENSOR", 0, kSensorKind}, {"ZNULLECM", 1, kEcmKind}};

// Kind (from version 210), tech flags, type and the amounts.
void ReadHead(RowReader& row, SensorData& s, bool withKind) {
  // Row columns come in a different order from the project record: weight comes before hit points,
  // and the turret model comes before the mount model.
  s.Name = row.Text();
  if (withKind) s.Kind = row.I16();
  s.TechLevel = TechLevelOfRow(row);
  s.Type = row.I16();
  s.Cost = row.I16();
  s.BuildTime = row.I16();
  s.Weight = row.I32();
  s.HitPoints = row.I16();
  s.SystemPoints = row.I16();
  s.BodyPts = row.I16();
}

void ReadTail(RowReader& row, SensorData& s) {
  s.Power = row.I16();
  s.TurretGFX = ModelNameFromRow(row.Text());
  s.MountGFX = ModelNameFromRow(row.Text());
  s.DesignWindow = row.Truth();
}

void Finish(Session& session, std::string_view words) {
  // Closes the bracket that the section reader opened in the log and reports the Last() value of
  // the standard's sensor array.
  session.WriteLog("]{\\cf3 " + FormatInt(session.StandardSet.Sensors.Last()) + "} " +
                   std::string(words));
}

}  // namespace

void ResetSensorArray(Session& session) {
  auto& items = session.StandardSet.Sensors.Items;
  // Two default elements; element 1 is marked ECM so that the null slots keep one element of each
  // kind.
  items.assign(2, SensorData{});
  items[1].Kind = kEcmKind;
}

void ReadSensorSection(Session& session, DtbReader& reader, int mode, int version) {
  session.WriteLog("[");
  const bool withKind = version >= 210;
  ReadSectionRows(session, reader, mode, session.StandardSet.Sensors.Items, kSensorNulls, 2,
                  [&](RowReader& row, SensorData& s) {
                    // The kind is set first so that rows older than version 210, which have no
                    // kind column, stay sensors; newer rows overwrite it with their own kind.
                    s.Kind = kSensorKind;
                    ReadHead(row, s, withKind);
                    s.Range = row.I32();
                    ReadTail(row, s);
                    return true;
                  });
  Finish(session, "sensors available");
}

void ReadEcmSection(Session& session, DtbReader& reader, int mode, int /*version*/) {
  session.WriteLog("[");
  ReadSectionRows(session, reader, mode, session.StandardSet.Sensors.Items, kSensorNulls, 2,
                  [&](RowReader& row, SensorData& s) {
                    s.Kind = kEcmKind;
                    ReadHead(row, s, false);
                    ReadTail(row, s);
                    return true;
                  });
  Finish(session, "Sensor/ECM types available");
}

void WriteSensorRow(DtbWriter& out, const SensorData& s) {
  // Any nonzero kind is written as 1.
  out.Text(s.ID).Text(s.Name).Number(s.Kind != 0 ? 1 : 0);
  WriteTechLevelOfRow(out, s.TechLevel);
  out.Number(s.Type).Number(s.Cost).Number(s.BuildTime).Number(s.Weight);
  out.Number(s.HitPoints).Number(s.SystemPoints).Number(s.BodyPts).Number(s.Range);
  out.Number(s.Power).Text(ModelNameForRow(s.TurretGFX)).Text(ModelNameForRow(s.MountGFX));
  // Internal systems (type 0) are never written as designable, whatever their DesignWindow flag
  // says.
  out.Truth(s.Type > 0 && s.DesignWindow, true);
  out.EndRow();
}

int WriteSensorRows(Session& session) {
  session.WriteLog("SensorRows.WriteSensorRows[");
  const int error = WriteDatabaseFile(
      session, ComponentKind::Sensor, "Sensors",
      [](DtbWriter& out, const DataSet& tools) {
        // Every element is written, including the null elements, and ECM systems get the range
        // column too.
        for (const SensorData& record : tools.Sensors.Items) WriteSensorRow(out, record);
      },
      "New.Sensors.210");
  // On failure the log shows the error number, and the same code is returned.
  session.WriteLog(error == 0 ? "]" : "]{\\cf12 Error #" + FormatInt(error) + "}");
  return error;
}

}  // namespace tb
