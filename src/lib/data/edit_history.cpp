/*
 * Keeps undo and redo histories for the project's data by diffing it against a baseline copy.
 * Record compares one storage of the project with the baseline and turns the difference into a
 * patch that would restore the baseline state. It then advances the baseline, and pushes the patch
 * onto that storage's undo stack. Kinds that share one container map to the lowest kind number
 * holding it, so they share one stack. Undo and Redo pick, among the given kinds, the stack whose
 * top step is newest. They apply its patch to both the project and the baseline, and push the
 * inverse onto the opposite stack. Steps sharing a group are reverted together.
 */
#include "data/edit_history.h"

#include <algorithm>
#include <type_traits>

#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"

namespace tb {

namespace {

// ---- Fixed tables: the kinds that are one table in a data set rather than an array of
// records. A fixed table adds its line here.

struct FixedTable {
  // This is the kind number the table belongs to, as FindFixedTable matches it.
  int Kind;
  std::string_view Words;  // in step labels: "change to the warheads chart"
  // StorageAddress uses this so that kinds sharing the table resolve to one storage.
  const void* (*Address)(const DataSet& set);
  bool (*Same)(const DataSet& a, const DataSet& b);
  void (*Copy)(DataSet& to, const DataSet& from);
  // Returns a patch holding a copy of the whole table. Applying it puts that copy back.
  std::unique_ptr<StoragePatch> (*Snapshot)(const DataSet& set);
};

// Stores a full copy of one fixed table. ApplyTo swaps it in and returns the replaced value as the
// inverse patch.
template <auto Member>
class TablePatch final : public StoragePatch {
 public:
  using Table = std::remove_cvref_t<decltype(std::declval<DataSet>().*Member)>;
  explicit TablePatch(Table value) : value_(std::move(value)) {}
  std::unique_ptr<StoragePatch> ApplyTo(DataSet& set) const override {
    // The inverse must copy the current table before it is overwritten, otherwise it would restore
    // the new value.
    auto inverse = std::make_unique<TablePatch>(set.*Member);
    set.*Member = value_;
    return inverse;
  }

 private:
  Table value_;
};

template <auto Member>
FixedTable TableOf(int kind, std::string_view words) {
  return {kind, words, [](const DataSet& set) -> const void* { return &(set.*Member); },
          [](const DataSet& a, const DataSet& b) { return a.*Member == b.*Member; },
          [](DataSet& to, const DataSet& from) { to.*Member = from.*Member; },
          [](const DataSet& set) -> std::unique_ptr<StoragePatch> {
            return std::make_unique<TablePatch<Member>>(set.*Member);
          }};
}

// Only these kinds are diffed as whole tables. Every other storage kind goes through
// VisitKindRecords.
const FixedTable kFixedTables[] = {
    TableOf<&DataSet::Warheads>(KindNumber(ComponentKind::Warheads), "the warheads chart"),
    TableOf<&DataSet::Terrain>(KindNumber(ComponentKind::Terrain), "the terrain table"),
};

const FixedTable* FindFixedTable(int kind) {
  for (const FixedTable& table : kFixedTables) {
    if (table.Kind == kind) return &table;
  }
  return nullptr;
}

// ---- Record arrays.

template <class Record>
class RecordsPatch final : public StoragePatch {
 public:
  // Describes replacing `removed` records at `first` with `items`. The counts live in the
  // StoragePatch base fields, so Continues and RevertedStep can read them.
  RecordsPatch(int kind, int first, int removed, std::vector<Record> items)
      : kind_(kind), items_(std::move(items)) {
    First = first;
    Removed = removed;
    Inserted = static_cast<int>(items_.size());
  }

