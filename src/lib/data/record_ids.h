#pragma once

// The IDs of a data set's records, kind by kind (a shared array's records by their sub-kind):
// the game finds an item by its ID within its kind, and Names.txt names items by their IDs
// alone, so an ID may stand for one record of one kind only.

#include <string>
#include <vector>

#include "data/component_kind.h"

namespace tb {

struct DataSet;

// A record as the ID checks name it.
struct IdHolder {
  ComponentKind Kind = ComponentKind::Whole;  // Sensor or Ecm, Construct or Repair in the
                                              // shared arrays
  int Element = 0;                            // in the kind's array (1 on)
  std::string Name;                           // empty for kinds without a name
};

// Two records of one kind with the same ID: the game, the compile and the editors find only
// the first.
struct RepeatedId {
  std::string ID;
  IdHolder First;
  IdHolder Second;
};

// Records of two kinds with one ID: Names.txt gives both the name written last.
struct SharedId {
  std::string ID;
  IdHolder First;
  IdHolder Second;
};

// Every later record of a kind whose ID an earlier record of that kind has, paired with the
// first one (elements 1 on; empty IDs and "0" are never compared).
std::vector<RepeatedId> RepeatedIds(const DataSet& set);

// Every ID held by records of two kinds that carry a name (the kinds of Names.txt), once for
// each pair of kinds, the kinds in the order of their arrays.
std::vector<SharedId> SharedIds(const DataSet& set);

}  // namespace tb
