#include "compiler/merge.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "compiler/guarded.h"
#include "core/numbers.h"
#include "core/session.h"
#include "data/data_set.h"

namespace tb {

namespace {

using K = ComponentKind;
using P = MergePosition;

// One line per kind that has an array. A kind gets its line when its array joins DataSet:
// templates (7) as the weapons but with FirstMatch 1; structures (8) and features (9) with
// BeforeFirstHigherId. The null weapon (element 0) is replaced by a project record of its ID,
// even an ignored one: the game needs it. Commanders, chassis, propulsion and the two shared
// arrays treat their null records the same way (an imported game table brings them into the
// project, and they must not come out twice); new records of a shared array go behind both
// null records. Merged topics remember their project element (MergeSourceField), so a merge
// after value changes only refreshes them.
constexpr MergeRule kRules[] = {
    // kind, order, stamp kind, position, first match, first removal, first insert
    {K::Weapon, 1, K::Weapon, P::BeforeFirstLowerId, 0, 1, 1},
    {K::Commander, 2, K::Commander, P::BeforeFirstLowerId, 0, 1, 1},
    {K::Sensor, 3, K::Sensor, P::BeforeFirstLowerId, 0, 2, 2},
    {K::Repair, 4, K::Repair, P::BeforeFirstLowerId, 0, 2, 2},
    // The null chassis and the null propulsion are replaced like the null weapon.
    {K::Chassis, 5, K::Chassis, P::BeforeFirstLowerId, 0, 1, 1},
    {K::Propulsion, 6, K::Propulsion, P::BeforeFirstLowerId, 0, 1, 1},
    // Templates follow the chassis' rule; their copies remember their project element.
    {K::Template, 7, K::Template, P::BeforeFirstLowerId, 0, 1, 1},
    // A project structure of the demolish entry's ID replaces it; features have no null record.
    {K::Structure, 8, K::Structure, P::BeforeFirstHigherId, 0, 1, 1},
    {K::Feature, 9, K::Feature, P::BeforeFirstHigherId, 1, 1, 1},
    {K::Topic, 10, K::Topic, P::BeforeFirstLowerId, 1, 1, 1},
    {K::Message, 11, K::Message, P::BeforeFirstLowerId, 1, 1, 1},
    {K::Function, 12, K::Function, P::ByTypeThenId, 1, 1, 1},
};

template <class Record>
bool IsIgnored(const Record& record) {
  if constexpr (requires { record.Ignore; }) {
    return record.Ignore;
  } else {
    return false;
  }
}

// The type that orders records merged ByTypeThenId; a kind opts in with an overload of
// MergeTypeOf(const Record&).
template <class Record>
int TypeKey(const Record& record) {
  if constexpr (requires { MergeTypeOf(record); }) {
    return static_cast<int>(MergeTypeOf(record));
  } else {
    return 0;
  }
}

template <class Record>
bool TypeThenIdLess(const Record& a, const Record& b) {
  return std::forward_as_tuple(TypeKey(a), a.ID) < std::forward_as_tuple(TypeKey(b), b.ID);
}

// IDs compare as bytes (std::string orders by unsigned char); most differ in the first one.
bool IdLess(const std::string& a, const std::string& b) {
  if (!a.empty() && !b.empty() && a[0] != b[0]) {
    return static_cast<unsigned char>(a[0]) < static_cast<unsigned char>(b[0]);
  }
  return a < b;
}

template <class Record>
std::size_t InsertPosition(const std::vector<const Record*>& order, const Record& record,
                           const MergeRule& rule) {
  for (std::size_t i = static_cast<std::size_t>(rule.FirstInsert); i < order.size(); ++i) {
    const Record& other = *order[i];
    switch (rule.Position) {
      case P::BeforeFirstLowerId:
        if (IdLess(other.ID, record.ID)) return i;
        break;
      case P::BeforeFirstHigherId:
        if (IdLess(record.ID, other.ID)) return i;
        break;
      case P::ByTypeThenId:
        if (TypeThenIdLess(record, other)) return i;
        break;
    }
  }
  return order.size();
}

// The merged order of one kind, with an index of the records in it by ID so that a project
// record's match is found without comparing it with every ID.
template <class Record>
class MergeOrder {
 public:
  explicit MergeOrder(const std::vector<Record>& stock, std::size_t extra) {
    order_.reserve(stock.size() + extra);
    byId_.reserve(stock.size() + extra);
    for (const Record& record : stock) Append(&record);
  }

  std::vector<const Record*>& Records() { return order_; }

