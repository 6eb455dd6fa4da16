/*
 * Lists the "Save Database" items in menu order, one constant per component kind, and lets callers
 * look one up by its --kind word. Each item pairs a caption and key with the writer to run and the
 * words that start its file name. Items whose rows go into another kind's file have a null writer
 * and explain why in their note, so callers must check `Write` before calling it.
 */
#include "data/database_dumps.h"

#include "research/function_rows.h"
#include "research/message_rows.h"
#include "research/topic_rows.h"
#include "turrets/repair_rows.h"
#include "turrets/sensor_rows.h"
#include "turrets/weapon_rows.h"
#include "vehicles/chassis_rows.h"
#include "vehicles/propulsion_rows.h"
#include "vehicles/structure_rows.h"
#include "vehicles/template_rows.h"
#include "vehicles/terrain_rows.h"

namespace tb {

namespace {

using K = ComponentKind;

// The order of this array is the menu order that DatabaseDumps hands out. An item with a null
// writer has empty file words, so nothing for it may be named or written. Its Note is the only
// text a caller can show for it.
constexpr DatabaseDump kDumps[] = {
    {"Weapon Data", "weapons", K::Weapon, WriteWeaponRows, "Weapons", ""},
    {"Warhead Data", "warheads", K::Warheads, nullptr, "",
     "The warheads chart is kept in the standard's own warheads file"},
    {"Structure Data", "structures", K::Structure, WriteStructureRows, "Strux", ""},
    {"Chassis Data", "chassis", K::Chassis, WriteChassisRows, "Bodies", ""},
    {"Propulsion Data", "propulsion", K::Propulsion, WritePropulsionRows, "Propulsion", ""},
    {"Terrain Data", "terrain", K::Terrain, WriteTerrainRows, "Terrains", ""},
    {"Unit Templates", "templates", K::Template, WriteTemplateRows, "Templates", ""},
    {"Sensors Data", "sensors", K::Sensor, WriteSensorRows, "Sensors", ""},
    {"ECM Data", "ecm", K::Ecm, nullptr, "",
     "ECM systems are saved with the sensors (Sensors Data)"},
    {"Repair Turret Data", "repair", K::Repair, WriteRepairRows, "repair", ""},
    {"Construction Data", "construction", K::Construct, nullptr, "",
     "Construction systems are saved with the repair systems (Repair Turret Data)"},
    {"Research Data", "research", K::Topic, WriteResearchRows, "research", ""},
    {"Messages Data", "messages", K::Message, WriteMessageRows, "messages", ""},
    {"Functions Data", "functions", K::Function, WriteFunctionRows, "Funcs", ""},
    {"Features Data", "features", K::Feature, WriteFeatureRows, "Feature", ""},
};

}  // namespace

// The span views the static array, so it stays valid for the life of the program.
std::span<const DatabaseDump> DatabaseDumps() {
  return kDumps;
}

// This is a linear, case-sensitive match on Key. The first item with that key wins, and an unknown
// key such as "Chassis" gives nullptr.
const DatabaseDump* FindDatabaseDump(std::string_view key) {
  for (const DatabaseDump& dump : kDumps) {
    if (dump.Key == key) return &dump;
  }
  return nullptr;
}

}  // namespace tb
