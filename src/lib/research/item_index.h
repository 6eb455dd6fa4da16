#pragma once

// Finding the items research results and menu pictures name (by ItemKindCode and ID) many
// times over in one data set that does not change meanwhile: each kind's IDs are indexed the
// first time the kind is asked for.

#include <array>
#include <optional>
#include <string_view>

#include "data/id_index.h"
#include "research/item_kinds.h"

namespace tb {

class ItemIndex {
 public:
  explicit ItemIndex(const DataSet& set) : set_(set) {}

  // The element of the item in its kind's array, or -1 (also for code 0, codes outside 1..9
  // and kinds without records).
  int Find(int kindCode, std::string_view id) {
    const auto kind = ComponentKindOfItem(kindCode);
    if (!kind) return -1;
    auto& index = indices_[static_cast<std::size_t>(kindCode)];
    if (!index) index.emplace(set_, *kind);
    return index->Find(id);
  }

  const DataSet& Set() const { return set_; }

 private:
  const DataSet& set_;
  std::array<std::optional<IdIndex>, kItemKindCount> indices_;
};

}  // namespace tb
