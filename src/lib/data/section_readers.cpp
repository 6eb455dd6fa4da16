#include "data/section_readers.h"

#include <array>

#include "core/text.h"
#include "data/resource_sections.h"
#include "turrets/warhead_rows.h"
#include "turrets/weapon_rows.h"
#include "vehicles/chassis_rows.h"
#include "vehicles/propulsion_rows.h"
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

struct SectionEntry {
  std::string_view Word;
  SectionReaderFn Read;
};

// One line per section word that has a reader.
constexpr std::array<SectionEntry, 7> kSectionReaders{{
    {"Modify", ReadWarheadSection},
    {"Weps", ReadWeapons},
    {"Bodys", ReadChassis},
    {"Props", ReadPropulsion},
    {"Terrain", ReadTerrainRows},
    {"Graphix", ReadGraphicsSection},
    {"SoundFX", ReadSoundSection},
}};

}  // namespace

SectionReaderFn FindSectionReader(std::string_view word) {
  for (const auto& entry : kSectionReaders) {
    if (EqualsNoCase(entry.Word, word)) return entry.Read;
  }
  return nullptr;
}

}  // namespace tb
