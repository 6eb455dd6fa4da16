#pragma once

// The frame of a kind's rows in a master-database section: each row starts with its ID (in
// edit and remove sections followed by the IDs to go after and before), the kind's null row
// fills element 0, and the section ends at a value "end" or "End.<word>". The kind reads the
// rest of each row.

#include <string>
#include <string_view>

#include "core/numbers.h"
#include "core/session.h"
#include "data/dtb_values.h"
#include "data/edit_placement.h"
#include "data/kind_records.h"
#include "data/section_readers.h"

namespace tb {

// `readValues(row, record)` reads the values after the ID (and anchors) into the record; it
// returns false when the section ended inside the row. An add section empties the array
// first. Logs "[" before the rows and "]{\cf3 <n>} <words> available" after them; returns n,
// the highest element number.
template <class Record, class ReadValues>
int ReadKindRows(Session& session, DtbReader& reader, int mode, KindRecords<Record>& records,
                 std::string_view nullId, std::string_view words, ReadValues&& readValues) {
  auto& items = records.Items;
  if (mode == kSectionAdd) records.Clear();
  session.WriteLog("[");
  while (!reader.AtEnd()) {
    const std::string id = reader.ReadValue(true);
    if (IsEndValue(id)) break;
    if (id.empty() && reader.AtEnd()) break;
    std::string after, before;
    const bool isNull = !nullId.empty() && id == nullId;
    if (!isNull && mode != kSectionAdd) {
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
    if (isNull) {
      items[0] = std::move(record);
    } else if (mode == kSectionAdd) {
      items.push_back(std::move(record));
    } else {
      PlaceRecord(items, std::move(record), after, before, 1);
    }
    if (!sectionGoesOn) break;
  }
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
