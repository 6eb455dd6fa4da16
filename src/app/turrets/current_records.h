#pragma once

// The records of a list pair's current item: the project record being edited and the stock
// record it is compared with (the project record itself when the item has no stock version).
// For windows that edit several kinds, one pair per kind.

#include <cstddef>

#include "data/data_set.h"
#include "turrets/editor_window.h"

namespace tb::app {

// The project's element the pair has current; nullptr when none.
template <class Record>
Record* CurrentRecordOf(const ItemLists* lists, KindRecords<Record>& project) {
  const int element = lists ? lists->Current() : 0;
  if (element < 1 || element >= static_cast<int>(project.Items.size())) return nullptr;
  return &project.Items[static_cast<std::size_t>(element)];
}

// The standard's record of the current item's ID, else the current project record (the
// caller has one).
template <class Record>
const Record& StockRecordOf(const ItemLists* lists, const KindRecords<Record>& standard,
                            const KindRecords<Record>& project) {
  const int stock = lists ? lists->StockIndexOfCurrent() : 0;
  if (stock > 0) return standard.Items[static_cast<std::size_t>(stock)];
  return project.Items[static_cast<std::size_t>(lists ? lists->Current() : 0)];
}

}  // namespace tb::app
