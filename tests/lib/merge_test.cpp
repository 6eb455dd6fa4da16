/*
 * Tests how weapon records from the standard and the project are merged into the compile set.
 * SetUp resets both sets and gives the standard four weapons in descending ID order after the null
 * weapon. SetProject puts an empty slot 0 in front of the project's weapons and marks kind 6
 * changed. Without that mark a merge would see no new sources. PrepareCompileSet merges every
 * kind, while MergeKind merges one kind and reports through its flag whether it rebuilt.
 */
#include "compiler/merge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session.h"
#include "data/data_set.h"
#include "program_folder_fixture.h"

namespace tb::test {
namespace {

WeaponData Weapon(std::string id, std::string name = "stock", bool ignore = false) {
  WeaponData weapon;
  weapon.ID = std::move(id);
  weapon.Name = std::move(name);
  weapon.Ignore = ignore;
  return weapon;
}

std::vector<std::string> Ids(const DataSet& set) {
  std::vector<std::string> ids;
  for (const WeaponData& weapon : set.Weapons.Items) ids.push_back(weapon.ID);
  return ids;
}

class MergeTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ResetDataSet(session_, session_.StandardSet);
    ResetDataSet(session_, session_.ProjectSet);
    // Stock weapons in the game's own (descending) order.
    session_.StandardSet.Weapons.Items = {Weapon("ZNULLWEAPON"), Weapon("M"), Weapon("C"),
                                          Weapon("A")};
  }

  void SetProject(std::vector<WeaponData> weapons) {
    weapons.insert(weapons.begin(), WeaponData{});
    session_.ProjectSet.Weapons.Items = std::move(weapons);
    // Kind 6 is the one the later tests treat as the weapons kind. Any other kind, such as 8, does
    // not trigger a weapon merge.
    MarkChanged(session_, session_.ProjectSet, 6, 2);
  }

  bool Merge() {
    bool merged = false;
    // Zero means the merge succeeded. The flag tells whether the weapon array was actually rebuilt
    // or left as it was.
    EXPECT_EQ(MergeKind(session_, session_.CompileSet, ComponentKind::Weapon, &merged), 0);
    return merged;
  }
};

