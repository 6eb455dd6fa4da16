#include "compiler/merge.h"

#include <algorithm>
#include <array>
#include <tuple>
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
// commanders (2), propulsion (6), chassis (5), templates (7), topics (10) and messages (11)
// as the weapons but with FirstMatch 1; sensors and ECM (3, stamp kind Sensor) and repair and
// construction (4) also with FirstMatch, FirstRemoval and FirstInsert 2; structures (8) and
// features (9) with BeforeFirstHigherId; functions (12) with ByTypeThenId. The null weapon
// (element 0) is replaced by a project record of its ID, even an ignored one: the game needs
// it.
constexpr std::array<MergeRule, 1> kRules{{
    // kind, order, stamp kind, position, first match, first removal, first insert
    {K::Weapon, 1, K::Weapon, P::BeforeFirstLowerId, 0, 1, 1},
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

// IDs compare as bytes: std::string orders by unsigned char.
template <class Record>
std::size_t InsertPosition(const std::vector<const Record*>& order, const Record& record,
                           const MergeRule& rule) {
  for (std::size_t i = static_cast<std::size_t>(rule.FirstInsert); i < order.size(); ++i) {
    const Record& other = *order[i];
    switch (rule.Position) {
      case P::BeforeFirstLowerId:
        if (other.ID < record.ID) return i;
        break;
      case P::BeforeFirstHigherId:
        if (other.ID > record.ID) return i;
        break;
      case P::ByTypeThenId:
        if (TypeThenIdLess(record, other)) return i;
        break;
    }
  }
  return order.size();
}

template <class Record>
std::ptrdiff_t FindInOrder(const std::vector<const Record*>& order, const Record& record,
                           const MergeRule& rule) {
  if (record.ID.empty() || record.ID == "0") return -1;
  const int subKind = SubKindOf(record);
  for (std::size_t i = static_cast<std::size_t>(rule.FirstMatch); i < order.size(); ++i) {
    const Record& other = *order[i];
    if (other.ID == record.ID && (subKind < 0 || SubKindOf(other) == subKind)) {
      return static_cast<std::ptrdiff_t>(i);
    }
  }
  return -1;
}

// The merge itself, over pointers so that records are copied once, at the end.
template <class Record>
std::vector<Record> MergeRecords(const std::vector<Record>& stock,
                                 const std::vector<Record>& project, const MergeRule& rule) {
  std::vector<const Record*> order;
  order.reserve(stock.size() + project.size());
  for (const Record& record : stock) order.push_back(&record);
  if (rule.Position == P::ByTypeThenId &&
      order.size() > static_cast<std::size_t>(rule.FirstInsert)) {
    std::stable_sort(order.begin() + rule.FirstInsert, order.end(),
                     [](const Record* a, const Record* b) { return TypeThenIdLess(*a, *b); });
  }
  for (std::size_t i = 1; i < project.size(); ++i) {
    const Record& record = project[i];
    const std::ptrdiff_t found = FindInOrder(order, record, rule);
    if (found >= 0) {
      if (IsIgnored(record) && found >= rule.FirstRemoval) {
        order.erase(order.begin() + found);
      } else {
        order[static_cast<std::size_t>(found)] = &record;
      }
    } else if (!IsIgnored(record)) {
      order.insert(order.begin() + static_cast<std::ptrdiff_t>(InsertPosition(order, record, rule)),
                   &record);
    }
  }
  std::vector<Record> merged;
  merged.reserve(order.size());
  for (const Record* record : order) merged.push_back(*record);
  return merged;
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
  for (const MergeRule& rule : kRules) {
    if (rule.Kind == kind) return &rule;
  }
  return nullptr;
}

void ForgetMerge(DataSet& target, ComponentKind kind) {
  const int number = KindNumber(kind);
  if (number >= 0 && number < kKindCount) {
    target.MergeStamps[static_cast<std::size_t>(number)] = MergeStamp{};
  }
}

int MergeKind(Session& session, DataSet& target, ComponentKind kind, bool* merged) {
  if (merged) *merged = false;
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