  std::unique_ptr<StoragePatch> ApplyTo(DataSet& set) const override {
    std::unique_ptr<StoragePatch> inverse;
    VisitKindRecords(set, static_cast<ComponentKind>(kind_), [&](auto& records) {
      // Only the visited container whose element type matches Record is changed. For any other
      // container, `inverse` stays null.
      if constexpr (std::is_same_v<typename std::decay_t<decltype(records.Items)>::value_type,
                                   Record>) {
        auto& items = records.Items;
        // Both ends are clamped to the array size. With First 5, Removed 2 and six items, begin is
        // 5 and end is 6, so one record is taken.
        const auto begin = static_cast<std::ptrdiff_t>(std::min<std::size_t>(
            static_cast<std::size_t>(First), items.size()));
        const auto end = static_cast<std::ptrdiff_t>(
            std::min<std::size_t>(static_cast<std::size_t>(First + Removed), items.size()));
        std::vector<Record> taken(items.begin() + begin, items.begin() + end);
        items.erase(items.begin() + begin, items.begin() + end);
        items.insert(items.begin() + begin, items_.begin(), items_.end());
        // The inverse removes the records just inserted and puts back the ones taken, so applying
        // it to the result restores the array.
        inverse = std::make_unique<RecordsPatch>(kind_, First, Inserted, std::move(taken));
      }
    });
    return inverse;
  }

