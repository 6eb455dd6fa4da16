/*
 * Reads and writes the maintenance array as database rows. ResetMaintenanceArray lays out the two
 * null elements that kMaintenanceNulls names by slot. The two section readers then fill the
 * standard's array row by row, share ReadAmounts for the columns both row kinds hold, and log the
 * last element number. WriteRepairRow emits the "Repair" row form with the kind column, and
 * WriteRepairRows uses it for every element of the tool set, null elements included.
 */
#include "turrets/repair_rows.h"

#include "core/numbers.h"
#include "core/session.h"
#include "data/database_file.h"
#include "data/dtb_values.h"
#include "data/kind_rows.h"
#include "turrets/repair_data.h"

namespace tb {

namespace {

constexpr NullSlot kMaintenanceNulls[] = {{"ZNULLCONSTRUCT", 0, kConstructKind},
                                          {"ZNULLREPAIR", 1, kRepairKind}};

// Column order is cost, build time, weight, hit points, system points, body points and skill rate,
// then the turret model before the mount model; WriteRepairRow writes them in the same order.
void ReadAmounts(RowReader& row, RepairData& r) {
  r.Cost = row.I16();
  r.BuildTime = row.I16();
  r.Weight = row.I32();
  r.HitPoints = row.I16();
  r.SystemPoints = row.I16();
  r.BodyPts = row.I16();
  r.SkillRate = row.I16();
  r.TurretGFX = ModelNameFromRow(row.Text());
  r.MountGFX = ModelNameFromRow(row.Text());
}

void Finish(Session& session, std::string_view words) {
  session.WriteLog("]{\\cf3 " + FormatInt(session.StandardSet.Maintenance.Last()) + "} " +
                   std::string(words));
}

}  // namespace

void ResetMaintenanceArray(Session& session) {
  auto& items = session.StandardSet.Maintenance.Items;
  items.assign(2, RepairData{});
  // Element 0 keeps the default kind 0, which is the construction kind, so only element 1 needs
  // setting.
  items[1].Kind = kRepairKind;
}

void ReadRepairSection(Session& session, DtbReader& reader, int mode, int version) {
  session.WriteLog("[");
  // Rows older than record version 210 have no kind column and are all read as repair systems.
  const bool withKind = version >= 210;
  ReadSectionRows(session, reader, mode, session.StandardSet.Maintenance.Items, kMaintenanceNulls,
                  2, [&](RowReader& row, RepairData& r) {
                    r.Name = row.Text();
                    r.Kind = withKind ? row.I16() : kRepairKind;
                    r.TechLevel = TechLevelOfRow(row);
                    r.Type = row.I16();
                    ReadAmounts(row, r);
                    r.RepairMisc = row.I16();
                    r.DesignWindow = row.Truth();
                    return true;
                  });
  Finish(session, "repair items available");
}

void ReadTruckSection(Session& session, DtbReader& reader, int mode, int /*version*/) {
  session.WriteLog("[");
  ReadSectionRows(session, reader, mode, session.StandardSet.Maintenance.Items, kMaintenanceNulls,
                  2, [&](RowReader& row, RepairData& r) {
                    r.Name = row.Text();
                    r.Kind = kConstructKind;
                    r.TechLevel = TechLevelOfRow(row);
                    ReadAmounts(row, r);
                    r.DesignWindow = row.Truth();
                    return true;
                  });
  Finish(session, "construction turrets available");
}

void WriteRepairRow(DtbWriter& out, const RepairData& r) {
  // Any nonzero kind is written as 1.
  out.Text(r.ID).Text(r.Name).Number(r.Kind != 0 ? 1 : 0);
  WriteTechLevelOfRow(out, r.TechLevel);
  out.Number(r.Type).Number(r.Cost).Number(r.BuildTime).Number(r.Weight);
  out.Number(r.HitPoints).Number(r.SystemPoints).Number(r.BodyPts).Number(r.SkillRate);
  out.Text(ModelNameForRow(r.TurretGFX)).Text(ModelNameForRow(r.MountGFX)).Number(r.RepairMisc);
  // An internal repair system is never on the design screen; a construction system keeps what
  // it has, so that it reads back the same.
  out.Truth(r.Kind == kConstructKind ? r.DesignWindow : r.Type > 0 && r.DesignWindow, true);
  out.EndRow();
}

int WriteRepairRows(Session& session) {
  session.WriteLog("RepairRows.WriteRepairRows[");
  const int error = WriteDatabaseFile(
      session, ComponentKind::Repair, "repair",
      [](DtbWriter& out, const DataSet& tools) {
        for (const RepairData& record : tools.Maintenance.Items) WriteRepairRow(out, record);
      },
      "New.Repair.210");
  // On failure, the log closes with the error number.
  session.WriteLog(error == 0 ? "]" : "]{\\cf12 Error #" + FormatInt(error) + "}");
  return error;
}

}  // namespace tb
