#pragma once

// The project's edit history. Every committed change to a kind's records (or to a fixed table
// such as the warheads chart) is kept as one step that can be undone and redone: MarkChanged
// records it for the project set, so every editor and every library operation that marks its
// kind changed gets undo without further work.
//
// The history keeps a copy of what it last saw of the project (the baseline). A change is the
// part of a kind's array that differs from the baseline (common start and end left out), so a
// value edit keeps one record and removing an item none but the removed one. Undoing puts that
// part back and keeps the reverse for redoing. Steps are kept per kind storage (kinds that share
// an array share one history); an editor undoes the latest step among the kinds it shows.
//
// Typing into one box marks the kind changed at every key: changes to the same single element
// follow one another into one step until the history is sealed (the frame seals it when the
// focus moves, another item becomes current and around every command such as Add or Reset;
// every undo or redo seals it).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/component_kind.h"
#include "data/data_set.h"

namespace tb {

struct Session;

// Puts part of one kind's storage back.
class StoragePatch {
 public:
  virtual ~StoragePatch() = default;
  // Applies the patch to the set; returns the patch that undoes what it did.
  virtual std::unique_ptr<StoragePatch> ApplyTo(DataSet& set) const = 0;

  // Element `First` on: `Removed` elements of the set are replaced by `Inserted` ones. All 0 for
  // a fixed table, which is replaced whole.
  int First = 0;
  int Removed = 0;
  int Inserted = 0;
};

struct EditStep {
  int Storage = 0;           // the kind number whose storage the step changed
  int Marked = 0;            // the kind number that was marked changed (marked again on undo)
  int Mode = 1;              // MarkChanged's mode: 1 a value, 2 the list
  std::uint64_t Serial = 0;  // orders the steps of different kinds
  std::string Label;         // "change to Heavy Cannon", "adding 2 items"
  std::unique_ptr<StoragePatch> Patch;  // applying it goes back over the step
  // Steps of several kinds that make one change (a rename and the references it changed)
  // share a group number; undoing or redoing one of them takes the others along. 0: alone.
  std::uint64_t Group = 0;
};

// What an undo or redo did, for the windows to show.
struct RevertedStep {
  int Kind = 0;   // the kind number whose storage changed
  int First = 0;  // first element put in (0 for a fixed table)
  int Count = 0;  // elements put in from First on (0: elements were taken out)
  int Removed = 0;  // elements taken out there (Count == Removed: the same number of items)
  std::string Label;
};

// Steps kept per kind storage; older ones are forgotten.
inline constexpr std::size_t kUndoDepth = 200;

class EditHistory {
 public:
  EditHistory();
  ~EditHistory();
  EditHistory(const EditHistory&) = delete;
  EditHistory& operator=(const EditHistory&) = delete;

  // The project's kind was marked changed (`mode` as MarkChanged's): what differs from the
  // baseline becomes a step, or joins the last one when that changed the same single element
  // (or fixed table) with the same mode and the history was not sealed since. Nothing while an
  // undo is applied.
  void Record(const DataSet& project, int kindNumber, int mode = 1);
  // The next change starts a step of its own.
  void Seal() { sealed_ = true; }
  // Until EndJoin, the changes recorded (in any kind) join the latest step of `kindNumber` as
  // one change: undoing or redoing any of them takes the others along. Nothing joins when the
  // kind has no step.
  void JoinLatest(int kindNumber);
  void EndJoin();
  // Everything forgotten; the baseline becomes the project as it is (a new or loaded project).
  void Clear(const DataSet& project);
  // The project may have been changed without MarkChanged (filled directly, replaced): every
  // kind whose storage differs from the baseline loses its steps and is taken as it is now.
  void Rebase(const DataSet& project);

  // Among `kinds` (kind numbers), whether a step can be undone / redone, and its label.
  bool CanUndo(std::span<const int> kinds) const;
  bool CanRedo(std::span<const int> kinds) const;
  std::string UndoLabel(std::span<const int> kinds) const;
  std::string RedoLabel(std::span<const int> kinds) const;
  std::size_t UndoCount(int kindNumber) const;
  std::size_t RedoCount(int kindNumber) const;

  // Undoes / redoes the latest step among `kinds` in the project: it marks the kind changed
  // (structurally) without that becoming a step. Nothing when there is none.
  std::optional<RevertedStep> Undo(Session& session, std::span<const int> kinds);
  std::optional<RevertedStep> Redo(Session& session, std::span<const int> kinds);
  // The steps of other kinds the last Undo or Redo took along with the one it returned.
  const std::vector<RevertedStep>& AlsoReverted() const { return alsoReverted_; }

 private:
  using Stack = std::vector<EditStep>;
  // The stack among `kinds` whose top step has the highest serial, or nullptr.
  const Stack* Latest(const std::vector<Stack>& stacks, std::span<const int> kinds) const;
  std::optional<RevertedStep> Revert(Session& session, std::vector<Stack>& from,
                                     std::vector<Stack>& to, std::span<const int> kinds);
  // Reverts the top step of `stack` and moves it onto its stack in `to`.
  RevertedStep RevertTop(Session& session, Stack& stack, std::vector<Stack>& to);

  DataSet baseline_;
  std::vector<Stack> undo_;  // by storage kind number
  std::vector<Stack> redo_;
  std::uint64_t serial_ = 0;
  std::uint64_t lastRecorded_ = 0;  // serial of the step the last change went into
  bool sealed_ = true;
  bool applying_ = false;
  std::uint64_t joining_ = 0;  // the group new steps join (JoinLatest); 0 none
  std::vector<RevertedStep> alsoReverted_;
};

// Holds the changes made meanwhile together with the latest step of a kind (JoinLatest).
class JoinedSteps {
 public:
  JoinedSteps(EditHistory& history, int kindNumber) : history_(history) {
    history_.JoinLatest(kindNumber);
  }
  ~JoinedSteps() { history_.EndJoin(); }
  JoinedSteps(const JoinedSteps&) = delete;
  JoinedSteps& operator=(const JoinedSteps&) = delete;

 private:
  EditHistory& history_;
};

// A command (Add, Remove, Reset, applying a data line ...) is an undo step of its own: nothing
// typed before or after it joins it. Hold one of these while the command runs.
class SeparateStep {
 public:
  explicit SeparateStep(EditHistory& history) : history_(history) { history_.Seal(); }
  ~SeparateStep() { history_.Seal(); }
  SeparateStep(const SeparateStep&) = delete;
  SeparateStep& operator=(const SeparateStep&) = delete;

 private:
  EditHistory& history_;
};

// The kind number whose storage holds the kind's records: the lowest of the kinds that share
// one array (sensor 1 for ECM 2, construction 3 for repair 4), the kind itself for a fixed table;
// 0 for kinds without storage in the data set (yet).
int StorageKind(int kindNumber);

}  // namespace tb
