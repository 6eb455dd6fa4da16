#pragma once

// The loop every row reader of the master database shares: rows until the section's end, each
// starting with its ID (and in edit and remove sections the IDs to go after and before), placed
// in the standard's array of the kind.

#include <string>
#include <string_view>

#include "core/numbers.h"
#include "core/session.h"
#include "data/dtb_values.h"
#include "data/edit_placement.h"
#include "data/kind_records.h"
#include "data/section_readers.h"

namespace tb {

// Reads the rows of one section into `records`: `readRow(row, record)` reads what follows a
// row's ID and anchors into a record that has its ID already. An add section empties the array
// first. A row of `nullId` (the kind's null record, if it has one) has no anchors and goes to
// element 0. Logs "[" before and "]<n> <words> available" after; returns the highest element.
template <class Record, class ReadRow>
int ReadSectionRows(Session& session, DtbReader& reader, KindRecords<Record>& records, int mode,
                    std::string_view words, ReadRow&& readRow, std::string_view nullId = {}) {
  auto& items = records.Items;
  if (mode == kSectionAdd) records.Clear();
  session.WriteLog("[");
  while (!reader.AtEnd()) {
    const std::string id = reader.ReadValue(true);
    if (IsEndValue(id)) break;
    if (id.empty() && reader.AtEnd()) break;
    const bool isNull = !nullId.empty() && id == nullId;
    std::string after, before;
    if (!isNull && mode != kSectionAdd) {
      after = reader.ReadValue();
      before = reader.ReadValue();
    }
    Record record;
    record.ID = id;
    RowReader row(reader);
    readRow(row, record);
    if (row.HasProblem()) {
      session.WriteLog("{\\cf12 Warning}:  Bad value " + row.Problem() + " in the row of " + id);
    }
    if (isNull) {
      items[0] = std::move(record);
    } else if (mode == kSectionAdd) {
      items.push_back(std::move(record));
    } else {
      PlaceRecord(items, std::move(record), after, before, 1);
    }
  }
  const int last = records.Last();
  session.WriteLog("]{\\cf3 " + FormatInt(last) + "} " + std::string(words) + " available");
  return last;
}

}  // namespace tb
