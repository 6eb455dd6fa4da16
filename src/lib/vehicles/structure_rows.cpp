/*
 * Converts structures and features to and from rows of the master database. ReadKindRows places
 * each row in the standard set and calls the value readers for the fields after the ID.
 * WriteStructureRow and WriteFeatureRow emit the ID followed by the same fields in the same order.
 * WriteDatabaseFile drives the row writers over the tool set.
 */
#include "vehicles/structure_rows.h"

#include "data/database_file.h"
#include "data/kind_rows.h"
#include "vehicles/feature_data.h"
#include "vehicles/structure_data.h"
#include "vehicles/structure_words.h"

namespace tb {

namespace {

// Starts at the name, the value after the ID that WriteStructureRow puts first. The order here is
// the row order, not the project-record order, and must match WriteStructureRow. It always returns
// true.
bool ReadStructureValues(RowReader& row, StructureData& s) {
  s.Name = row.Text();
  s.Type = row.I16();
  s.TechLevel = TechLevelOfRow(row);
  s.Strength = row.I16();
  s.Misc = row.I16();
  s.Width = row.I16();
  s.Length = row.I16();
  s.BuildTime = row.I16();
  s.Height = row.I16();
  s.Armor = row.I16();
  s.BodyPts = row.I32();
  s.Spare1 = row.I16();
  s.Cost = row.I16();
  s.Spare2 = row.I16();
  s.Spare3 = row.I16();
  s.Limit = row.I16();
  s.Diameter = row.I16();
  s.ECM = row.Text();
  s.Sensor = row.Text();
  s.TurretType = static_cast<std::int16_t>(StructureTurretTypeOfCode(row.Text()));
  s.Turret = row.Text();
  // Rows carry the structure model before the base plate model, the reverse of the project record.
  s.FormGFX = ModelNameFromRow(row.Text());
  s.MatGFX = ModelNameFromRow(row.Text());
  s.Function = row.Text();
  return true;
}

// Reads the row fields after the ID in the order WriteFeatureRow writes them, and always returns
// true.
bool ReadFeatureValues(RowReader& row, FeatureData& f) {
  f.Name = row.Text();
  f.Type = row.I16();
  f.Width = row.I16();
  f.Length = row.I16();
  f.Armor = row.I16();
  f.BodyPts = row.I32();
  f.FeatureGFX = ModelNameFromRow(row.Text());
  f.Indestructible = row.Truth();
  f.Obstacle = row.Truth();
  f.MiscFlag = row.Truth();
  return true;
}

}  // namespace

// The version is not used. The demolish ID tells ReadKindRows which entry belongs in element 0.
int ReadStructureRows(Session& session, DtbReader& reader, int mode, int /*version*/) {
  return ReadKindRows(session, reader, mode, session.StandardSet.Structures, kDemolishStructureId,
                      "structures", ReadStructureValues);
}

void WriteStructureRow(DtbWriter& out, const StructureData& s) {
  out.Text(s.ID).Text(s.Name).Number(s.Type);
  WriteTechLevelOfRow(out, s.TechLevel);
  out.Number(s.Strength).Number(s.Misc).Number(s.Width).Number(s.Length).Number(s.BuildTime);
  out.Number(s.Height).Number(s.Armor).Number(s.BodyPts).Number(s.Spare1).Number(s.Cost);
  out.Number(s.Spare2).Number(s.Spare3).Number(s.Limit).Number(s.Diameter);
  out.Text(s.ECM).Text(s.Sensor).Text(TurretCodeOf(s.TurretType)).Text(s.Turret);
  out.Text(ModelNameForRow(s.FormGFX)).Text(ModelNameForRow(s.MatGFX)).Text(s.Function);
  out.EndRow();
}

int WriteStructureRows(Session& session) {
  return WriteDatabaseFile(session, ComponentKind::Structure, "Strux",
                           [](DtbWriter& out, const DataSet& tools) {
                             // Every structure is written, element 0 included, so the demolish
                             // entry comes first.
                             for (const StructureData& s : tools.Structures.Items) {
                               WriteStructureRow(out, s);
                             }
                           });
}

int ReadFeatureRows(Session& session, DtbReader& reader, int mode, int /*version*/) {
  // Features have no special first entry, so no ID is given for element 0.
  return ReadKindRows(session, reader, mode, session.StandardSet.Features, {}, "feature types",
                      ReadFeatureValues);
}

void WriteFeatureRow(DtbWriter& out, const FeatureData& f) {
  out.Text(f.ID).Text(f.Name).Number(f.Type).Number(f.Width).Number(f.Length).Number(f.Armor);
  out.Number(f.BodyPts).Text(ModelNameForRow(f.FeatureGFX));
  out.Truth(f.Indestructible).Truth(f.Obstacle).Truth(f.MiscFlag);
  out.EndRow();
}

int WriteFeatureRows(Session& session) {
  return WriteDatabaseFile(session, ComponentKind::Feature, "Feature",
                           [](DtbWriter& out, const DataSet& tools) {
                             // Starts at 1, because element 0 of the features is the empty entry
                             // and gets no row.
                             for (std::size_t i = 1; i < tools.Features.Items.size(); ++i) {
                               WriteFeatureRow(out, tools.Features.Items[i]);
                             }
                           });
}

}  // namespace tb
