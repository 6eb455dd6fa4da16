#pragma once

// Where an edit section of the master database puts a record.

#include <algorithm>
#include <string_view>
#include <vector>

#include "data/kind_records.h"

namespace tb {

// Over the record of the same ID when there is one; otherwise in front of the "before" record
// when that exists, else behind the "after" record when that exists, else at the end. Records
// never go in front of `firstIndex` (the null records stay where they are). Returns the index.
template <class Record>
int PlaceRecord(std::vector<Record>& items, Record record, std::string_view after,
                std::string_view before, int firstIndex, int subKind = -1) {
  const int existing = FindRecord(items, record.ID, nullptr, subKind);
  if (existing >= 0) {
    items[static_cast<std::size_t>(existing)] = std::move(record);
    return existing;
  }
  int at = static_cast<int>(items.size());
  if (const int beforeIndex = FindRecord(items, before, nullptr, subKind); beforeIndex >= 0) {
    at = beforeIndex;
  } else if (const int afterIndex = FindRecord(items, after, nullptr, subKind); afterIndex >= 0) {
    at = afterIndex + 1;
  }
  at = std::clamp(at, std::min(firstIndex, static_cast<int>(items.size())),
                  static_cast<int>(items.size()));
  items.insert(items.begin() + at, std::move(record));
  return at;
}

}  // namespace tb