  // Position of the first record (from `first` on) with the ID and sub-kind, or -1.
  std::ptrdiff_t Find(const Record& record, std::size_t first) const {
    if (!IsFindableId(record.ID)) return -1;
    const auto [begin, end] = byId_.equal_range(record.ID);
    if (begin == end) return -1;
    const int subKind = SubKindOf(record);
    for (std::size_t i = first; i < order_.size(); ++i) {
      for (auto it = begin; it != end; ++it) {
        if (it->second == order_[i] && (subKind < 0 || SubKindOf(*order_[i]) == subKind)) {
          return static_cast<std::ptrdiff_t>(i);
        }
      }
    }
    return -1;
  }

  void Replace(std::size_t at, const Record* record) {
    Forget(order_[at]);
    order_[at] = record;
    byId_.emplace(record->ID, record);
  }
  void Erase(std::size_t at) {
    Forget(order_[at]);
    order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(at));
  }
  void Insert(std::size_t at, const Record* record) {
    order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(at), record);
    byId_.emplace(record->ID, record);
  }

 private:
  void Append(const Record* record) {
    order_.push_back(record);
    byId_.emplace(record->ID, record);
  }
  void Forget(const Record* record) {
    const auto [begin, end] = byId_.equal_range(record->ID);
    for (auto it = begin; it != end; ++it) {
      if (it->second == record) {
        byId_.erase(it);
        return;
      }
    }
  }

  std::vector<const Record*> order_;
  std::unordered_multimap<std::string_view, const Record*> byId_;
};

// The merge itself, over pointers so that records are copied once, at the end.
template <class Record>
std::vector<Record> MergeRecords(const std::vector<Record>& stock,
                                 const std::vector<Record>& project, const MergeRule& rule) {
  MergeOrder<Record> merged(stock, project.size());
  std::vector<const Record*>& order = merged.Records();
  if (rule.Position == P::ByTypeThenId &&
      order.size() > static_cast<std::size_t>(rule.FirstInsert)) {
    std::stable_sort(order.begin() + rule.FirstInsert, order.end(),
                     [](const Record* a, const Record* b) { return TypeThenIdLess(*a, *b); });
  }
  for (std::size_t i = 1; i < project.size(); ++i) {
    const Record& record = project[i];
    const std::ptrdiff_t found = merged.Find(record, static_cast<std::size_t>(rule.FirstMatch));
    if (found >= 0) {
      if (IsIgnored(record) && found >= rule.FirstRemoval) {
        merged.Erase(static_cast<std::size_t>(found));
      } else {
        merged.Replace(static_cast<std::size_t>(found), &record);
      }
    } else if (!IsIgnored(record)) {
      merged.Insert(InsertPosition(order, record, rule), &record);
    }
  }
  std::vector<Record> result;
  result.reserve(order.size());
  const std::less<const Record*> before;
  const Record* projectEnd = project.data() + project.size();
  for (const Record* record : order) {
    result.push_back(*record);
    if constexpr (requires(Record & r) { MergeSourceField(r); }) {
      const bool fromProject = !before(record, project.data()) && before(record, projectEnd);
      *MergeSourceField(result.back()) =
          static_cast<std::int16_t>(fromProject ? record - project.data() : 0);
    }
  }
  return result;
}

// The quick way for a kind whose merged records remember the project element they came from
// (MergeSourceField), when the project changed only values since the last merge: every merged
// copy of a project record is refreshed from that record. False when the merged array does
// not hold each project record that is not ignored exactly once (the caller then merges in
// full).
template <class Record>
bool RefreshFromProject(std::vector<Record>& merged, const std::vector<Record>& project) {
  if constexpr (requires(Record & r) { MergeSourceField(r); }) {
    std::vector<bool> refreshed(project.size(), false);
    for (Record& record : merged) {
      const int source = *MergeSourceField(record);
      if (source <= 0) continue;
      const auto at = static_cast<std::size_t>(source);
      if (at >= project.size() || refreshed[at] || project[at].ID != record.ID ||
          IsIgnored(project[at])) {
        return false;
      }
      record = project[at];
      *MergeSourceField(record) = static_cast<std::int16_t>(source);
      refreshed[at] = true;
    }
    for (std::size_t i = 1; i < project.size(); ++i) {
      if (!refreshed[i] && !IsIgnored(project[i])) return false;
    }
    return true;
  } else {
    (void)merged;
    (void)project;
    return false;
  }
}

