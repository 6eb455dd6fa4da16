#include "data/section_readers.h"

#include <array>

#include "core/text.h"
#include "data/resource_sections.h"
#include "turrets/commander_rows.h"
#include "turrets/repair_rows.h"
#include "turrets/sensor_rows.h"
#include "turrets/warhead_rows.h"
#include "turrets/weapon_rows.h"

namespace tb {

namespace {

void ReadWeapons(Session& session, DtbReader& reader, int mode, int version) {
  ReadWeaponRows(session, reader, mode, version);
}

struct SectionEntry {
  std::string_view Word;
  SectionReaderFn Read;
  SectionResetFn Reset = nullptr;
};

// One line per section word that has a reader.
constexpr std::array<SectionEntry, 9> kSectionReaders{{
    {"Modify", ReadWarheadSection},
    {"Weps", ReadWeapons},
    {"Brains", ReadCommanderSection},
    {"Sensors", ReadSensorSection, ResetSensorArray},
    {"ECMs", ReadEcmSection, ResetSensorArray},
    {"Repair", ReadRepairSection, ResetMaintenanceArray},
    {"Trucks", ReadTruckSection, ResetMaintenanceArray},
    {"Graphix", ReadGraphicsSection},
    {"SoundFX", ReadSoundSection},
}};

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