 private:
  int kind_;
  std::vector<Record> items_;
};

template <class Record>
std::string NameOf(const Record& record) {
  std::string name;
  // Uses the trimmed Name when the record has one and it is not blank. Otherwise it uses the ID.
  if constexpr (requires { record.Name; }) name = Trim(record.Name);
  return name.empty() ? record.ID : name;
}

std::string Count(int n) {
  return FormatInt(n) + " items";
}

// The step that takes `current` back to `base` for one array, with its label; `base` is made
// equal to `current`. Nothing when they are equal.
template <class Record>
std::unique_ptr<StoragePatch> DiffRecords(int kind, std::vector<Record>& base,
                                          const std::vector<Record>& current, std::string& label) {
  // Shrinks the change to one window between a common prefix `p` and a common suffix `s`. The
  // suffix is bounded so it never overlaps the prefix.
  const std::size_t n = base.size();
  const std::size_t m = current.size();
  std::size_t p = 0;
  while (p < n && p < m && base[p] == current[p]) ++p;
  // If the arrays are equal, there is no patch and `base` is left untouched.
  if (p == n && p == m) return nullptr;
  std::size_t s = 0;
  while (s < n - p && s < m - p && base[n - 1 - s] == current[m - 1 - s]) ++s;
  const auto first = static_cast<std::ptrdiff_t>(p);
  std::vector<Record> before(base.begin() + first, base.begin() + static_cast<std::ptrdiff_t>(n - s));
  // The counts are seen from the patch's side. `removed` is how many current records the undo
  // takes out, and `inserted` is how many base records it puts back. For base [A,B] and current
  // [A,B,C]: p=2, s=0, removed 1, inserted 0, giving "adding C".
  const int removed = static_cast<int>(m - p - s);
  const int inserted = static_cast<int>(before.size());
  if (removed == 1 && inserted == 1) {
    label = "change to " + NameOf(current[p]);
  } else if (inserted == 0) {
    label = removed == 1 ? "adding " + NameOf(current[p]) : "adding " + Count(removed);
  } else if (removed == 0) {
    label = inserted == 1 ? "removing " + NameOf(before.front()) : "removing " + Count(inserted);
  } else {
    // For base [A,B,C] and current [A,X,Y,C]: p=1, s=1, removed 2, inserted 1, giving "changes to
    // 2 items".
    label = "changes to " + Count(std::max(removed, inserted));
  }
  // The baseline window is overwritten with the current records, so the next diff starts from the
  // state just recorded.
  base.erase(base.begin() + first, base.begin() + static_cast<std::ptrdiff_t>(n - s));
  base.insert(base.begin() + first, current.begin() + first,
              current.begin() + static_cast<std::ptrdiff_t>(m - s));
  return std::make_unique<RecordsPatch<Record>>(kind, static_cast<int>(p), removed,
                                                std::move(before));
}

// What changed in one storage between the baseline and the project (the baseline follows).
std::unique_ptr<StoragePatch> Diff(DataSet& baseline, const DataSet& project, int storage,
                                   std::string& label) {
  // The snapshot is taken before Copy, so the patch holds the old table.
  if (const FixedTable* table = FindFixedTable(storage)) {
    if (table->Same(baseline, project)) return nullptr;
    auto patch = table->Snapshot(baseline);
    table->Copy(baseline, project);
    label = "change to " + std::string(table->Words);
    return patch;
  }
  std::unique_ptr<StoragePatch> patch;
  // The nested visitors reach both data sets' containers for the storage. Only a pair with the
  // same item type is diffed, and otherwise the result is null.
  VisitKindRecords(baseline, static_cast<ComponentKind>(storage), [&](auto& base) {
    VisitKindRecords(project, static_cast<ComponentKind>(storage), [&](const auto& current) {
      if constexpr (std::is_same_v<decltype(base.Items), std::remove_cvref_t<decltype(current.Items)>>) {
        patch = DiffRecords(storage, base.Items, current.Items, label);
      }
    });
  });
  return patch;
}

bool SameStorage(const DataSet& a, const DataSet& b, int storage) {
  if (const FixedTable* table = FindFixedTable(storage)) return table->Same(a, b);
  // If the visitors never match a pair, the storage counts as the same.
  bool same = true;
  VisitKindRecords(a, static_cast<ComponentKind>(storage), [&](const auto& left) {
    VisitKindRecords(b, static_cast<ComponentKind>(storage), [&](const auto& right) {
      if constexpr (std::is_same_v<decltype(left.Items), decltype(right.Items)>) {
        same = left.Items == right.Items;
      }
    });
  });
  return same;
}

void CopyStorage(DataSet& to, const DataSet& from, int storage) {
  if (const FixedTable* table = FindFixedTable(storage)) {
    table->Copy(to, from);
    return;
  }
  VisitKindRecords(to, static_cast<ComponentKind>(storage), [&](auto& target) {
    VisitKindRecords(from, static_cast<ComponentKind>(storage), [&](const auto& source) {
      if constexpr (std::is_same_v<decltype(target.Items),
                                   std::remove_cvref_t<decltype(source.Items)>>) {
        target.Items = source.Items;
      }
    });
  });
}

// Gives the address of the storage's table or records container. It is nullptr when the kind has
// neither.
const void* StorageAddress(const DataSet& set, int kind) {
  if (const FixedTable* table = FindFixedTable(kind)) return table->Address(set);
  const void* address = nullptr;
  VisitKindRecords(set, static_cast<ComponentKind>(kind),
                   [&](const auto& records) { address = &records; });
  return address;
}

// Two one-element changes at the same element: typing on in one box.
bool Continues(const StoragePatch& previous, const StoragePatch& next) {
  // These are two single-record replacements at the same index. Record merges them into one step.
  return previous.Removed == 1 && previous.Inserted == 1 && next.Removed == 1 &&
         next.Inserted == 1 && previous.First == next.First;
}

bool IsFixedTable(int storage) {
  return FindFixedTable(storage) != nullptr;
}

}  // namespace

// Maps a kind to the lowest kind number whose storage has the same address in a default DataSet.
// That number indexes the stacks. It returns 0 when the kind is out of range or has no storage.
int StorageKind(int kindNumber) {
  if (kindNumber < 1 || kindNumber >= kKindCount) return 0;
  static const DataSet probe;
  const void* address = StorageAddress(probe, kindNumber);
  if (!address) return 0;
  for (int kind = 1; kind < kKindCount; ++kind) {
    if (StorageAddress(probe, kind) == address) return kind;
  }
  return 0;
}

// There is one undo and one redo stack per kind number. Index 0 is never pushed because
// StorageKind 0 means no storage.
EditHistory::EditHistory() : undo_(kKindCount), redo_(kKindCount) {}
EditHistory::~EditHistory() = default;

void EditHistory::Record(const DataSet& project, int kindNumber, int mode) {
  // This ignores the MarkChanged calls that RevertTop triggers, which would otherwise record the
  // undo itself as an edit.
  if (applying_) return;
  const int storage = StorageKind(kindNumber);
  if (storage == 0) return;
  std::string label;
  // Diff advances the baseline even when the change is joined below. That keeps the next diff
  // relative to the latest state.
  std::unique_ptr<StoragePatch> patch = Diff(baseline_, project, storage, label);
  if (!patch) return;
  Stack& stack = undo_[static_cast<std::size_t>(storage)];
  // Any new change clears the storage's redo history.
  redo_[static_cast<std::size_t>(storage)].clear();
  // The change joins the top step only when: no seal has been set since it was recorded, it was
  // the last step recorded anywhere, the mode matches, and the storage is a whole table or both
  // patches edit the same single record.
  const bool joins = !sealed_ && !stack.empty() && stack.back().Serial == lastRecorded_ &&
                     stack.back().Mode == mode &&
                     (IsFixedTable(storage) || Continues(*stack.back().Patch, *patch));
  sealed_ = false;
  if (joins) return;  // the step already goes back to before the first of these changes
  // The stack is capped at kUndoDepth by dropping the oldest step.
  if (stack.size() >= kUndoDepth) stack.erase(stack.begin());
  stack.push_back(
      {storage, kindNumber, mode, ++serial_, std::move(label), std::move(patch), joining_});
  lastRecorded_ = serial_;
}

void EditHistory::JoinLatest(int kindNumber) {
  // Sealing makes the next Record push a new step. Clearing `joining_` first means no group is
  // opened when the storage or stack is empty.
  sealed_ = true;
  joining_ = 0;
  const int storage = StorageKind(kindNumber);
  if (storage == 0) return;
  Stack& stack = undo_[static_cast<std::size_t>(storage)];
  if (stack.empty()) return;
  // A step that starts a group uses its own serial as the group number. Later steps recorded
  // before EndJoin carry the same number, so Revert undoes them together.
  if (stack.back().Group == 0) stack.back().Group = stack.back().Serial;
  joining_ = stack.back().Group;
}

void EditHistory::EndJoin() {
  joining_ = 0;
  sealed_ = true;
}

void EditHistory::Clear(const DataSet& project) {
  // The baseline becomes a full copy of the project, and every history is dropped.
  baseline_ = project;
  for (Stack& stack : undo_) stack.clear();
  for (Stack& stack : redo_) stack.clear();
  sealed_ = true;
}

void EditHistory::Rebase(const DataSet& project) {
  for (int kind = 1; kind < kKindCount; ++kind) {
    // Only representative storage kinds are visited, so each shared storage is handled once.
    // Storages that match the baseline keep their history. Storages that differ adopt the
    // project's state and lose theirs.
    if (StorageKind(kind) != kind || SameStorage(baseline_, project, kind)) continue;
    CopyStorage(baseline_, project, kind);
    undo_[static_cast<std::size_t>(kind)].clear();
    redo_[static_cast<std::size_t>(kind)].clear();
  }
  sealed_ = true;
}

const EditHistory::Stack* EditHistory::Latest(const std::vector<Stack>& stacks,
                                              std::span<const int> kinds) const {
  const Stack* latest = nullptr;
  for (int kind : kinds) {
    const int storage = StorageKind(kind);
    if (storage == 0) continue;
    const Stack& stack = stacks[static_cast<std::size_t>(storage)];
    // The newest step is the one with the highest serial among the stack tops. Kinds that map to
    // the same storage just compare the same stack again.
    if (!stack.empty() && (!latest || stack.back().Serial > latest->back().Serial)) {
      latest = &stack;
    }
  }
  return latest;
}

bool EditHistory::CanUndo(std::span<const int> kinds) const {
  return Latest(undo_, kinds) != nullptr;
}

bool EditHistory::CanRedo(std::span<const int> kinds) const {
  return Latest(redo_, kinds) != nullptr;
}

std::string EditHistory::UndoLabel(std::span<const int> kinds) const {
  const Stack* stack = Latest(undo_, kinds);
  return stack ? stack->back().Label : std::string();
}

std::string EditHistory::RedoLabel(std::span<const int> kinds) const {
  const Stack* stack = Latest(redo_, kinds);
  return stack ? stack->back().Label : std::string();
}

std::size_t EditHistory::UndoCount(int kindNumber) const {
  const int storage = StorageKind(kindNumber);
  return storage ? undo_[static_cast<std::size_t>(storage)].size() : 0;
}

std::size_t EditHistory::RedoCount(int kindNumber) const {
  const int storage = StorageKind(kindNumber);
  return storage ? redo_[static_cast<std::size_t>(storage)].size() : 0;
}

RevertedStep EditHistory::RevertTop(Session& session, Stack& stack, std::vector<Stack>& to) {
  EditStep step = std::move(stack.back());
  stack.pop_back();
  // The counts are read from the patch being undone, before it is replaced by its inverse.
  RevertedStep done{step.Marked, step.Patch->First, step.Patch->Inserted, step.Patch->Removed,
                    step.Label};
  applying_ = true;
  // The patch is applied to both the project and the baseline so they stay equal for this storage,
  // and the next Record finds no difference. The baseline's inverse is not kept.
  std::unique_ptr<StoragePatch> reverse = step.Patch->ApplyTo(session.ProjectSet);
  step.Patch->ApplyTo(baseline_);
  // An undo is an edit like any other: saved, merged and compiled again.
  MarkChanged(session, session.ProjectSet, step.Marked, 2);
  applying_ = false;
  step.Patch = std::move(reverse);
  // A fresh serial makes the moved step the newest one on the target side.
  step.Serial = ++serial_;
  Stack& target = to[static_cast<std::size_t>(step.Storage)];
  // The target stack is capped like the undo stack, dropping its oldest step.
  if (target.size() >= kUndoDepth) target.erase(target.begin());
  target.push_back(std::move(step));
  return done;
}

std::optional<RevertedStep> EditHistory::Revert(Session& session, std::vector<Stack>& from,
                                                std::vector<Stack>& to,
                                                std::span<const int> kinds) {
  alsoReverted_.clear();
  const Stack* latest = Latest(from, kinds);
  if (!latest) return std::nullopt;
  // Converts the const pointer from Latest back into a mutable stack by its index.
  Stack& stack = from[static_cast<std::size_t>(latest - from.data())];
  const std::uint64_t group = stack.back().Group;
  const RevertedStep done = RevertTop(session, stack, to);
  // The other steps of the same change, where nothing has been changed on top of them since.
  for (Stack& other : from) {
    // Every stack, including the one just popped, gives up top steps of the same group for as long
    // as they are on top. A group of 0 means the step stands alone.
    while (group != 0 && !other.empty() && other.back().Group == group) {
      alsoReverted_.push_back(RevertTop(session, other, to));
    }
  }
  // Sealing makes sure the next edit starts a new step instead of joining the reverted one.
  sealed_ = true;
  return done;
}

std::optional<RevertedStep> EditHistory::Undo(Session& session, std::span<const int> kinds) {
  // Undone steps move to the redo stacks as their inverses. Redo sends them back the same way.
  return Revert(session, undo_, redo_, kinds);
}

std::optional<RevertedStep> EditHistory::Redo(Session& session, std::span<const int> kinds) {
  return Revert(session, redo_, undo_, kinds);
}

}  // namespace tb
