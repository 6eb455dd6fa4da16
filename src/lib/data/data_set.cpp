/*
 * Resets and clears data sets, aligns their fixed tables with the standard set, finds records,
 * copies records into the project and stamps changes. The shared arrays (sensors with ECM,
 * construction with repair) are reached through VisitKindRecords, and the selector from
 * SubKindSelector tells their records apart. MarkChanged draws serials from the session counter,
 * ResetDataSet sets the base serial, and HasUnsavedChanges compares the two. So every edit must
 * pass through MarkChanged to show as unsaved.
 */
#include "data/data_set.h"

#include "core/numbers.h"
#include "core/session.h"

namespace tb {

int SubKindSelector(ComponentKind kind) {
  switch (kind) {
    case ComponentKind::Sensor:
    case ComponentKind::Construct:
      return 0;
    case ComponentKind::Ecm:
    case ComponentKind::Repair:
      return 1;
    default:
      return -1;
  }
}

// Sub-kinds other than 0 and 1 keep the given kind: (Ecm, 0) gives Sensor, and (Repair, 5) gives
// Repair.
ComponentKind KindOfSubKind(ComponentKind kind, int subKind) {
  switch (kind) {
    case ComponentKind::Sensor:
    case ComponentKind::Ecm:
      if (subKind == 0) return ComponentKind::Sensor;
      if (subKind == 1) return ComponentKind::Ecm;
      return kind;
    case ComponentKind::Construct:
    case ComponentKind::Repair:
      if (subKind == 0) return ComponentKind::Construct;
      if (subKind == 1) return ComponentKind::Repair;
      return kind;
    default:
      return kind;
  }
}

ComponentKind ArrayKindOf(ComponentKind kind) {
  if (kind == ComponentKind::Ecm) return ComponentKind::Sensor;
  if (kind == ComponentKind::Construct) return ComponentKind::Repair;
  return kind;
}

void ResetDataSet(Session& session, DataSet& set) {
  // Stamping first with mode -1 makes the base serial equal every kind's serial, so a reset set
  // reports no unsaved changes. This mode returns before the history and the change hook are
  // reached.
  MarkChanged(session, set, 0, -1);
  set.FileName.clear();
  set.ArchiveFile = "ZareroZar.kva";
  set.InternalName = "MyMod";
  set.Priority = 500;
  set.Corequisites.clear();
  set.ModelLinks.clear();
  // The standard in use: the master file's at start-up, the one chosen or loaded since.
  set.Standard = session.StandardInfo.DefinitionFile.empty() ? session.Master.StandardDefinitionName
                                                             : session.StandardInfo.DefinitionFile;
  set.FormatVersion = 0;
  ClearDataSet(session, set);
  if (&set == &session.ProjectSet) session.History.Clear(set);
}

void ClearDataSet(Session& session, DataSet& set) {
  set.LoadedKinds = 0;
  // Each shared array is visited once per kind number and so is cleared twice. Kinds 11 and 12
  // have no array, so VisitKindRecords skips them.
  for (int kind = 1; kind < kKindCount; ++kind) {
    VisitKindRecords(set, static_cast<ComponentKind>(kind), [](auto& records) {
      records.Version = 0;
      records.Clear();
    });
  }
  set.TerrainVersion = 0;
  set.WarheadsVersion = 0;
  set.PropulsionGfxVersion = 0;
  // The standard set keeps its own tables. Any other set starts from the standard's warhead rows
  // (from row 1 on, so row 0 is untouched) and from its whole terrain table.
  if (&set != &session.StandardSet) {
    for (int row = 1; row <= kWarheadRows; ++row) {
      set.Warheads.Rows[row] = session.StandardSet.Warheads.Rows[row];
    }
    set.Terrain = session.StandardSet.Terrain;
  }
}

void FollowStandardRows(const Session& session, DataSet& set) {
  for (int row = 1; row <= kWarheadRows; ++row) {
    if (!set.Warheads.Rows[row].Enabled)
      set.Warheads.Rows[row] = session.StandardSet.Warheads.Rows[row];
  }
  for (int row = 0; row < kTerrainRows; ++row) {
    auto& own = set.Terrain.Rows[static_cast<std::size_t>(row)];
    if (!own.Enabled) own = session.StandardSet.Terrain.Rows[static_cast<std::size_t>(row)];
  }
}

int FindById(const DataSet& set, ComponentKind kind, std::string_view id, std::int16_t* hint,
             int subKind) {
  // Stays -1 when the kind has no array, as for Warheads or Terrain.
  int found = -1;
  VisitKindRecords(set, kind, [&](const auto& records) {
    found = FindRecord(records.Items, id, hint, subKind);
  });
  return found;
}

int CountOf(const DataSet& set, ComponentKind kind) {
  int last = 0;
  VisitKindRecords(set, kind, [&](const auto& records) { last = records.Last(); });
  return last;
}

namespace {

template <class Record>
void SetStockIndex(Record& record, int index) {
  // Compiles to nothing for record types that have no StockIndexField overload.
  if constexpr (requires { StockIndexField(record); }) {
    *StockIndexField(record) = static_cast<std::int16_t>(index);
  }
}

template <class Record>
void SetSubKind(Record& record, int subKind) {
  if constexpr (requires { record.Kind; }) {
    if (subKind >= 0) record.Kind = static_cast<decltype(record.Kind)>(subKind);
  }
}

// The records in `set` that share an array with `kind`.
template <class Records>
int CapacityOf(ComponentKind kind, const Records&) {
  return KindInfo(kind).Capacity;
}

}  // namespace

int CopyStandardToProject(Session& session, ComponentKind kind, std::string_view id) {
  int result = -1;
  const int subKind = SubKindSelector(kind);
  VisitKindRecords(session.StandardSet, kind, [&](auto& stock) {
    VisitKindRecords(session.ProjectSet, kind, [&](auto& project) {
      // The nested generic lambdas are compiled for every pair of arrays. This test keeps only
      // pairs of one record type, which at run time is the pair the kind selects.
      if constexpr (std::is_same_v<decltype(stock.Items), decltype(project.Items)>) {
        const int stockIndex = FindRecord(stock.Items, id, nullptr, subKind);
        if (stockIndex < 0) return;
        int index = FindRecord(project.Items, id, nullptr, subKind);
        const auto& source = stock.Items[static_cast<std::size_t>(stockIndex)];
        if (index >= 0) {
          project.Items[static_cast<std::size_t>(index)] = source;
        } else {
          const int capacity = CapacityOf(kind, project);
          // A capacity of 0 means no limit. With Topic's 512, a project whose last element is 512
          // gets nothing appended, and the call returns -1. Replacing an existing record skips
          // this check.
          if (capacity > 0 && project.Last() >= capacity) return;
          project.Items.push_back(source);
          index = project.Last();
        }
        SetStockIndex(project.Items[static_cast<std::size_t>(index)], stockIndex);
        result = index;
      }
    });
  });
  return result;
}

int CopyToProject(Session& session, const DataSet& source, ComponentKind kind, std::string_view id,
                  bool replace) {
  int result = -1;
  const int subKind = SubKindSelector(kind);
  VisitKindRecords(source, kind, [&](const auto& from) {
    VisitKindRecords(session.ProjectSet, kind, [&](auto& project) {
      if constexpr (std::is_same_v<decltype(from.Items), decltype(project.Items)>) {
        const int sourceIndex = FindRecord(from.Items, id, nullptr, subKind);
        if (sourceIndex < 0) return;
        auto copy = from.Items[static_cast<std::size_t>(sourceIndex)];
        // The copy takes the sub-kind that the requested kind implies, so a record fetched as ECM
        // is stored with sub-kind 1.
        SetSubKind(copy, subKind);
        const int existing = FindRecord(project.Items, id, nullptr, subKind);
        if (existing >= 0 && replace) {
          project.Items[static_cast<std::size_t>(existing)] = copy;
          result = existing;
          return;
        }
        if (existing >= 0) {
          // Suffixes start at 2 and take the first free one: with "X" and "X-2" present, the copy
          // becomes "X-3" and its name gains " (3)".
          int n = 2;
          while (FindRecord(project.Items, std::string(id) + "-" + FormatInt(n), nullptr,
                            subKind) >= 0) {
            ++n;
          }
          copy.ID = std::string(id) + "-" + FormatInt(n);
          if constexpr (requires { copy.Name; }) copy.Name += " (" + FormatInt(n) + ")";
        }
        const int capacity = CapacityOf(kind, project);
        // The check comes after renaming, so a full array rejects the renamed copy and nothing is
        // appended.
        if (capacity > 0 && project.Last() >= capacity) return;
        project.Items.push_back(std::move(copy));
        result = project.Last();
      }
    });
  });
  return result;
}

void MarkChanged(Session& session, DataSet& set, int kindNumber, int mode) {
  if (kindNumber < 0 || kindNumber >= kKindCount) return;
  const std::int32_t now = session.Time.SecondsSinceMidnight();
  const std::uint64_t serial = ++session.ChangeCounter;
  if (mode == -1) {
    if (kindNumber != 0) return;
    set.BaseStamp = now;
    set.BaseSerial = serial;
    for (auto& stamp : set.Stamps) stamp = {now, now, serial, serial};
    return;
  }
  if (mode != 1 && mode != 2) return;
  // Each change also stamps kind 0, the whole set, which is what HasUnsavedChanges reads; when
  // kindNumber is 0, that stamp is simply written twice.
  for (int kind : {0, kindNumber}) {
    auto& stamp = set.Stamps[static_cast<std::size_t>(kind)];
    stamp.ChangedAt = now;
    stamp.ChangeSerial = serial;
    if (mode == 2) {
      stamp.ListChangedAt = now;
      stamp.ListChangeSerial = serial;
    }
  }
  // Only project changes go into the history, while the hook fires for a change to any set.
  if (&set == &session.ProjectSet) session.History.Record(set, kindNumber, mode);
  if (session.Hooks.ProjectChanged) session.Hooks.ProjectChanged();
}

bool HasUnsavedChanges(const DataSet& project) {
  // Each change gets its own serial, so any mode 1 or 2 change after the last reset or save leaves
  // these unequal, even within the same second.
  return project.Stamps[0].ChangeSerial != project.BaseSerial;
}

std::string ProjectDisplayName(std::string_view name) {
  return "(KVP) " + std::string(name);
}

std::string StockDisplayName(const Session& session, std::string_view name) {
  return "(" + session.StandardInfo.StandardID + ") " + std::string(name);
}

}  // namespace tb
