#include "data/section_readers.h"

#include <array>

#include "core/text.h"
#include "data/resource_sections.h"
#include "research/function_rows.h"
#include "research/message_rows.h"
#include "research/topic_rows.h"
#include "turrets/commander_rows.h"
#include "turrets/repair_rows.h"
#include "turrets/sensor_rows.h"
#include "turrets/warhead_rows.h"
#include "turrets/weapon_rows.h"
#include "vehicles/chassis_rows.h"
#include "vehicles/propulsion_rows.h"
#include "vehicles/structure_rows.h"
#include "vehicles/template_rows.h"
#include "vehicles/terrain_rows.h"

namespace tb {

namespace {

void ReadWeapons(Session& session, DtbReader& reader, int mode, int version) {
  ReadWeaponRows(session, reader, mode, version);
}

void ReadChassis(Session& session, DtbReader& reader, int mode, int version) {
  ReadChassisRows(session, reader, mode, version);
}

void ReadPropulsion(Session& session, DtbReader& reader, int mode, int version) {
  ReadPropulsionRows(session, reader, mode, version);
}

void ReadTemplates(Session& session, DtbReader& reader, int mode, int version) {
  ReadTemplateRows(session, reader, mode, version);
}

void ReadStructures(Session& session, DtbReader& reader, int mode, int version) {
  ReadStructureRows(session, reader, mode, version);
}

void ReadFeatures(Session& session, DtbReader& reader, int mode, int version) {
  ReadFeatureRows(session, reader, mode, version);
}

void ReadTopics(Session& session, DtbReader& reader, int mode, int version) {
  ReadResearchRows(session, reader, mode, version);
}

void ReadMessages(Session& session, DtbReader& reader, int mode, int version) {
  ReadMessageRows(session, reader, mode, version);
}

void ReadFunctions(Session& session, DtbReader& reader, int mode, int version) {
  ReadFunctionRows(session, reader, mode, version);
}

struct SectionEntry {
  std::string_view Word;
  SectionReaderFn Read;
  SectionResetFn Reset = nullptr;
};

// One line per section word that has a reader.
// clang-format off
constexpr SectionEntry kSectionReaders[] = {
    {"Modify", ReadWarheadSection},
    {"Weps", ReadWeapons},
    {"Brains", ReadCommanderSection},
    {"Sensors", ReadSensorSection, ResetSensorArray},
    {"ECMs", ReadEcmSection, ResetSensorArray},
    {"Repair", ReadRepairSection, ResetMaintenanceArray},
    {"Trucks", ReadTruckSection, ResetMaintenanceArray},
    {"Bodys", ReadChassis},
    {"Props", ReadPropulsion},
    {"Units", ReadTemplates},
    {"Strux", ReadStructures},
    {"Features", ReadFeatures},
    {"Terrain", ReadTerrainRows},
    {"Graphix", ReadGraphicsSection},
    {"SoundFX", ReadSoundSection},
    {"Topics", ReadTopics},
    {"Msgs", ReadMessages},
    {"Funcs", ReadFunctions},
};
// clang-format on

const SectionEntry* FindEntry(std::string_view word) {
  for (const auto& entry : kSectionReaders) {
    if (EqualsNoCase(entry.Word, word)) return &entry;
  }
  return nullptr;
}

}  // namespace

SectionReaderFn FindSectionReader(std::string_view word) {
  const SectionEntry* entry = FindEntry(word);
  return entry ? entry->Read : nullptr;
}

SectionResetFn FindSectionReset(std::string_view word) {
  const SectionEntry* entry = FindEntry(word);
  return entry ? entry->Reset : nullptr;
}

}  // namespace tb
