/*
 * Reads and writes chassis as rows of the master database. The generic row reader handles sections
 * and modes. ReadChassisValues reads the values after the ID in the same order WriteChassisRow
 * writes them, so a written file reads back. Ignore and AutoEnable are not part of the row.
 */
#include "vehicles/chassis_rows.h"

#include <algorithm>

#include "data/database_file.h"
#include "data/kind_rows.h"
#include "vehicles/chassis_data.h"

namespace tb {

namespace {

// The order of these reads must match WriteChassisRow exactly; reordering either side shifts every
// later value. Always succeeds.
bool ReadChassisValues(RowReader& row, ChassisData& c) {
  c.Name = row.Text();
  c.TechLevel = TechLevelOfRow(row);
  c.Size = row.I16();
  c.Cost = row.I16();
  c.BuildTime = row.I16();
  c.Spare = row.I16();
  c.SystemPoints = row.I16();
  c.EngineOutput = row.I32();
  c.Weight = row.I32();
  c.Armor[0] = row.I16();
  c.Armor[1] = row.I16();
  c.BodyPts = row.I32();
  c.BodyGFX = ModelNameFromRow(row.Text());
  c.JetTrailGFX = ModelNameFromRow(row.Text());
  c.DesignWindow = row.Truth();
  // A size the game does not know is taken as the nearest one it does.
  c.Size = static_cast<std::int16_t>(std::clamp<int>(c.Size, 0, kChassisSizes - 1));
  return true;
}

}  // namespace

// Rows always go into the standard set, never the project; the version does not change the chassis
// row.
int ReadChassisRows(Session& session, DtbReader& reader, int mode, int /*version*/) {
  return ReadKindRows(session, reader, mode, session.StandardSet.Chassis, kNullChassisId, "chassis",
                      ReadChassisValues);
}

void WriteChassisRow(DtbWriter& out, const ChassisData& c) {
  out.Text(c.ID).Text(c.Name);
  WriteTechLevelOfRow(out, c.TechLevel);
  out.Number(c.Size).Number(c.Cost).Number(c.BuildTime).Number(c.Spare).Number(c.SystemPoints);
  out.Number(c.EngineOutput).Number(c.Weight).Number(c.Armor[0]).Number(c.Armor[1]);
  out.Number(c.BodyPts).Text(ModelNameForRow(c.BodyGFX)).Text(ModelNameForRow(c.JetTrailGFX));
  out.Truth(c.DesignWindow, true);
  out.EndRow();
}

// Writes every item of the set handed over by WriteDatabaseFile, element 0 included, one row each.
int WriteChassisRows(Session& session) {
  return WriteDatabaseFile(session, ComponentKind::Chassis, "Bodies",
                           [](DtbWriter& out, const DataSet& tools) {
                             for (const ChassisData& c : tools.Chassis.Items) {
                               WriteChassisRow(out, c);
                             }
                           });
}

}  // namespace tb
