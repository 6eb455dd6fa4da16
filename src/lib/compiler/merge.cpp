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
// propulsion (6), chassis (5), templates (7), topics (10) and messages (11) as the weapons
// but with FirstMatch 1; structures (8) and features (9) with BeforeFirstHigherId; functions
// (12) with ByTypeThenId. The null weapon (element 0) is replaced by a project record of its
// ID, even an ignored one: the game needs it. Commanders and the two shared arrays treat their
// null records the same way (an imported game table brings them into the project, and they
// must not come out twice); new records of a shared array go behind both null records.
constexpr std::array<MergeRule, 4> kRules{{
    // kind, order, stamp kind, position, first match, first removal, first insert
    {K::Weapon, 1, K::Weapon, P::BeforeFirstLowerId, 0, 1, 1},
    {K::Commander, 2, K::Commander, P::BeforeFirstLowerId, 0, 1, 1},
    {K::Sensor, 3, K::Sensor, P::BeforeFirstLowerId, 0, 2, 2},
    {K::Repair, 4, K::Repair, P::BeforeFirstLowerId, 0, 2, 2},
}};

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
    if (record.ID.empty() || record.ID == "0") return -1;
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
  for (const Record* record : order) result.push_back(*record);
  return result;
}

MergeStamp CurrentStamp(const Session& session, const MergeRule& rule) {
  const auto stampKind = static_cast<std::size_t>(KindNumber(rule.StampKind));
  MergeStamp stamp;
  stamp.Valid = true;
  stamp.ProjectSerial = session.ProjectSet.Stamps[stampKind].ChangeSerial;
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
  std::vector<MergeRule> rules(kRules.begin(), kRules.end());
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