MergeStamp CurrentStamp(const Session& session, const MergeRule& rule) {
  const auto stampKind = static_cast<std::size_t>(KindNumber(rule.StampKind));
  MergeStamp stamp;
  stamp.Valid = true;
  stamp.ProjectSerial = session.ProjectSet.Stamps[stampKind].ChangeSerial;
  stamp.ProjectListSerial = session.ProjectSet.Stamps[stampKind].ListChangeSerial;
  stamp.StandardSerial = session.StandardSet.Stamps[stampKind].ChangeSerial;
  stamp.StandardLoadStamp = session.StandardInfo.LoadStamp;
  return stamp;
}

// "##%": a whole percentage.
std::string Caption(int step) {
  const long long percent = RoundHalfEven(100.0 * step / kMergeSteps);
  return "Compiling data... (" + FormatInt(percent) + "%)";
}

}  // namespace

std::span<const MergeRule> MergeRules() {
  return kRules;
}

const MergeRule* FindMergeRule(ComponentKind kind) {
  kind = ArrayKindOf(kind);
  for (const MergeRule& rule : kRules) {
    if (rule.Kind == kind) return &rule;
  }
  return nullptr;
}

void ForgetMerge(DataSet& target, ComponentKind kind) {
  kind = ArrayKindOf(kind);
  const int number = KindNumber(kind);
  if (number >= 0 && number < kKindCount) {
    target.MergeStamps[static_cast<std::size_t>(number)] = MergeStamp{};
  }
}

int MergeKind(Session& session, DataSet& target, ComponentKind kind, bool* merged) {
  if (merged) *merged = false;
  kind = ArrayKindOf(kind);
  const MergeRule* rule = FindMergeRule(kind);
  if (!rule) return 0;
  if (&target == &session.StandardSet || &target == &session.ProjectSet) return kErrInvalidCall;
  return Guarded([&] {
    MergeStamp stamp = CurrentStamp(session, *rule);
    MergeStamp& recorded = target.MergeStamps[static_cast<std::size_t>(KindNumber(kind))];
    const auto count = static_cast<std::size_t>(CountOf(target, kind)) + 1;
    if (recorded.Valid && recorded.MergedCount == count) {
      stamp.MergedCount = count;
      if (recorded == stamp) return 0;
    }
    // Only values changed (the same standard, no record added, removed, renamed or marked).
    const bool valuesOnly = recorded.Valid && recorded.MergedCount == count &&
                            recorded.ProjectListSerial == stamp.ProjectListSerial &&
                            recorded.StandardSerial == stamp.StandardSerial &&
                            recorded.StandardLoadStamp == stamp.StandardLoadStamp;
    bool refreshed = false;
    if (valuesOnly) {
      VisitKindRecords(target, kind, [&](auto& out) {
        VisitKindRecords(session.ProjectSet, kind, [&](const auto& project) {
          if constexpr (std::is_same_v<decltype(out.Items), decltype(project.Items)>) {
            refreshed = RefreshFromProject(out.Items, project.Items);
          }
        });
      });
    }
    if (refreshed) {
      recorded = stamp;
      if (merged) *merged = true;
      return 0;
    }
    VisitKindRecords(target, kind, [&](auto& out) {
      VisitKindRecords(session.StandardSet, kind, [&](const auto& stock) {
        VisitKindRecords(session.ProjectSet, kind, [&](const auto& project) {
          if constexpr (std::is_same_v<decltype(out.Items), decltype(stock.Items)> &&
                        std::is_same_v<decltype(out.Items), decltype(project.Items)>) {
            out.Items = MergeRecords(stock.Items, project.Items, *rule);
            out.Version = stock.Version;
          }
        });
      });
    });
    stamp.MergedCount = static_cast<std::size_t>(CountOf(target, kind)) + 1;
    recorded = stamp;
    if (merged) *merged = true;
    return 0;
  });
}

int PrepareCompileSet(Session& session, const MergeCaption& caption) {
  std::vector<MergeRule> rules(std::begin(kRules), std::end(kRules));
  std::stable_sort(rules.begin(), rules.end(),
                   [](const MergeRule& a, const MergeRule& b) { return a.Order < b.Order; });
  for (const MergeRule& rule : rules) {
    if (caption) caption(Caption(rule.Order - 1));
    if (const int error = MergeKind(session, session.CompileSet, rule.Kind)) return error;
  }
  session.CompileSet.PreparedFromSerial = session.ProjectSet.Stamps[0].ChangeSerial;
  return 0;
}

bool CompileSetIsStale(const Session& session) {
  return session.CompileSet.PreparedFromSerial != session.ProjectSet.Stamps[0].ChangeSerial;
}

}  // namespace tb
