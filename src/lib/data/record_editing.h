#pragma once

// The editors' list operations on one kind's records: what a list row shows, removing,
// duplicating, resetting to stock, emptying, and changing an ID or a name. They work for every
// kind that has a record array in DataSet (VisitKindRecords), so a new kind gets them for free.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/component_kind.h"

namespace tb {

struct Session;
struct DataSet;

// What a list row needs from a record.
struct RecordSummary {
  std::string ID;
  std::string Name;     // the ID for kinds without a name
  int Type = 0;         // the record's Type field (a chassis' Size); 0 for kinds without one
  bool Ignore = false;  // left out of the compiled archive
  int SubKind = -1;     // sensor 0 / ECM 1, construction 0 / repair 1; -1 for unshared kinds
  int Group = 0;        // a unit template's player; 0 for other kinds
  int TurretType = 0;   // the kind of a unit template's turret; 0 for other kinds
};

// Element `index` of the kind's array, or nothing when there is no such element.
std::optional<RecordSummary> SummarizeRecord(const DataSet& set, ComponentKind kind, int index);

// What the lists and pickers show of the kind's records (elements 1 on: IDs, names, types,
// "Add to KVA", sub-kinds, groups) as one number: equal numbers, the same lists.
std::uint64_t ListingStamp(const DataSet& set, ComponentKind kind);

// Removes element `index` (1 or more) of the set's array; later elements move down by one.
bool RemoveRecord(DataSet& set, ComponentKind kind, int index);

// Appends a copy of element `index`: its ID gets "_" and the smallest n from 2 up that no record
// of the set uses, its name " (n)". Returns the new element, or -1 when the new element number
// would exceed `capacity` (0: no limit) or there is no such element.
int DuplicateRecord(DataSet& set, ComponentKind kind, int index, int capacity);

// Appends a new record made from the standard's null record of the kind (an empty record when
// the standard has none) with the ID `baseId` (or, when the project or the standard uses it,
// `baseId` + "_" + the smallest n from 2 up that neither uses) and the name `name` (with " (n)"
// then). Returns the new element, or -1 when the project would hold more than `capacity`
// records (0: no limit).
int NewRecord(Session& session, ComponentKind kind, std::string_view baseId, std::string_view name,
              int capacity);

// The element in the standard set that has the same ID as project element `index`, or -1.
int StockIndexOf(const Session& session, ComponentKind kind, int projectIndex);

// Replaces project element `index` by a copy of its stock record (its stock index field set).
// False when the element's ID has no stock record.
bool ResetRecordToStock(Session& session, ComponentKind kind, int index);

// Empties the set's array of the kind to element 0. For a shared array and `subKind` 0 or 1
// only that sub-kind's records go.
void ClearRecords(DataSet& set, ComponentKind kind, int subKind = -1);

// Whether a record of the set other than element `except` has exactly this ID (within the
// sub-kind when `subKind` is 0 or 1).
bool IdUsedElsewhere(const DataSet& set, ComponentKind kind, std::string_view id, int except,
                     int subKind = -1);

// Field setters for element `index`; false when there is no such element or field.
bool SetRecordId(DataSet& set, ComponentKind kind, int index, std::string_view id);
bool SetRecordName(DataSet& set, ComponentKind kind, int index, std::string_view name);
bool SetRecordIgnore(DataSet& set, ComponentKind kind, int index, bool ignore);

}  // namespace tb
