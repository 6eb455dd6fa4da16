/*
 * Keeps one table of every stats import, found either by its command word or by its kind. Each row
 * pairs a kind with the function that imports it and the words its result line uses. The
 * sensor/ECM rows call one shared import, and so do the repair/construction rows; each passes its
 * own SensorImport or MaintenanceImport mode.
 */
#include "data/stats_importers.h"

#include <array>

#include "core/numbers.h"
#include "research/function_stats.h"
#include "research/message_stats.h"
#include "research/research_stats.h"
#include "turrets/commander_stats.h"
#include "turrets/repair_stats.h"
#include "turrets/sensor_stats.h"
#include "turrets/weapon_stats.h"
#include "vehicles/chassis_stats.h"
#include "vehicles/feature_stats.h"
#include "vehicles/propulsion_stats.h"
#include "vehicles/structure_stats.h"
#include "vehicles/template_stats.h"
#include "vehicles/terrain_stats.h"

namespace tb {

namespace {

using K = ComponentKind;

// Captureless lambdas convert to the plain function pointer that Import needs, so two rows can
// share one import with different modes. Paired rows have the same Words because they report the
// same result line.
constexpr StatsImporter kImporters[] = {
    {"weapons", K::Weapon, ImportWeaponStats, "weapons"},
    {"commanders", K::Commander, ImportCommanderStats, "commander systems"},
    {"sensors", K::Sensor,
     [](Session& session, DataSet& set, SourceFileDialog& dialog) {
       return ImportSensorStats(session, set, dialog, SensorImport::SensorsAndEcms);
     },
     "sensor and ECM systems"},
    {"ecm", K::Ecm,
     [](Session& session, DataSet& set, SourceFileDialog& dialog) {
       return ImportSensorStats(session, set, dialog, SensorImport::EcmsOnly);
     },
     "sensor and ECM systems"},
    {"repair", K::Repair,
     [](Session& session, DataSet& set, SourceFileDialog& dialog) {
       return ImportMaintenanceStats(session, set, dialog,
                                     MaintenanceImport::RepairsAndConstruction);
     },
     "repair and construction systems"},
    {"construction", K::Construct,
     [](Session& session, DataSet& set, SourceFileDialog& dialog) {
       return ImportMaintenanceStats(session, set, dialog, MaintenanceImport::ConstructionOnly);
     },
     "repair and construction systems"},
    {"chassis", K::Chassis, ImportBodyStats, "chassis"},
    {"propulsion", K::Propulsion, ImportPropulsionStats, "propulsion systems"},
    {"structures", K::Structure, ImportStructureStats, "structures"},
    {"features", K::Feature, ImportFeatureStats, "feature types"},
    {"terrain", K::Terrain, ImportTerrainStats, ""},
    {"templates", K::Template, ImportTemplateStats, "unit templates"},
    {"research", K::Topic, ImportResearchStats, "research topics"},
    {"messages", K::Message, ImportMessageStats, "research messages"},
    {"functions", K::Function, ImportFunctionStats, "functions"},
};

}  // namespace

std::span<const StatsImporter> StatsImporters() {
  return kImporters;
}

// Linear search returning the first row whose Key matches exactly, including case; nullptr when no
// row does.
const StatsImporter* FindStatsImporter(std::string_view key) {
  for (const StatsImporter& importer : kImporters) {
    if (importer.Key == key) return &importer;
  }
  return nullptr;
}

// Each kind appears in only one row of the table, so the first match is the only one; nullptr for
// a kind with no import.
const StatsImporter* FindStatsImporter(ComponentKind kind) {
  for (const StatsImporter& importer : kImporters) {
    if (importer.Kind == kind) return &importer;
  }
  return nullptr;
}

std::string ImportedText(const StatsImporter& importer, const StatsImportResult& result) {
  // The terrain row alone has empty Words, and that is what picks the fixed text; a result of 12
  // records for the weapons row gives "Imported 12 weapons".
  if (importer.Words.empty()) return "Imported the terrain table";
  return "Imported " + FormatInt(result.Records) + " " + std::string(importer.Words);
}

}  // namespace tb
