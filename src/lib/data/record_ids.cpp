/*
 * Finds clashing record IDs from one list of every findable ID of the array kinds, in kind order
 * and then element order. RepeatedIds pairs each repeat within a kind with its first holder;
 * SharedIds pairs named records of different kinds that share an ID.
 */
#include "data/record_ids.h"

#include <map>
#include <utility>

#include "data/data_set.h"

namespace tb {

namespace {

struct IdRecord {
  std::string_view ID;
  IdHolder Holder;
  bool Named = false;
};

// The records of every kind with an array, elements 1 on, in the order of the kinds.
std::vector<IdRecord> IdRecords(const DataSet& set) {
  std::vector<IdRecord> records;
  const ComponentKind arrays[] = {
      ComponentKind::Weapon,   ComponentKind::Commander, ComponentKind::Sensor,
      ComponentKind::Repair,   ComponentKind::Chassis,   ComponentKind::Propulsion,
      ComponentKind::Template, ComponentKind::Structure, ComponentKind::Feature,
      ComponentKind::Topic,    ComponentKind::Message,   ComponentKind::Function};
  for (const ComponentKind array : arrays) {
    VisitKindRecords(set, array, [&](const auto& kindRecords) {
      const auto& items = kindRecords.Items;
      for (std::size_t i = 1; i < items.size(); ++i) {
        const auto& record = items[i];
        if (!IsFindableId(record.ID)) continue;
        IdRecord entry;
        entry.ID = record.ID;
        // Shared arrays are split by sub-kind here, so records of its two sub-kinds count as
        // different kinds.
        entry.Holder.Kind = KindOfSubKind(array, SubKindOf(record));
        entry.Holder.Element = static_cast<int>(i);
        if constexpr (requires { record.Name; }) {
          entry.Holder.Name = record.Name;
          entry.Named = true;
        }
        records.push_back(std::move(entry));
      }
    });
  }
  return records;
}

}  // namespace

std::vector<RepeatedId> RepeatedIds(const DataSet& set) {
  std::vector<RepeatedId> repeated;
  std::map<std::pair<ComponentKind, std::string_view>, const IdRecord*> first;
  const std::vector<IdRecord> records = IdRecords(set);
  for (const IdRecord& record : records) {
    const auto [at, added] = first.try_emplace({record.Holder.Kind, record.ID}, &record);
    if (!added) repeated.push_back({std::string(record.ID), at->second->Holder, record.Holder});
  }
  return repeated;
}

std::vector<SharedId> SharedIds(const DataSet& set) {
  std::vector<SharedId> shared;
  // The first record of each kind with the ID, in the order the kinds come.
  std::map<std::string_view, std::vector<const IdRecord*>> holders;
  const std::vector<IdRecord> records = IdRecords(set);
  for (const IdRecord& record : records) {
    if (!record.Named) continue;
    auto& kinds = holders[record.ID];
    bool seen = false;
    // Only the first record of each kind joins the list, so two named weapons with one ID give no
    // pair here; RepeatedIds reports those.
    for (const IdRecord* other : kinds) seen = seen || other->Holder.Kind == record.Holder.Kind;
    if (seen) continue;
    // The new kind is paired with every earlier kind: an ID held by a weapon, a chassis and a
    // structure gives weapon–chassis, weapon–structure and chassis–structure.
    for (const IdRecord* other : kinds) {
      shared.push_back({std::string(record.ID), other->Holder, record.Holder});
    }
    kinds.push_back(&record);
  }
  return shared;
}

}  // namespace tb
