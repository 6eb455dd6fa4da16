/*
 * Reads and writes propulsion systems as rows of the database files. A system is one row of
 * values, followed by one row per graphics entry and a row with empty text that closes the list.
 * ReadPropulsionValues and WritePropulsionRow must keep the same column order. Reading goes
 * through ReadKindRows into the standard set's propulsion.
 */
#include "vehicles/propulsion_rows.h"

#include <algorithm>

#include "data/data_set.h"
#include "data/database_file.h"
#include "data/kind_rows.h"

namespace tb {

namespace {

// The values after the ID; false when the section ended among the graphics entries.
bool ReadPropulsionValues(const DataSet& standard, RowReader& row, PropulsionData& p) {
  p.Name = row.Text();
  p.TechLevel = TechLevelOfRow(row);
  p.Type = row.I16();
  p.Cost = row.I16();
  p.BuildTime = row.I16();
  p.HitPoints = row.I16();
  p.SystemPoints = row.I16();
  p.MaxSpeed = row.I32();
  p.Weight = row.I32();
  p.BodyPts = row.I32();
  p.IconGFX = ModelNameFromRow(row.Text());
  p.DesignWindow = row.Truth();
  // A type the game does not know is taken as the nearest one it does.
  p.Type = static_cast<std::int16_t>(std::clamp<int>(p.Type, 0, kPropulsionTypes - 1));
  // The list is cleared so entries from the element's earlier contents do not mix with the ones
  // read here.
  p.GfxList.clear();
  for (;;) {
    const std::string bodyId = row.Text();
    // An end value in place of a chassis ID means the section ended inside the list.
    if (IsEndValue(bodyId)) return false;
    if (bodyId.empty()) return true;
    PropulsionGfxData entry;
    entry.BodyID = bodyId;
    entry.LeftGFX = ModelNameFromRow(row.Text());
    entry.RightGFX = ModelNameFromRow(row.Text());
    // Entries whose chassis is not in the standard set are read, so the row position stays
    // correct, and then dropped.
    if (FindById(standard, ComponentKind::Chassis, bodyId) >= 0) {
      p.GfxList.push_back(std::move(entry));
    }
  }
}

}  // namespace

int ReadPropulsionRows(Session& session, DtbReader& reader, int mode, int /*version*/) {
  const DataSet& standard = session.StandardSet;
  return ReadKindRows(session, reader, mode, session.StandardSet.Propulsion, kNullPropulsionId,
                      "propulsions", [&](RowReader& row, PropulsionData& propulsion) {
                        return ReadPropulsionValues(standard, row, propulsion);
                      });
}

void WritePropulsionRow(DtbWriter& out, const PropulsionData& p) {
  out.Text(p.ID).Text(p.Name);
  WriteTechLevelOfRow(out, p.TechLevel);
  out.Number(p.Type).Number(p.Cost).Number(p.BuildTime).Number(p.HitPoints);
  out.Number(p.SystemPoints).Number(p.MaxSpeed).Number(p.Weight).Number(p.BodyPts);
  out.Text(ModelNameForRow(p.IconGFX)).Truth(p.DesignWindow, true);
  out.EndRow();
  // Entries without a model are not written. The closing empty text is what makes the reader
  // return true.
  for (const PropulsionGfxData& entry : p.GfxList) {
    if (!HasGfxModels(entry)) continue;
    out.Text(entry.BodyID).Text(ModelNameForRow(entry.LeftGFX));
    out.Text(ModelNameForRow(entry.RightGFX));
    out.EndRow();
  }
  out.Text("");
  out.EndRow();
}

int WritePropulsionRows(Session& session) {
  return WriteDatabaseFile(session, ComponentKind::Propulsion, "Propulsion",
                           [](DtbWriter& out, const DataSet& tools) {
                             // Every element of Items is written, element 0 included.
                             for (const PropulsionData& p : tools.Propulsion.Items) {
                               WritePropulsionRow(out, p);
                             }
                           });
}

}  // namespace tb
