#pragma once

// How many records a project may hold of each kind (ComponentKindInfo::Capacity: 255, or 512
// for research): the project file and the editors hold no more, and the game's files number
// them within that.

#include <vector>

#include "data/component_kind.h"

namespace tb {

struct DataSet;

struct KindOverCapacity {
  ComponentKind Kind;  // the first kind of a shared array
  int Count = 0;
  int Capacity = 0;
};

// The kinds whose arrays hold more records than the kind's capacity (a shared array once).
std::vector<KindOverCapacity> KindsOverCapacity(const DataSet& set);

}  // namespace tb
