#include "data/section_readers.h"

#include <array>

#include "core/text.h"
#include "data/resource_sections.h"
#include "research/function_rows.h"
#include "research/message_rows.h"
#include "research/topic_rows.h"
#include "turrets/warhead_rows.h"
#include "turrets/weapon_rows.h"

namespace tb {

namespace {

void ReadWeapons(Session& session, DtbReader& reader, int mode, int version) {
  ReadWeaponRows(session, reader, mode, version);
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
};

// One line per section word that has a reader.
constexpr std::array<SectionEntry, 7> kSectionReaders{{
    {"Modify", ReadWarheadSection},
    {"Weps", ReadWeapons},
    {"Graphix", ReadGraphicsSection},
    {"SoundFX", ReadSoundSection},
    {"Topics", ReadTopics},
    {"Msgs", ReadMessages},
    {"Funcs", ReadFunctions},
}};

}  // namespace

SectionReaderFn FindSectionReader(std::string_view word) {
  for (const auto& entry : kSectionReaders) {
    if (EqualsNoCase(entry.Word, word)) return entry.Read;
  }
  return nullptr;
}

}  // namespace tb