// A project ID that matches a stock ID replaces that stock record in place, or removes it when
// ignored. A new ID goes before the first stock ID lower than it by byte compare. For example, D
// goes in front of C, and "b" is above every capital letter, so it lands right after the null
// weapon. When no ID is lower, as with "1st", the weapon is appended. Slot 0 always stays the null
// weapon.
TEST_F(MergeTest, ProjectWeaponsOverrideRemoveOrJoinTheStockInPlace) {
  struct Case {
    const char* what;
    std::vector<WeaponData> project;
    std::vector<std::string> ids;
  };
  const std::vector<Case> cases = {
      {"override keeps the place", {Weapon("C", "mine")}, {"ZNULLWEAPON", "M", "C", "A"}},
      {"ignored stock ID is removed", {Weapon("C", "x", true)}, {"ZNULLWEAPON", "M", "A"}},
      {"ignored new ID adds nothing", {Weapon("Q", "x", true)}, {"ZNULLWEAPON", "M", "C", "A"}},
      {"new ID before the first lower ID", {Weapon("D")}, {"ZNULLWEAPON", "M", "D", "C", "A"}},
      {"each insert sees the earlier ones",
       {Weapon("D"), Weapon("E")},
       {"ZNULLWEAPON", "M", "E", "D", "C", "A"}},
      {"bytes compare, lower case after upper", {Weapon("b")}, {"ZNULLWEAPON", "b", "M", "C", "A"}},
      {"appended when nothing is lower", {Weapon("1st")}, {"ZNULLWEAPON", "M", "C", "A", "1st"}},
      {"never in front of the null weapon", {Weapon("zz")}, {"ZNULLWEAPON", "zz", "M", "C", "A"}},
      {"the null weapon itself is replaced",
       {Weapon("ZNULLWEAPON", "mine")},
       {"ZNULLWEAPON", "M", "C", "A"}},
      {"an ignored null weapon still replaces it",
       {Weapon("ZNULLWEAPON", "x", true)},
       {"ZNULLWEAPON", "M", "C", "A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetProject(c.project);
    ASSERT_EQ(PrepareCompileSet(session_), 0);
    EXPECT_EQ(Ids(session_.CompileSet), c.ids);
  }
  // The overriding record is the project's, not a mix.
  SetProject({Weapon("ZNULLWEAPON", "mine")});
  ASSERT_EQ(PrepareCompileSet(session_), 0);
  EXPECT_EQ(session_.CompileSet.Weapons.Items[0].Name, "mine");
  // The standard and the project are left as they were.
  EXPECT_EQ(Ids(session_.StandardSet), (std::vector<std::string>{"ZNULLWEAPON", "M", "C", "A"}));
  EXPECT_EQ(session_.ProjectSet.Weapons.Items.size(), 2u);
}

// A weapon merge runs again only when its inputs change. Its inputs are a weapon mark, a kind 0
// mark, a new LoadStamp, an emptied compile array, or ForgetMerge. Each target set keeps its own
// record of what it was built from, so merging into ToolSet does not make the compile set rebuild
// again.
TEST_F(MergeTest, AKindIsMergedAgainOnlyWhenItsSourcesMoved) {
  SetProject({Weapon("D")});
  EXPECT_TRUE(Merge());
  EXPECT_FALSE(Merge()) << "nothing changed";

  MarkChanged(session_, session_.ProjectSet, 8, 1);  // another kind
  EXPECT_FALSE(Merge());

  session_.ProjectSet.Weapons.Items[1].Name = "renamed";
  MarkChanged(session_, session_.ProjectSet, 6, 1);
  EXPECT_TRUE(Merge());
  EXPECT_EQ(session_.CompileSet.Weapons.Items[2].Name, "renamed");

  session_.StandardInfo.LoadStamp += 5;  // another standard was loaded
  EXPECT_TRUE(Merge());

  MarkChanged(session_, session_.ProjectSet, 0, -1);  // a save or a load
  EXPECT_TRUE(Merge());

  session_.CompileSet.Weapons.Clear();  // the merged array was emptied behind our back
  EXPECT_TRUE(Merge());
  EXPECT_EQ(Ids(session_.CompileSet),
            (std::vector<std::string>{"ZNULLWEAPON", "M", "D", "C", "A"}));

  ForgetMerge(session_.CompileSet, ComponentKind::Weapon);
  EXPECT_TRUE(Merge());

  // The tool set keeps its own record of what it was built from.
  bool merged = false;
  EXPECT_EQ(MergeKind(session_, session_.ToolSet, ComponentKind::Weapon, &merged), 0);
  EXPECT_TRUE(merged);
  EXPECT_FALSE(Merge());
}

// Only derived sets can be merge targets. Asking to merge into the standard or the project set
// returns nonzero and leaves their records untouched.
TEST_F(MergeTest, MergingIntoTheStandardOrTheProjectIsRefused) {
  EXPECT_NE(MergeKind(session_, session_.StandardSet, ComponentKind::Weapon), 0);
  EXPECT_NE(MergeKind(session_, session_.ProjectSet, ComponentKind::Weapon), 0);
  EXPECT_EQ(session_.StandardSet.Weapons.Items.size(), 4u);
}

TEST_F(MergeTest, PrepareShowsItsProgressAndRemembersTheProjectState) {
  SetProject({Weapon("D")});
  std::vector<std::string> captions;
  ASSERT_EQ(PrepareCompileSet(session_,
                              [&](std::string_view caption) { captions.emplace_back(caption); }),
            0);
  // One caption before each kind's merge, by its place among the twelve: weapons 1,
  // commanders 2, sensors 3, repairs 4, chassis 5, propulsion 6, templates 7, structures 8,
  // features 9, topics 10, messages 11, functions 12.
  EXPECT_EQ(captions,
            (std::vector<std::string>{
                "Compiling data... (0%)", "Compiling data... (8%)", "Compiling data... (17%)",
                "Compiling data... (25%)", "Compiling data... (33%)", "Compiling data... (42%)",
                "Compiling data... (50%)", "Compiling data... (58%)", "Compiling data... (67%)",
                "Compiling data... (75%)", "Compiling data... (83%)", "Compiling data... (92%)"}));
  // After a full prepare the compile set matches the project, until the next change mark.
  EXPECT_FALSE(CompileSetIsStale(session_));

  MarkChanged(session_, session_.ProjectSet, 6, 1);
  EXPECT_TRUE(CompileSetIsStale(session_));
  ASSERT_EQ(PrepareCompileSet(session_), 0);
  EXPECT_FALSE(CompileSetIsStale(session_));
}

// Rule Order values must rise strictly and stay within kMergeSteps. A kind from 1 up has a rule
// exactly when VisitKindRecords finds a record array for it.
TEST_F(MergeTest, EveryKindWithAnArrayHasARuleInMergeOrder) {
  int previous = 0;
  for (const MergeRule& rule : MergeRules()) {
    EXPECT_GT(rule.Order, previous);
    EXPECT_LE(rule.Order, kMergeSteps);
    previous = rule.Order;
  }
  for (int kind = 1; kind < kKindCount; ++kind) {
    const bool hasArray =
        VisitKindRecords(session_.CompileSet, static_cast<ComponentKind>(kind), [](const auto&) {});
    EXPECT_EQ(hasArray, FindMergeRule(static_cast<ComponentKind>(kind)) != nullptr)
        << "kind " << kind;
  }
}

}  // namespace
}  // namespace tb::test
