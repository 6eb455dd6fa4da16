/*
 * Lists each kind whose array holds more records than its capacity, going through the kind numbers
 * from 1 and skipping kinds with no info or no positive capacity.
 */
#include "data/kind_capacity.h"

#include <algorithm>

#include "data/data_set.h"

namespace tb {

std::vector<KindOverCapacity> KindsOverCapacity(const DataSet& set) {
  std::vector<KindOverCapacity> over;
  std::vector<const void*> seen;  // shared arrays are counted once
  for (int number = 1; number < kKindCount; ++number) {
    const ComponentKindInfo* info = FindKindInfo(number);
    if (!info || info->Capacity <= 0) continue;
    VisitKindRecords(set, info->Kind, [&](const auto& records) {
      // Kinds that share an array visit the same object, so its address marks it as counted; the
      // report names the lowest kind number that reached it.
      if (std::find(seen.begin(), seen.end(), &records) != seen.end()) return;
      seen.push_back(&records);
      if (records.Last() > info->Capacity) {
        over.push_back({info->Kind, records.Last(), info->Capacity});
      }
    });
  }
  return over;
}

}  // namespace tb
