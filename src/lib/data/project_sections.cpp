#include "data/project_sections.h"

#include <array>

#include "turrets/commander_records.h"
#include "turrets/repair_records.h"
#include "turrets/sensor_records.h"
#include "turrets/warhead_records.h"
#include "turrets/weapon_records.h"

namespace tb {

namespace {

using K = ComponentKind;

void ReadWeapons(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  ReadWeaponRecords(session, in, set, formatVersion);
}
void ReadCommanders(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  ReadCommanderRecords(session, in, set, formatVersion);
}
void ReadSensors(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  ReadSensorRecords(session, in, set, formatVersion);
}
void ReadEcms(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  ReadEcmRecords(session, in, set, formatVersion);
}
void ReadRepairs(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  ReadRepairRecords(session, in, set, formatVersion);
}
void ReadTrucks(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  ReadTruckRecords(session, in, set, formatVersion);
}

// In save order; tags that are only read come last.
constexpr std::array<ProjectSection, 17> kSections{{
    {"[Wepn]", K::Weapon, SaveWeps, ReadWeapons},
    {"[Cmdr]", K::Commander, SaveBrains, ReadCommanders},
    {"[Snsr]", K::Sensor, SaveSensors, ReadSensors},
    {"[Repr]", K::Repair, SaveRepair, ReadRepairs},
    {"[Body]", K::Chassis, nullptr, nullptr},
    {"[Prpl]", K::Propulsion, nullptr, nullptr},
    {"[Unit]", K::Template, nullptr, nullptr},
    {"[Strx]", K::Structure, nullptr, nullptr},
    {"[Fets]", K::Feature, nullptr, nullptr},
    {"[WarH]", K::Warheads, SaveWarH, ReadWarheadRecord},
    {"[TTyp]", K::Terrain, nullptr, nullptr},
    {"[Rmsg]", K::Message, nullptr, nullptr},
    {"[Rsch]", K::Topic, nullptr, nullptr},
    {"[Func]", K::Function, nullptr, nullptr},
    {"[ECMs]", K::Ecm, nullptr, ReadEcms},
    {"[Trck]", K::Construct, nullptr, ReadTrucks},
    {"[PGFX]", K::Propulsion, nullptr, nullptr},
}};

}  // namespace

std::span<const ProjectSection> ProjectSections() {
  return kSections;
}

const ProjectSection* FindProjectSection(std::string_view tag) {
  for (const auto& section : kSections) {
    if (section.Tag == tag) return &section;
  }
  return nullptr;
}

const ProjectSection* FindProjectSection(ComponentKind kind) {
  for (const auto& section : kSections) {
    if (section.Kind == kind && section.Save) return &section;
  }
  return nullptr;
}

}  // namespace tb
