/*
 * Maps each master-database section word to the function that reads its rows and, for the shared
 * arrays, to the function that empties that array first. Both public look-ups scan the one table,
 * kSectionReaders, comparing words without regard to letter case, so a reader and its reset always
 * come from the same row. Rows readers that return a count are wrapped by Rows to fit
 * SectionReaderFn.
 */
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

// A rows reader as the section loop calls it, the count it returns not being needed.
template <int (*ReadRows)(Session&, DtbReader&, int, int)>
void Rows(Session& session, DtbReader& reader, int mode, int version) {
  // The count is dropped.
  ReadRows(session, reader, mode, version);
}

struct SectionEntry {
  std::string_view Word;
  SectionReaderFn Read;
  // Null unless the row names a reset; FindSectionReset returns it as it stands.
  SectionResetFn Reset = nullptr;
};

// One line per section word that has a reader.
// clang-format off
constexpr SectionEntry kSectionReaders[] = {
    {"Modify", ReadWarheadSection},
    {"Weps", Rows<ReadWeaponRows>},
    {"Brains", ReadCommanderSection},
    {"Sensors", ReadSensorSection, ResetSensorArray},
    {"ECMs", ReadEcmSection, ResetSensorArray},
    {"Repair", ReadRepairSection, ResetMaintenanceArray},
    {"Trucks", ReadTruckSection, ResetMaintenanceArray},
    {"Bodys", Rows<ReadChassisRows>},
    {"Props", Rows<ReadPropulsionRows>},
    {"Units", Rows<ReadTemplateRows>},
    {"Strux", Rows<ReadStructureRows>},
    {"Features", Rows<ReadFeatureRows>},
    {"Terrain", ReadTerrainRows},
    {"Graphix", ReadGraphicsSection},
    {"SoundFX", ReadSoundSection},
    {"Topics", Rows<ReadResearchRows>},
    {"Msgs", Rows<ReadMessageRows>},
    {"Funcs", Rows<ReadFunctionRows>},
};
// clang-format on

const SectionEntry* FindEntry(std::string_view word) {
  // A linear scan in which the first matching row wins; no two words in the table are equal, even
  // without regard to letter case.
  for (const auto& entry : kSectionReaders) {
    if (EqualsNoCase(entry.Word, word)) return &entry;
  }
  return nullptr;
}

}  // namespace

SectionReaderFn FindSectionReader(std::string_view word) {
  const SectionEntry* entry = FindEntry(word);
  // An unknown word gives null both here and in FindSectionReset.
  return entry ? entry->Read : nullptr;
}

SectionResetFn FindSectionReset(std::string_view word) {
  const SectionEntry* entry = FindEntry(word);
  return entry ? entry->Reset : nullptr;
}

}  // namespace tb
