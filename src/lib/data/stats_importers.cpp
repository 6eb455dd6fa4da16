#include "data/stats_importers.h"

#include <array>

#include "turrets/commander_stats.h"
#include "turrets/repair_stats.h"
#include "turrets/sensor_stats.h"
#include "turrets/weapon_stats.h"

namespace tb {

namespace {

using K = ComponentKind;

const std::array<StatsImporter, 6> kImporters{{
    {"weapons", "weapons", K::Weapon, ImportWeaponStats},
    {"commanders", "commander systems", K::Commander, ImportCommanderStats},
    {"sensors", "sensor and ECM systems", K::Sensor,
     [](Session& session, DataSet& set, SourceFileDialog& dialog) {
       return ImportSensorStats(session, set, dialog, SensorImport::SensorsAndEcms);
     }},
    {"ecm", "sensor and ECM systems", K::Ecm,
     [](Session& session, DataSet& set, SourceFileDialog& dialog) {
       return ImportSensorStats(session, set, dialog, SensorImport::EcmsOnly);
     }},
    {"repair", "repair and construction systems", K::Repair,
     [](Session& session, DataSet& set, SourceFileDialog& dialog) {
       return ImportMaintenanceStats(session, set, dialog,
                                     MaintenanceImport::RepairsAndConstruction);
     }},
    {"construction", "repair and construction systems", K::Construct,
     [](Session& session, DataSet& set, SourceFileDialog& dialog) {
       return ImportMaintenanceStats(session, set, dialog, MaintenanceImport::ConstructionOnly);
     }},
}};

}  // namespace

std::span<const StatsImporter> StatsImporters() {
  return kImporters;
}

const StatsImporter* FindStatsImporter(std::string_view word) {
  for (const StatsImporter& importer : kImporters) {
    if (importer.Word == word) return &importer;
  }
  return nullptr;
}

}  // namespace tb
