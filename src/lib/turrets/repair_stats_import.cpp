/*
 * Imports the game's maintenance tables into a data set. A line reader parses each line of
 * Construction.txt or Repair.txt column by column into a RepairData, and Names.txt then supplies
 * the names. The result replaces the set's array, built by StartingArray and Place. RunStatsImport
 * drives the dialog and the files. The callback reads, names and places in that order, and returns
 * before touching `items` when a file fails to read.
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
#include "turrets/repair_data.h"
#include "turrets/repair_stats.h"

namespace tb {

namespace {

constexpr std::string_view kNullConstruct = "ZNULLCONSTRUCT";
constexpr std::string_view kNullRepair = "ZNULLREPAIR";

// Columns 0 to 7, which both files share: ID (also the name until Names.txt gives one), tech
// level and the six amounts.
int ReadHead(const StatsColumns& line, RepairData& r) {
  std::string techLevel;
  // Each column is read only while the ones before it succeeded, so the first failing column's
  // error is returned. Name and tech level are still set from whatever was read.
  int error = line.Text(0, r.ID);
  if (!error) error = line.Text(1, techLevel);
  if (!error) error = line.Number(2, r.Cost);
  if (!error) error = line.Number(3, r.BuildTime);
  if (!error) error = line.Number(4, r.Weight);
  if (!error) error = line.Number(5, r.HitPoints);
  if (!error) error = line.Number(6, r.SystemPoints);
  if (!error) error = line.Number(7, r.BodyPts);
  r.Name = r.ID;
  r.TechLevel = ParseTechLevel(techLevel);
  return error;
}

int ReadConstructionLine(const StatsColumns& line, RepairData& r) {
  r.Kind = kConstructKind;
  int error = ReadHead(line, r);
  if (!error) error = line.Text(8, r.TurretGFX);
  if (!error) error = line.Text(9, r.MountGFX);
  if (!error) error = line.Number(10, r.SkillRate);
  if (!error) error = line.Truth(11, r.DesignWindow);
  return error;
}

int ReadRepairLine(const StatsColumns& line, RepairData& r) {
  r.Kind = kRepairKind;
  std::string location;
  int error = ReadHead(line, r);
  if (!error) error = line.Text(8, location);
  if (!error) error = line.Text(9, r.TurretGFX);
  if (!error) error = line.Text(10, r.MountGFX);
  if (!error) error = line.Number(11, r.SkillRate);
  if (!error) error = line.Number(12, r.RepairMisc);
  if (!error) error = line.Truth(13, r.DesignWindow);
  // The location is trimmed and compared without case: " turret " gives 1, while "DEFAULT" or any
  // other text gives 0.
  r.Type = ToUpper(Trim(location)) == "TURRET" ? 1 : 0;
  return error;
}

// The array an import starts from: for both kinds only the null elements (empty) of the
// standard, or element 0 of a project; for construction systems alone the set's repair systems
// stay and the construction null element is emptied.
std::vector<RepairData> StartingArray(const DataSet& set, bool intoStandard,
                                      bool constructionOnly) {
  std::vector<RepairData> items(1);
  if (intoStandard) {
    items.resize(2);
    items[1].Kind = kRepairKind;
  }
  if (!constructionOnly) return items;
  const auto& current = set.Maintenance.Items;
  // Example, construction only into the standard: slot 0 stays empty, slot 1 keeps the current
  // repair null element, and every repair-kind element from 2 on follows in order.
  if (intoStandard && current.size() > 1) items[1] = current[1];
  // A project has no repair null slot, so its copy starts at element 1 and its element 0 is left
  // empty.
  for (std::size_t i = intoStandard ? 2 : 1; i < current.size(); ++i) {
    if (current[i].Kind == kRepairKind) items.push_back(current[i]);
  }
  return items;
}

void Place(std::vector<RepairData>& items, std::vector<RepairData> read, bool intoStandard) {
  for (RepairData& record : read) {
    // Only the standard has fixed null slots. A read record with a null ID replaces that slot, and
    // a later duplicate overwrites an earlier one. In a project, such a record is appended like
    // any other.
    if (intoStandard && record.ID == kNullConstruct) {
      items[0] = std::move(record);
    } else if (intoStandard && record.ID == kNullRepair) {
      items[1] = std::move(record);
    } else {
      items.push_back(std::move(record));
    }
  }
}

}  // namespace

StatsImportResult ImportMaintenanceStats(Session& session, DataSet& set, SourceFileDialog& dialog,
                                         MaintenanceImport what) {
  static constexpr StatsImportSpec kSpec{"RepairStats.ImportMaintenanceStats[",
                                         ComponentKind::Repair, "repair and construction systems"};
  const bool constructionOnly = what == MaintenanceImport::ConstructionOnly;
  // The set counts as the standard only when it is the session's standard object itself.
  const bool intoStandard = &set == &session.StandardSet;
  // Construction systems share the repair systems' array and change stamp.
  return RunStatsImport(
      session, set, dialog, kSpec, &DataSet::Maintenance,
      {{constructionOnly ? std::string_view() : "*Repair.txt"}, {"*Construction.txt"}},
      [&](ImportSources& files, StatsImportResult& result, std::vector<RepairData>& items) {
        // The construction file first, then the repair file.
        std::vector<RepairData> read;
        // Construction lines are read first, so construction systems come before repair systems in
        // the placed array.
        if (!ReadStatsLines(session, kConstructionFileName, files.Text(1), read, result,
                            ReadConstructionLine)) {
          return result.Error;
        }
        if (files.Has(0) && !ReadStatsLines(session, kRepairFileName, files.Text(0), read, result,
                                            ReadRepairLine)) {
          return result.Error;
        }
        AssignImportedNames(session, files, read,
                            "Internal Error: Unable to locate name for repair item ");
        items = StartingArray(set, intoStandard, constructionOnly);
        Place(items, std::move(read), intoStandard);
        return 0;
      });
}

}  // namespace tb
