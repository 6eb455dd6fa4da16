#pragma once

// The frame of a kind's rows in a master-database section: each row starts with its ID (in
// edit and remove sections followed by the IDs to go after and before), the kind's null rows
// fill their fixed elements, and the section ends at a value "end" or "End.<word>". The kind
// reads the rest of each row.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/numbers.h"
#include "core/session.h"
#include "data/dtb_values.h"
#include "data/edit_placement.h"
#include "data/kind_records.h"
#include "data/section_readers.h"

namespace tb {

// A null record's ID and its element (with the sub-kind it stands for in a shared array).
struct NullSlot {
  std::string_view Id;
  int Index = 0;
  int SubKind = -1;
};

// The row loop: reads the rows of one section into `items`. A null ID fills its slot (no
// anchors in its row); other rows are appended (add sections) or placed by their anchors
// within their sub-kind, never in front of `firstIndex` (edit and remove sections).
// `readValues(row, record)` reads the values after the ID (and anchors) and returns false
// when the section ended inside the row. A value that is not a number or does not fit its
// field is logged.
template <class Record, class ReadValues>
void ReadSectionRows(Session& session, DtbReader& reader, int mode, std::vector<Record>& items,
                     std::span<const NullSlot> nulls, int firstIndex, ReadValues&& readValues) {
  while (!reader.AtEnd()) {
    const std::string id = reader.ReadValue(true);
    if (IsEndValue(id)) break;
    if (id.empty() && reader.AtEnd()) break;
    const NullSlot* slot = nullptr;
    for (const NullSlot& candidate : nulls) {
      if (!candidate.Id.empty() && candidate.Id == id) slot = &candidate;
    }
    std::string after, before;
    if (!slot && mode != kSectionAdd) {
      after = reader.ReadValue();
      before = reader.ReadValue();
    }
    Record record{};
    record.ID = id;
    RowReader row(reader);
    const bool sectionGoesOn = readValues(row, record);
    if (row.HasProblem()) {
      session.WriteLog("{\\cf12 Warning}:  Bad value " + row.Problem() + " in the row of " + id);
    }
    if (slot) {
      if constexpr (requires { record.Kind; }) {
        if (slot->SubKind >= 0) record.Kind = static_cast<decltype(record.Kind)>(slot->SubKind);
      }
      if (items.size() <= static_cast<std::size_t>(slot->Index)) {
        items.resize(static_cast<std::size_t>(slot->Index) + 1);
      }
      items[static_cast<std::size_t>(slot->Index)] = std::move(record);
    } else if (mode == kSectionAdd) {
      items.push_back(std::move(record));
    } else {
      const int subKind = SubKindOf(record);
      PlaceRecord(items, std::move(record), after, before, firstIndex, subKind);
    }
    if (!sectionGoesOn) break;
  }
}

// The rows of a kind with one null record at element 0, as ReadSectionRows reads them. An add
// section empties the array first. Logs "[" before the rows and "]{\cf3 <n>} <words>
// available" after them; returns n, the highest element number.
template <class Record, class ReadValues>
int ReadKindRows(Session& session, DtbReader& reader, int mode, KindRecords<Record>& records,
                 std::string_view nullId, std::string_view words, ReadValues&& readValues) {
  if (mode == kSectionAdd) records.Clear();
  session.WriteLog("[");
  const NullSlot null{nullId, 0};
  ReadSectionRows(session, reader, mode, records.Items, std::span<const NullSlot>(&null, 1), 1,
                  std::forward<ReadValues>(readValues));
  const int last = records.Last();
  session.WriteLog("]{\\cf3 " + FormatInt(last) + "} " + std::string(words) + " available");
  return last;
}

// The tech-level bits of three row values (level one, two, three; any non-zero is set).
inline std::int16_t TechLevelOfRow(RowReader& row) {
  int bits = 0;
  if (row.Truth()) bits |= 1;
  if (row.Truth()) bits |= 2;
  if (row.Truth()) bits |= 4;
  return static_cast<std::int16_t>(bits);
}

// ...and written back as three values 1 or 0.
inline void WriteTechLevelOfRow(DtbWriter& out, int techLevel) {
  out.Truth((techLevel & 1) != 0).Truth((techLevel & 2) != 0).Truth((techLevel & 4) != 0);
}

}  // namespace tb
