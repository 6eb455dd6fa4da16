/*
 * Holds the one table that ties each project-file section tag to its component kind, its save
 * function and its reader, and looks entries up in it. A load looks an entry up by the tag it
 * meets in the file. A save or an export looks it up by kind, which matches only entries that have
 * a save function. Several tags are only read, so their entries carry a null save slot.
 */
#include "data/project_sections.h"

#include <array>

#include "research/function_records.h"
#include "research/message_records.h"
#include "research/topic_records.h"
#include "turrets/commander_records.h"
#include "turrets/repair_records.h"
#include "turrets/sensor_records.h"
#include "turrets/warhead_records.h"
#include "turrets/weapon_records.h"
#include "vehicles/chassis_records.h"
#include "vehicles/propulsion_records.h"
#include "vehicles/structure_records.h"
#include "vehicles/template_records.h"
#include "vehicles/terrain_records.h"

namespace tb {

namespace {

using K = ComponentKind;

// Each of these passes its four arguments unchanged to one kind's record reader, so every table
// entry holds a reader of the same form. The warhead, propulsion graphics and auto-enable readers
// are named in the table directly.
void ReadWeapons(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  ReadWeaponRecords(session, in, set, formatVersion);
}
void ReadCommanders(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  ReadCommanderRecords(session, in, set, formatVersion);
}
void ReadSensors(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  ReadSensorRecords(session, in, set, formatVersion);
}
// Ecm and Construct records are read from their own tags, but those entries have no save function,
// so they are never written under them.
void ReadEcms(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  ReadEcmRecords(session, in, set, formatVersion);
}
void ReadRepairs(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  ReadRepairRecords(session, in, set, formatVersion);
}
void ReadTrucks(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  ReadTruckRecords(session, in, set, formatVersion);
}

void ReadChassis(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  ReadChassisRecords(session, in, set, formatVersion);
}

void ReadPropulsion(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  ReadPropulsionRecords(session, in, set, formatVersion);
}

void ReadTemplates(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  ReadTemplateRecords(session, in, set, formatVersion);
}

void ReadStructures(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  ReadStructureRecords(session, in, set, formatVersion);
}

void ReadFeatures(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  ReadFeatureRecords(session, in, set, formatVersion);
}

void ReadTerrain(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  ReadTerrainRecord(session, in, set, formatVersion);
}

void ReadMessages(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  ReadMessageRecords(session, in, set, formatVersion);
}

void ReadTopics(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  ReadResearchRecords(session, in, set, formatVersion);
}

void ReadFunctions(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  ReadFunctionRecords(session, in, set, formatVersion);
}

// In save order; tags that are only read come last.
// The research messages are written by SaveTopics, in front of the topics (a research export
// holds both); the auto-enable list follows the topics.
constexpr ProjectSection kSections[] = {
    {"[Wepn]", K::Weapon, SaveWeps, ReadWeapons},
    {"[Cmdr]", K::Commander, SaveBrains, ReadCommanders},
    {"[Snsr]", K::Sensor, SaveSensors, ReadSensors},
    {"[Repr]", K::Repair, SaveRepair, ReadRepairs},
    {"[Body]", K::Chassis, SaveBodys, ReadChassis},
    {"[Prpl]", K::Propulsion, SaveProps, ReadPropulsion},
    {"[Unit]", K::Template, SaveUnits, ReadTemplates},
    {"[Strx]", K::Structure, SaveStrux, ReadStructures},
    {"[Fets]", K::Feature, SaveFeatures, ReadFeatures},
    {"[WarH]", K::Warheads, SaveWarH, ReadWarheadRecord},
    {"[TTyp]", K::Terrain, SaveTerrain, ReadTerrain},
    {"[Rmsg]", K::Message, nullptr, ReadMessages},
    {"[Rsch]", K::Topic, SaveTopics, ReadTopics},
    {"[Func]", K::Function, SaveFunc, ReadFunctions},
    {"[ECMs]", K::Ecm, nullptr, ReadEcms},
    {"[Trck]", K::Construct, nullptr, ReadTrucks},
    {"[PGFX]", K::Propulsion, nullptr, ReadPropulsionGfxRecords},
    {"[AutE]", K::Topic, nullptr, ReadAutoEnableSection},
};

}  // namespace

// The whole table in its declared order, including the read-only entries whose Save is null.
std::span<const ProjectSection> ProjectSections() {
  return kSections;
}

// A linear search that compares the whole tag with its brackets ("[Wepn]", not "Wepn"); an unknown
// tag gives nullptr.
const ProjectSection* FindProjectSection(std::string_view tag) {
  for (const auto& section : kSections) {
    if (section.Tag == tag) return &section;
  }
  return nullptr;
}

// Entries without a save function are skipped, so the first saving entry wins: Propulsion finds
// [Prpl] rather than [PGFX], and Topic finds [Rsch] rather than [AutE]. Ecm, Construct and Message
// have only read-only entries, so they give nullptr.
const ProjectSection* FindProjectSection(ComponentKind kind) {
  for (const auto& section : kSections) {
    if (section.Kind == kind && section.Save) return &section;
  }
  return nullptr;
}

}  // namespace tb
