/*
 * Reads the Graphix and SoundFX sections of a master database into the standard's two resource
 * lists, and looks file names up in them. Both readers share ForEachRecord, which calls back with
 * each record's first value until an end value, and PlaceEntry, which puts an entry over its
 * namesake or beside an anchor. An add section empties its list first. Edit and remove sections
 * read two anchor names after the file name and skip a KILL record with its one following value.
 * Graphics sections above version 200 carry the category as a heading line that applies to the
 * records below it.
 */
#include "data/resource_sections.h"

#include <array>

#include "core/session.h"
#include "data/dtb_values.h"
#include "data/section_readers.h"

namespace tb {

std::int32_t GraphicCategory(std::string_view word) {
  static constexpr std::array<std::string_view, 12> kWords{"MOUNT", "MUZZL", "FLASH",  "BULLT",
                                                           "EXPLO", "BODY",  "TRAIL",  "PROPL",
                                                           "STRUX", "MAT",   "FEATUR", "ICON"};
  // A word's position in kWords is its category number less one, so "mat" in any case gives 10,
  // while "MATS" gives 0.
  for (std::size_t i = 0; i < kWords.size(); ++i) {
    if (EqualsNoCase(kWords[i], word)) return static_cast<std::int32_t>(i + 1);
  }
  return 0;
}

namespace {

// Puts an entry in its place: over the entry of the same file name, else in front of the
// "before" entry, else behind the "after" entry, else at the end.
template <class Entry>
void PlaceEntry(ResourceCatalogue<Entry>& list, Entry entry, std::string_view after,
                std::string_view before) {
  // A linear case-insensitive scan in which the first match wins, so with repeated names only the
  // earliest is replaced or used as an anchor.
  auto indexOf = [&](std::string_view name) {
    for (std::size_t i = 0; i < list.Size(); ++i) {
      if (EqualsNoCase(list.Entries()[i].FileName, name)) return static_cast<int>(i);
    }
    return -1;
  };
  // A same-named entry is replaced in place and the anchors are ignored: with [a, b] and entry B
  // after "a", B replaces b at index 1.
  if (const int existing = indexOf(entry.FileName); existing >= 0) {
    list.Replace(static_cast<std::size_t>(existing), std::move(entry));
  } else if (const int beforeIndex = before.empty() ? -1 : indexOf(before); beforeIndex >= 0) {
    list.Insert(static_cast<std::size_t>(beforeIndex), std::move(entry));
  } else if (const int afterIndex = after.empty() ? -1 : indexOf(after); afterIndex >= 0) {
    // Inserted just behind the after entry: with [a, b, c] and after "a", the entry lands at index
    // 1, ahead of b.
    list.Insert(static_cast<std::size_t>(afterIndex) + 1, std::move(entry));
  } else {
    list.Append(std::move(entry));
  }
}

// Reads values until the end of the section; `readRecord` gets each record's first value.
template <class ReadRecord>
void ForEachRecord(DtbReader& reader, ReadRecord&& readRecord) {
  // Also stops when the reader runs out, even without an end value.
  while (!reader.AtEnd()) {
    const std::string first = reader.ReadValue(true);
    if (IsEndValue(first)) return;
    if (first.empty() && reader.AtEnd()) return;  // blank lines at the end of the file
    readRecord(first);
  }
}

}  // namespace

void ReadGraphicsSection(Session& session, DtbReader& reader, int mode, int version) {
  GraphicsList& list = session.Master.Graphics;
  // Emptied only for an add section; edit and remove sections work on the list as it stands.
  if (mode == kSectionAdd) list.Clear();
  // The category of the latest heading, kept across records by the lambda's capture; it is 0
  // (other) until the first heading.
  std::int32_t category = 0;
  ForEachRecord(reader, [&](const std::string& first) {
    // Outside add sections a KILL record is consumed with its one value and changes nothing; in an
    // add section KILL is read like any other first value.
    if (mode != kSectionAdd && first == "KILL") {
      reader.ReadValue();
      return;
    }
    GraphicEntry entry;
    // From version 201 the file name comes first, its category taken from the heading; older files
    // give a category word and then the file name.
    if (version > 200) {
      // An empty first value is dropped without reading any further values.
      if (first.empty()) return;
      // A value starting with '.' is a heading: ".ICON" sets category 12 for the records after it,
      // and an unknown word sets 0.
      if (first[0] == '.') {
        category = GraphicCategory(first.substr(1));
        return;
      }
      entry.Category = category;
      entry.FileName = first;
    } else {
      entry.Category = GraphicCategory(first);
      entry.FileName = reader.ReadValue();
    }
    // The anchors stay empty in an add section, so PlaceEntry either replaces a same-named entry
    // or appends.
    std::string after, before;
    if (mode != kSectionAdd) {
      after = reader.ReadValue();
      before = reader.ReadValue();
    }
    entry.Description = reader.ReadValue();
    PlaceEntry(list, std::move(entry), after, before);
  });
}

// Follows the newer graphics layout without categories: file name, then the anchors outside add
// sections, then the description.
void ReadSoundSection(Session& session, DtbReader& reader, int mode, int /*version*/) {
  SoundList& list = session.Master.Sounds;
  if (mode == kSectionAdd) list.Clear();
  ForEachRecord(reader, [&](const std::string& first) {
    if (mode != kSectionAdd && first == "KILL") {
      reader.ReadValue();
      return;
    }
    if (first.empty()) return;
    SoundEntry entry;
    entry.FileName = first;
    std::string after, before;
    if (mode != kSectionAdd) {
      after = reader.ReadValue();
      before = reader.ReadValue();
    }
    entry.Description = reader.ReadValue();
    PlaceEntry(list, std::move(entry), after, before);
  });
}

// Goes through the list's cache, so asking for the same name twice in a row scans only once; any
// change to the list clears the cache.
int FindGraphic(const Session& session, std::string_view fileName) {
  return session.Master.Graphics.Find(fileName);
}

int FindSound(const Session& session, std::string_view fileName) {
  return session.Master.Sounds.Find(fileName);
}

}  // namespace tb
