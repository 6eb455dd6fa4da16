#pragma once

// Folding the project over the standard: every kind's array of a merged set (the compile set,
// the tool set) is the standard's array with the project's records put over it, added to it
// or, when marked Ignore, taken out of it. One mechanism serves every kind; what differs
// between kinds is a line of the table below.

#include <functional>
#include <span>
#include <string_view>

#include "data/component_kind.h"

namespace tb {

struct Session;
struct DataSet;

// Where a project record with a new ID goes.
enum class MergePosition {
  BeforeFirstLowerId,   // in front of the first element whose ID compares lower
  BeforeFirstHigherId,  // in front of the first element whose ID compares higher (ascending)
  ByTypeThenId,         // ordered by MergeTypeOf(record), then ascending ID; the stock records
                        // are sorted the same way while copied
};

struct MergeRule {
  ComponentKind Kind;       // the array
  int Order;                // 1..12: the merge's place in PrepareCompileSet
  ComponentKind StampKind;  // whose change stamps tell whether the kind changed
  MergePosition Position;
  int FirstMatch;    // lowest element a project record may replace
  int FirstRemoval;  // lowest element an ignored record removes (below it, it replaces)
  int FirstInsert;   // lowest element a new record may be put in front of
};

inline constexpr int kMergeSteps = 12;

// The rules of the kinds that have an array, in merge order.
std::span<const MergeRule> MergeRules();
const MergeRule* FindMergeRule(ComponentKind kind);

// Rebuilds one kind of `target` from the standard and the project. Skipped while the target
// holds a merge of the same project and standard state (the project's change serial of the
// kind, the standard's serial and load stamp, and the element count the merge left). Every
// change to the project's records must therefore go through MarkChanged; a change made to
// the target itself must call ForgetMerge. `merged` (optional) tells whether it ran.
// Returns 0, or an error code (out of memory).
int MergeKind(Session& session, DataSet& target, ComponentKind kind, bool* merged = nullptr);

// The next MergeKind of this kind rebuilds it.
void ForgetMerge(DataSet& target, ComponentKind kind);

// Receives "Compiling data... (<n>%)" before each merge (the wizard's caption).
using MergeCaption = std::function<void(std::string_view caption)>;

// The merges of every kind into the compile set, in the table's order, with a caption before
// each; then records the project's last change in the compile set (PreparedFromSerial), so
// that a report made from it can be seen to be stale. Returns 0 or an error code.
int PrepareCompileSet(Session& session, const MergeCaption& caption = {});

// True when the project changed after the compile set was last prepared.
bool CompileSetIsStale(const Session& session);

}  // namespace tb
