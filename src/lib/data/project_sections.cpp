#include "data/project_sections.h"

#include <array>

#include "turrets/warhead_records.h"
#include "turrets/weapon_records.h"
#include "vehicles/chassis_records.h"
#include "vehicles/propulsion_records.h"
#include "vehicles/terrain_records.h"

namespace tb {

namespace {

using K = ComponentKind;

void ReadWeapons(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  ReadWeaponRecords(session, in, set, formatVersion);
}

void ReadChassis(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  ReadChassisRecords(session, in, set, formatVersion);
}

void ReadPropulsion(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  ReadPropulsionRecords(session, in, set, formatVersion);
}

void ReadTerrain(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  ReadTerrainRecord(session, in, set, formatVersion);
}

// In save order; tags that are only read come last.
constexpr std::array<ProjectSection, 17> kSections{{
    {"[Wepn]", K::Weapon, SaveWeps, ReadWeapons},
    {"[Cmdr]", K::Commander, nullptr, nullptr},
    {"[Snsr]", K::Sensor, nullptr, nullptr},
    {"[Repr]", K::Repair, nullptr, nullptr},
    {"[Body]", K::Chassis, SaveBodys, ReadChassis},
    {"[Prpl]", K::Propulsion, SaveProps, ReadPropulsion},
    {"[Unit]", K::Template, nullptr, nullptr},
    {"[Strx]", K::Structure, nullptr, nullptr},
    {"[Fets]", K::Feature, nullptr, nullptr},
    {"[WarH]", K::Warheads, SaveWarH, ReadWarheadRecord},
    {"[TTyp]", K::Terrain, SaveTerrain, ReadTerrain},
    {"[Rmsg]", K::Message, nullptr, nullptr},
    {"[Rsch]", K::Topic, nullptr, nullptr},
    {"[Func]", K::Function, nullptr, nullptr},
    {"[ECMs]", K::Ecm, nullptr, nullptr},
    {"[Trck]", K::Construct, nullptr, nullptr},
    {"[PGFX]", K::Propulsion, nullptr, ReadPropulsionGfxRecords},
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
