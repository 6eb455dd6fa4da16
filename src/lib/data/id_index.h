#pragma once

// Find-by-ID for many look-ups in one kind's array that does not change meanwhile: the IDs are
// indexed once. It answers as FindById does (the first element of the ID, the sub-kind of the
// kind for the shared arrays, never the empty ID or "0").

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "data/data_set.h"

namespace tb {

class IdIndex {
 public:
  IdIndex(const DataSet& set, ComponentKind kind) {
    const int subKind = SubKindSelector(kind);
    VisitKindRecords(set, kind, [&](const auto& records) {
      first_.reserve(records.Items.size());
      for (std::size_t i = 0; i < records.Items.size(); ++i) {
        const auto& record = records.Items[i];
        if (!IsFindableId(record.ID) || (subKind >= 0 && SubKindOf(record) != subKind)) continue;
        first_.try_emplace(record.ID, static_cast<int>(i));
      }
    });
  }

  // The element, or -1.
  int Find(std::string_view id) const {
    const auto found = first_.find(id);
    return found == first_.end() ? -1 : found->second;
  }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  std::unordered_map<std::string, int, Hash, std::equal_to<>> first_;
};

}  // namespace tb
