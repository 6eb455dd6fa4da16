/*
 * Tests the undo history in session_.History. Edits change the project DataSet, MarkChanged
 * records them as steps for a kind, and Undo/Redo restore an earlier state for the kinds that one
 * editor window asks about. Seal closes the open step, so the next change starts a new one;
 * without it, repeated value changes to the same item merge into one step. Rebase and ResetDataSet
 * drop steps that no longer match the data. The fixture fills the stock weapons and one stock
 * warhead value, then resets the project from them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/session.h"
#include "data/data_set.h"
#include "data/edit_history.h"
#include "data/record_editing.h"
#include "program_folder_fixture.h"
#include "turrets/warhead_editing.h"

namespace tb::test {
namespace {

constexpr int kWeapons = 6;
constexpr int kWarheads = 11;
// The kinds a weapons editor window undoes: its weapons and also the warheads chart. Undo() and
// Redo() with no argument therefore see steps of either kind.
const std::vector<int> kWeaponEditor{kWeapons, kWarheads};

class EditHistoryTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    auto& stock = session_.StandardSet.Weapons.Items;
    // Element 0 is the null weapon. MG1, CN1 and RK1 are the stock records that the edits copy
    // into the project.
    stock = {Weapon("ZNULLWEAPON", "*NULL*"), Weapon("MG1", "Machinegun"),
             Weapon("CN1", "Cannon"), Weapon("RK1", "Rocket")};
    // A stock warhead value of 100, which the chart edits change to 150 and which undo must give
    // back.
    session_.StandardSet.Warheads.Rows[2].Modifiers[3] = 100;
    // Resetting the project after the stock is filled gives the project this warhead value and
    // starts it with no history.
    ResetDataSet(session_, session_.ProjectSet);
  }
  // Every test weapon starts with firepower 10, the value that undos are expected to return to.
  static WeaponData Weapon(std::string id, std::string name) {
    WeaponData weapon;
    weapon.ID = std::move(id);
    weapon.Name = std::move(name);
    weapon.Firepower = 10;
    return weapon;
  }
  DataSet& Project() { return session_.ProjectSet; }
  std::vector<WeaponData>& Weapons() { return Project().Weapons.Items; }
  // Throughout these tests, mode 1 marks a value edit and mode 2 a list change such as an add,
  // remove or reset.
  void Mark(int kind, int mode) { MarkChanged(session_, Project(), kind, mode); }
  // A value typed into one box: the field changes, the kind is marked.
  void SetFirepower(int element, int value) {
    // The field is written first and marked second, the order that every edit in these tests
    // keeps.
    Weapons()[static_cast<std::size_t>(element)].Firepower = static_cast<std::int16_t>(value);
    Mark(kWeapons, 1);
  }
  // Returns the reverted step, with its label, kind and item range, or nothing when no step of the
  // given kinds is left.
  std::optional<RevertedStep> Undo(const std::vector<int>& kinds = kWeaponEditor) {
    return session_.History.Undo(session_, kinds);
  }
  std::optional<RevertedStep> Redo(const std::vector<int>& kinds = kWeaponEditor) {
    return session_.History.Redo(session_, kinds);
  }
};

struct Edit {
  std::string What;
  std::function<void(Session&)> Do;
  std::string Label;  // the undo step's label
};

TEST_F(EditHistoryTest, EveryKindOfChangeIsUndoneAndRedoneStepByStep) {
  // One edit of each sort, each followed by the label its undo step must carry. The warheads cell
  // edit marks itself inside SetWarheadModifier, so it has no MarkChanged of its own.
  const std::vector<Edit> edits = {
      {"add", [](Session& s) {
         CopyStandardToProject(s, ComponentKind::Weapon, "MG1");
         MarkChanged(s, s.ProjectSet, kWeapons, 2);
       }, "adding Machinegun"},
      {"add another", [](Session& s) {
         CopyStandardToProject(s, ComponentKind::Weapon, "CN1");
         MarkChanged(s, s.ProjectSet, kWeapons, 2);
       }, "adding Cannon"},
      {"value", [](Session& s) {
         s.ProjectSet.Weapons.Items[1].Firepower = 40;
         MarkChanged(s, s.ProjectSet, kWeapons, 1);
       }, "change to Machinegun"},
      {"rename", [](Session& s) {
         SetRecordName(s.ProjectSet, ComponentKind::Weapon, 2, "Big Cannon");
         MarkChanged(s, s.ProjectSet, kWeapons, 1);
       }, "change to Big Cannon"},
      {"duplicate", [](Session& s) {
         // The capacity of 255 leaves room, so the copy of Big Cannon is added with " (2)" after
         // its name.
         DuplicateRecord(s.ProjectSet, ComponentKind::Weapon, 2, 255);
         MarkChanged(s, s.ProjectSet, kWeapons, 2);
       }, "adding Big Cannon (2)"},
      {"reset", [](Session& s) {
         // The reset takes Machinegun back to its stock record, and the label names the record as
         // it is after the change.
         ResetRecordToStock(s, ComponentKind::Weapon, 1);
         MarkChanged(s, s.ProjectSet, kWeapons, 2);
       }, "change to Machinegun"},
      {"remove", [](Session& s) {
         RemoveRecord(s.ProjectSet, ComponentKind::Weapon, 1);
         MarkChanged(s, s.ProjectSet, kWeapons, 2);
       }, "removing Machinegun"},
      {"new", [](Session& s) {
         NewRecord(s, ComponentKind::Weapon, "NewWeapon", "New Weapon", 255);
         MarkChanged(s, s.ProjectSet, kWeapons, 2);
       }, "adding New Weapon"},
      {"warheads cell", [](Session& s) { SetWarheadModifier(s, 2, 3, 150); },
       "change to the warheads chart"},
      {"delete all", [](Session& s) {
         // After the earlier remove, three records are left (Big Cannon, Big Cannon (2), New
         // Weapon), so the label counts them instead of naming one.
         ClearRecords(s.ProjectSet, ComponentKind::Weapon);
         MarkChanged(s, s.ProjectSet, kWeapons, 2);
       }, "removing 3 items"},
  };
  // states[i] is the project after i edits and states[0] the start, so undoing edit i must give
  // back states[i-1].
  std::vector<DataSet> states{Project()};
  for (const Edit& edit : edits) {
    edit.Do(session_);
    // Sealing after each edit keeps two edits of the same item, the value change and the reset of
    // Machinegun, from merging into one step.
    session_.History.Seal();
    states.push_back(Project());
    EXPECT_EQ(session_.History.UndoLabel(kWeaponEditor), edit.Label) << edit.What;
  }
  for (std::size_t i = edits.size(); i > 0; --i) {
    const auto step = Undo();
    ASSERT_TRUE(step) << edits[i - 1].What;
    EXPECT_EQ(step->Label, edits[i - 1].Label);
    EXPECT_EQ(Project().Weapons.Items, states[i - 1].Weapons.Items) << edits[i - 1].What;
    EXPECT_EQ(Project().Warheads, states[i - 1].Warheads) << edits[i - 1].What;
  }
  // Once every edit is undone, no older step exists, and Redo then replays them in their first
  // order.
  EXPECT_FALSE(Undo());
  for (std::size_t i = 1; i <= edits.size(); ++i) {
    ASSERT_TRUE(Redo()) << edits[i - 1].What;
    EXPECT_EQ(Project().Weapons.Items, states[i].Weapons.Items) << edits[i - 1].What;
    EXPECT_EQ(Project().Warheads, states[i].Warheads) << edits[i - 1].What;
  }
  EXPECT_FALSE(Redo());
}

TEST_F(EditHistoryTest, AnUndoIsAnEditThatTheCompileSeesAndTheSaveQuestionAsksAbout) {
  CopyStandardToProject(session_, ComponentKind::Weapon, "MG1");
  Mark(kWeapons, 2);
  MarkChanged(session_, Project(), 0, -1);  // saved
  // The serial from before the undo; the undo must raise both the item serial and the list serial
  // above it.
  const std::uint64_t before = Project().Stamps[kWeapons].ChangeSerial;
  const auto step = Undo();
  ASSERT_TRUE(step);
  EXPECT_EQ(step->Kind, kWeapons);
  EXPECT_GT(Project().Stamps[kWeapons].ChangeSerial, before);
  EXPECT_GT(Project().Stamps[kWeapons].ListChangeSerial, before);
  EXPECT_TRUE(HasUnsavedChanges(Project()));
  // Marking it changed did not become a step of its own.
  EXPECT_FALSE(session_.History.CanUndo(kWeaponEditor));
  EXPECT_TRUE(session_.History.CanRedo(kWeaponEditor));
}

TEST_F(EditHistoryTest, TypingIntoOneBoxIsOneStepUntilTheHistoryIsSealed) {
  CopyStandardToProject(session_, ComponentKind::Weapon, "MG1");
  CopyStandardToProject(session_, ComponentKind::Weapon, "CN1");
  Mark(kWeapons, 2);
  session_.History.Seal();
  for (int value : {1, 12, 123}) SetFirepower(1, value);  // "1", "12", "123"
  SetFirepower(2, 5);  // another item: a step of its own
  // Three steps so far: the add of MG1 and CN1, the three typings into item 1 merged into one, and
  // the change to item 2.
  EXPECT_EQ(session_.History.UndoCount(kWeapons), 3u);
  session_.History.Seal();  // the focus moved
  SetFirepower(2, 50);
  // After the seal, a change to the same item 2 opens a fourth step.
  EXPECT_EQ(session_.History.UndoCount(kWeapons), 4u);

  ASSERT_TRUE(Undo());
  EXPECT_EQ(Weapons()[2].Firepower, 5);
  ASSERT_TRUE(Undo());
  EXPECT_EQ(Weapons()[2].Firepower, 10);
  const auto typed = Undo();
  ASSERT_TRUE(typed);
  EXPECT_EQ(Weapons()[1].Firepower, 10);
  // The merged typing step names the one item it changed: First is element 1 and Count is 1.
  EXPECT_EQ(typed->First, 1);
  EXPECT_EQ(typed->Count, 1);
  // Typing right after an undo starts a new step and drops the redo steps.
  SetFirepower(1, 7);
  EXPECT_FALSE(session_.History.CanRedo(kWeaponEditor));
  // The new step started from the undone value 10, so undoing it returns there.
  ASSERT_TRUE(Undo());
  EXPECT_EQ(Weapons()[1].Firepower, 10);
}

TEST_F(EditHistoryTest, EachWindowUndoesTheLatestChangeAmongItsOwnKinds) {
  CopyStandardToProject(session_, ComponentKind::Weapon, "MG1");
  Mark(kWeapons, 2);
  SetWarheadModifier(session_, 2, 3, 150);
  session_.History.Seal();
  SetFirepower(1, 99);
  const std::vector<int> warheadsEditor{kWarheads};
  const auto chart = Undo(warheadsEditor);  // the older warheads change, not the weapon's
  ASSERT_TRUE(chart);
  EXPECT_EQ(chart->Kind, kWarheads);
  EXPECT_EQ(Project().Warheads.Rows[2].Modifiers[3], 100);
  EXPECT_EQ(Weapons()[1].Firepower, 99);
  // The warheads window has no step left, even though the weapon step still waits for the weapons
  // window.
  EXPECT_FALSE(Undo(warheadsEditor));
  const auto weapon = Undo();  // the weapons editor: its weapon change is the latest
  ASSERT_TRUE(weapon);
  EXPECT_EQ(weapon->Kind, kWeapons);
  EXPECT_EQ(Weapons()[1].Firepower, 10);
}

TEST_F(EditHistoryTest, KeepsTheLatestStepsOfEveryKindAndNoMore) {
  CopyStandardToProject(session_, ComponentKind::Weapon, "MG1");
  Mark(kWeapons, 2);
  for (int n = 1; n <= 300; ++n) {
    session_.History.Seal();
    SetFirepower(1, n);
  }
  // The 300 sealed edits plus the add give more steps than the depth, so the oldest ones must have
  // been dropped.
  ASSERT_GE(kUndoDepth, 100u);
  EXPECT_EQ(session_.History.UndoCount(kWeapons), kUndoDepth);
  for (std::size_t i = 0; i < kUndoDepth; ++i) ASSERT_TRUE(Undo());
  // Undoing every kept step stops at the start of the oldest kept edit: with a depth of 100, 300 -
  // 100 = 200.
  EXPECT_EQ(Weapons()[1].Firepower, 300 - static_cast<int>(kUndoDepth));
  EXPECT_FALSE(Undo());
}

TEST_F(EditHistoryTest, ChangesMadeBehindItsBackStartTheHistoryAfreshForThatKindOnly) {
  CopyStandardToProject(session_, ComponentKind::Weapon, "MG1");
  Mark(kWeapons, 2);
  SetWarheadModifier(session_, 2, 3, 150);
  // Filled directly (as an import does before it marks anything): the weapons' steps cannot
  // be trusted any more, the chart's can.
  Weapons().push_back(Weapon("X1", "Direct"));
  // After Rebase the weapons' steps are gone while the chart's steps remain, because only the
  // weapons were changed outside the history.
  session_.History.Rebase(Project());
  EXPECT_FALSE(session_.History.CanUndo(std::vector<int>{kWeapons}));
  EXPECT_TRUE(session_.History.CanUndo(std::vector<int>{kWarheads}));
  SetFirepower(2, 33);
  // The undo removes only the firepower step recorded after the rebase, so it goes back to 10 and
  // the directly added X1 stays.
  ASSERT_TRUE(Undo());
  EXPECT_EQ(Weapons().size(), 3u);  // the direct change stays
  EXPECT_EQ(Weapons()[2].Firepower, 10);

  // A new project forgets everything.
  ResetDataSet(session_, Project());
  EXPECT_FALSE(session_.History.CanUndo(kWeaponEditor));
  EXPECT_FALSE(session_.History.CanRedo(kWeaponEditor));
}

TEST_F(EditHistoryTest, KindsShareTheHistoryOfTheirStorage) {
  EXPECT_EQ(StorageKind(kWeapons), kWeapons);
  EXPECT_EQ(StorageKind(kWarheads), kWarheads);
  EXPECT_EQ(StorageKind(0), 0);   // the project settings are not undone here
  // Kind 17 has no storage of its own and maps to 0, the same as the project settings.
  EXPECT_EQ(StorageKind(17), 0);
  // Changes to kinds without storage are not recorded.
  MarkChanged(session_, Project(), 0, 1);
  // Nothing was recorded for kind 0, and no weapon step exists yet, so neither kind in the list
  // can undo.
  EXPECT_FALSE(session_.History.CanUndo(std::vector<int>{0, kWeapons}));
}

}  // namespace
}  // namespace tb::test
