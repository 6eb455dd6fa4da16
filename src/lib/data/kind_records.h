#pragma once

// The array of one kind's records inside a data set, and the generic search every kind uses.

#include <cstdint>
#include <string_view>
#include <vector>

namespace tb {

// Element 0 is the null record (stock data) or an empty record (a project); real records
// follow from element 1 (or 2 in the two shared arrays).
template <class Record>
struct KindRecords {
  std::int16_t Version = 0;  // record version last written or read
  std::vector<Record> Items = std::vector<Record>(1);

  int Last() const { return static_cast<int>(Items.size()) - 1; }
  void Clear() { Items.assign(1, Record{}); }

  bool operator==(const KindRecords&) const = default;
};

// The sub-kind of a record in a shared array (sensor 0 / ECM 1, construction 0 / repair 1);
// records of unshared kinds have none.
template <class Record>
int SubKindOf(const Record& record) {
  if constexpr (requires { record.Kind; }) {
    return static_cast<int>(record.Kind);
  } else {
    return -1;
  }
}

// The one rule of every kind's find-by-ID: the empty ID and the ID "0" (both mean "none" in
// the files) never match anything, not even a record that has that ID.
inline bool IsFindableId(std::string_view id) {
  return !id.empty() && id != "0";
}

// Exact, case-sensitive search by ID; IDs IsFindableId refuses are never found. The hint is tried
// first and updated on success. `subKind` -1 accepts either sub-kind.
template <class Record>
int FindRecord(const std::vector<Record>& items, std::string_view id, std::int16_t* hint = nullptr,
               int subKind = -1) {
  if (!IsFindableId(id)) return -1;
  auto matches = [&](const Record& record) {
    return record.ID == id && (subKind < 0 || SubKindOf(record) == subKind);
  };
  if (hint && *hint >= 0 && static_cast<std::size_t>(*hint) < items.size() &&
      matches(items[static_cast<std::size_t>(*hint)])) {
    return *hint;
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (matches(items[i])) {
      if (hint) *hint = static_cast<std::int16_t>(i);
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace tb
