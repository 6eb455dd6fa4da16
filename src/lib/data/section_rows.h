#pragma once

// The row loop every component section of the master database shares: a row starts with the
// record's ID (and, in edit and remove sections, the IDs it goes after and before); a null
// record's ID fills the kind's fixed null element; other rows are appended (add sections) or
// placed by their anchors (edit and remove sections); a value "end" or "end...." ends the
// section.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/session.h"
#include "data/dtb_values.h"
#include "data/edit_placement.h"
#include "data/section_readers.h"

namespace tb {

// A null record's ID and its element (with the sub-kind it stands for in a shared array).
struct NullSlot {
  std::string_view Id;
  int Index = 0;
  int SubKind = -1;
};

// Reads the rows of one section into `items`; `readValues(row, record)` reads everything after
// the ID and the anchors. New records are never placed in front of `firstIndex`. A row with a
// value that is not a number, or does not fit its field, is logged.
template <class Record, class ReadValues>
void ReadSectionRows(Session& session, DtbReader& reader, int mode, std::vector<Record>& items,
                     std::span<const NullSlot> nulls, int firstIndex, ReadValues&& readValues) {
  while (!reader.AtEnd()) {
    const std::string id = reader.ReadValue(true);
    if (IsEndValue(id)) break;
    if (id.empty() && reader.AtEnd()) break;
    const NullSlot* slot = nullptr;
    for (const NullSlot& candidate : nulls) {
      if (candidate.Id == id) slot = &candidate;
    }
    std::string after, before;
    if (!slot && mode != kSectionAdd) {
      after = reader.ReadValue();
      before = reader.ReadValue();
    }
    Record record{};
    record.ID = id;
    RowReader row(reader);
    readValues(row, record);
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
  }
}

}  // namespace tb
