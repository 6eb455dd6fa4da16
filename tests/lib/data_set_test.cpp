/*
 * Tests the DataSet operations a session uses on its standard and project sets: resetting a set,
 * stamping changes so unsaved work can be told apart, finding records by ID with an optional hint,
 * copying records into the project and reporting kinds over their limit. Each record list keeps an
 * entry at index 0 that CountOf does not count, so a project with n records holds n + 1 items, and
 * copied records are returned by their index. The fixture's helpers write straight into the weapon
 * lists of StandardSet and ProjectSet, so each test sets up its records before calling the
 * function it checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session.h"
#include "data/data_set.h"
#include "data/kind_capacity.h"
#include "program_folder_fixture.h"

namespace tb::test {
namespace {

class DataSetTest : public ProgramFolderTest {
 protected:
  // Makes a weapon with only an ID and a name set; the other fields keep their defaults.
  WeaponData Weapon(std::string id, std::string name = "W") {
    WeaponData weapon;
    weapon.ID = std::move(id);
    weapon.Name = std::move(name);
    return weapon;
  }
  // Both return the live vectors, so assigning to them replaces a set's weapons outright.
  std::vector<WeaponData>& Stock() { return session_.StandardSet.Weapons.Items; }
  std::vector<WeaponData>& Project() { return session_.ProjectSet.Weapons.Items; }
  std::vector<std::string> ProjectIds() {
    std::vector<std::string> ids;
    for (const auto& weapon : Project()) ids.push_back(weapon.ID);
    return ids;
  }
  // A project holding `count` weapons P1, P2 ...
  void FillProject(int count) {
    // Clear leaves the entry at index 0, so after FillProject(254) the project holds 255 items and
    // the next weapon lands at index 255.
    session_.ProjectSet.Weapons.Clear();
    for (int n = 1; n <= count; ++n) Project().push_back(Weapon("P" + std::to_string(n)));
  }
};

// A record of a shared array: sensors (0) with ECM (1), construction (0) with repair (1).
struct SharedRecord {
  std::string ID;
  // Compared against the sub-kind FindRecord is given; a selector of -1 matches either value.
  int Kind = 0;
};

TEST_F(DataSetTest, ChangesWithinOneSecondStillCountAsUnsaved) {
  ResetDataSet(session_, session_.ProjectSet);
  EXPECT_FALSE(HasUnsavedChanges(session_.ProjectSet));
  MarkChanged(session_, session_.ProjectSet, 6, 1);  // the clock stands still
  EXPECT_TRUE(HasUnsavedChanges(session_.ProjectSet));
  // Marking kind 0 with -1 stamps the whole set as saved, so nothing is left unsaved.
  MarkChanged(session_, session_.ProjectSet, 0, -1);
  EXPECT_FALSE(HasUnsavedChanges(session_.ProjectSet));
}

TEST_F(DataSetTest, ResetGivesAnEmptyProjectOfTheCurrentStandard) {
  session_.Master.StandardDefinitionName = "Version111.sdb";
  session_.StandardSet.Warheads.Rows[4].Name = "BUNKER BUSTER";
  session_.StandardSet.Warheads.Rows[4].Modifiers[2] = 140;
  DataSet& set = session_.ProjectSet;
  set.FileName = "C:\\Mods\\old.kvp";
  set.ArchiveFile = "old.kva";
  set.InternalName = "Old";
  set.Priority = 7;
  set.Corequisites.push_back({"core.kva", "Core", 100});
  set.ModelLinks.push_back("GUN.KVM");
  set.FormatVersion = 264;
  set.LoadedKinds = 0x2001;
  set.Weapons.Version = 265;
  set.Weapons.Items.push_back(Weapon("GUN"));
  set.Warheads.Rows[4].Enabled = true;

  // Reset copies the standard set's warhead rows, including the edited row 4, but disables them,
  // and takes Standard from the master's definition name; the weapons shrink to the single default
  // entry at index 0 and the other fields return to the defaults checked below.
  ResetDataSet(session_, set);

  EXPECT_EQ(set.FileName, "");
  EXPECT_EQ(set.ArchiveFile, "ZareroZar.kva");
  EXPECT_EQ(set.InternalName, "MyMod");
  EXPECT_EQ(set.Priority, 500);
  EXPECT_TRUE(set.Corequisites.empty());
  EXPECT_TRUE(set.ModelLinks.empty());
  EXPECT_EQ(set.Standard, "Version111.sdb");
  EXPECT_EQ(set.FormatVersion, 0);
  EXPECT_EQ(set.LoadedKinds, 0u);
  EXPECT_EQ(set.Weapons.Version, 0);
  EXPECT_EQ(set.Weapons.Items, std::vector<WeaponData>(1));
  EXPECT_EQ(CountOf(set, ComponentKind::Weapon), 0);
  EXPECT_EQ(set.Warheads.Rows[4], session_.StandardSet.Warheads.Rows[4]);
  EXPECT_FALSE(set.Warheads.Rows[4].Enabled);
  EXPECT_FALSE(HasUnsavedChanges(set));
}

TEST_F(DataSetTest, FindByIdComparesExactlyAndUsesTheHint) {
  Stock() = {Weapon(""), Weapon("A"), Weapon("0"), Weapon("B"), Weapon("a"), Weapon("A")};
  struct Case {
    std::string id;
    std::int16_t hint;
    int found;
    std::int16_t hintAfter;
  };
  // Lookup is exact and case-sensitive, so "a" finds 4, not 1. A hint on a match is used as is:
  // "A" with hint 5 gives 5 though item 1 also holds A. A hint on a non-match (3 holds B) or out
  // of range (99) falls back to a search from the start, and the index found is written back to
  // the hint. When nothing is found the result is -1 and the hint stays as given; "0" is not found
  // even though item 2 holds it.
  const std::vector<Case> cases = {
      {"A", -1, 1, 1}, {"a", -1, 4, 4}, {"A", 5, 5, 5},  {"A", 3, 1, 1},
      {"B", 99, 3, 3}, {"C", 2, -1, 2}, {"0", 2, -1, 2}, {"", 0, -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id + " hint " + std::to_string(c.hint));
    std::int16_t hint = c.hint;
    EXPECT_EQ(FindById(session_.StandardSet, ComponentKind::Weapon, c.id, &hint), c.found);
    EXPECT_EQ(hint, c.hintAfter);
  }
  EXPECT_EQ(FindById(session_.StandardSet, ComponentKind::Weapon, "B"), 3);
  // The warheads kind gives -1 for an ID the weapons hold.
  EXPECT_EQ(FindById(session_.StandardSet, ComponentKind::Warheads, "A"), -1);
}

TEST_F(DataSetTest, SubKindSelectorKeepsSharedArraysApart) {
  const std::vector<SharedRecord> items = {
      {"ZNULLSENSOR", 0}, {"ZNULLECM", 1}, {"EYE", 1}, {"EYE", 0}, {"JAM", 1}};
  struct Case {
    std::string id;
    int subKind;
    std::int16_t hint;
    int found;
  };
  // A sub-kind of -1 accepts either record, so the first EYE at 2 wins, while 0 or 1 picks the EYE
  // of that sub-kind. A hint on the EYE of the other sub-kind is passed over: hint 2 with sub-kind
  // 0 still gives 3. JAM exists only as sub-kind 1, so sub-kind 0 finds nothing.
  const std::vector<Case> cases = {
      {"EYE", -1, -1, 2}, {"EYE", 0, -1, 3}, {"EYE", 1, -1, 2}, {"JAM", 0, -1, -1},
      {"JAM", 1, -1, 4},  {"EYE", 0, 2, 3},  {"EYE", 1, 3, 2},  {"ZNULLECM", 1, -1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id + " sub-kind " + std::to_string(c.subKind));
    std::int16_t hint = c.hint;
    EXPECT_EQ(FindRecord(items, c.id, &hint, c.subKind), c.found);
  }
}

TEST_F(DataSetTest, ChangesStampTheKindAndTheWholeSet) {
  int restarts = 0;
  // Counts calls of the project-changed hook, to show which markings fire it.
  session_.Hooks.ProjectChanged = [&] { ++restarts; };
  DataSet& set = session_.ProjectSet;
  ResetDataSet(session_, set);
  // Kept to show that marking kind 6 with 1 leaves its list serial, and all of kind 11's stamps,
  // as the reset set them.
  const auto reset = set.Stamps;

  clock_.Seconds = 4000;
  // With 1, only ChangedAt of the kind and of the whole-set entry at 0 take the clock's 4000;
  // ListChangedAt keeps the value the reset gave it.
  MarkChanged(session_, set, 6, 1);
  EXPECT_EQ(set.Stamps[6].ChangedAt, 4000);
  EXPECT_EQ(set.Stamps[0].ChangedAt, 4000);
  EXPECT_EQ(set.Stamps[6].ListChangedAt, 3600);
  EXPECT_EQ(set.Stamps[6].ListChangeSerial, reset[6].ListChangeSerial);
  EXPECT_EQ(set.Stamps[11], reset[11]);
  EXPECT_EQ(restarts, 1);

  clock_.Seconds = 4001;
  // With 2 the list stamps move too: kind 11 and entry 0 get ListChangedAt 4001, while kind 6
  // keeps its ChangedAt of 4000.
  MarkChanged(session_, set, 11, 2);
  EXPECT_EQ(set.Stamps[11].ChangedAt, 4001);
  EXPECT_EQ(set.Stamps[11].ListChangedAt, 4001);
  EXPECT_EQ(set.Stamps[0].ListChangedAt, 4001);
  EXPECT_EQ(set.Stamps[6].ChangedAt, 4000);
  EXPECT_EQ(restarts, 2);

  // A list change within the same second is still a change.
  const auto serial = set.Stamps[11].ListChangeSerial;
  MarkChanged(session_, set, 11, 2);
  // The serial rises even when the clock has not moved, which is how a second list change in the
  // same second is told apart.
  EXPECT_GT(set.Stamps[11].ListChangeSerial, serial);

  const auto before = set.Stamps;
  MarkChanged(session_, set, 6, -1);  // only the whole set is ever saved
  MarkChanged(session_, set, 6, 3);
  MarkChanged(session_, set, 17, 1);
  // These three calls change no stamp and fire no hook, as the count staying at 3 shows.
  EXPECT_EQ(set.Stamps, before);
  EXPECT_EQ(restarts, 3);

  clock_.Seconds = 4002;
  // Kind 0 with -1 stamps BaseStamp and every entry with the clock's 4002, which leaves nothing
  // unsaved and does not fire the hook.
  MarkChanged(session_, set, 0, -1);
  EXPECT_EQ(set.BaseStamp, 4002);
  for (const auto& stamp : set.Stamps) {
    EXPECT_EQ(stamp.ChangedAt, 4002);
    EXPECT_EQ(stamp.ListChangedAt, 4002);
  }
  EXPECT_FALSE(HasUnsavedChanges(set));
  EXPECT_EQ(restarts, 3);
}

TEST_F(DataSetTest, StockWeaponIsCopiedIntoTheProject) {
  Stock() = {Weapon("ZNULLWEAPON"), Weapon("GUN1", "Gun one"), Weapon("GUN2", "Gun two")};
  ResetDataSet(session_, session_.ProjectSet);

  // The copy is appended after the entry at index 0, and DefaultIndex keeps the stock index it
  // came from, 2.
  EXPECT_EQ(CopyStandardToProject(session_, ComponentKind::Weapon, "GUN2"), 1);
  EXPECT_EQ(Project()[1].Name, "Gun two");
  EXPECT_EQ(Project()[1].DefaultIndex, 2);

  Project()[1].Name = "Changed";
  // Copying an ID the project already holds refreshes that entry in place, undoing the local
  // rename, instead of adding a second GUN2.
  EXPECT_EQ(CopyStandardToProject(session_, ComponentKind::Weapon, "GUN2"), 1);
  EXPECT_EQ(Project()[1].Name, "Gun two");
  // An ID missing from the stock gives -1 and leaves the project as it was.
  EXPECT_EQ(CopyStandardToProject(session_, ComponentKind::Weapon, "GUN3"), -1);
  EXPECT_EQ(ProjectIds(), (std::vector<std::string>{"", "GUN2"}));
}

TEST_F(DataSetTest, FullProjectTakesNoFurtherStockWeapon) {
  Stock() = {Weapon("ZNULLWEAPON"), Weapon("GUN1", "Gun one")};
  FillProject(254);
  // 254 weapons plus the entry at 0: the copy becomes index 255, the 255th counted weapon.
  EXPECT_EQ(CopyStandardToProject(session_, ComponentKind::Weapon, "GUN1"), 255);

  FillProject(255);
  const auto before = Project();
  // At 255 counted weapons no append is possible, and the project is left exactly as before.
  EXPECT_EQ(CopyStandardToProject(session_, ComponentKind::Weapon, "GUN1"), -1);
  EXPECT_EQ(Project(), before);

  // Refreshing a weapon the project already holds is no append.
  Project()[200] = Weapon("GUN1", "Old copy");
  EXPECT_EQ(CopyStandardToProject(session_, ComponentKind::Weapon, "GUN1"), 200);
  EXPECT_EQ(Project()[200].Name, "Gun one");
}

// Features have the limit of the other kinds: a full project takes no further stock feature,
// and a project over it is named (what pack and the verification refuse).
TEST_F(DataSetTest, AProjectHoldsAtMost255Features) {
  FeatureData stock;
  stock.ID = "Tree1";
  session_.StandardSet.Features.Items = {{}, stock};
  auto& features = session_.ProjectSet.Features;
  features.Clear();
  for (int n = 1; n <= 255; ++n) {
    FeatureData feature;
    feature.ID = "F" + std::to_string(n);
    features.Items.push_back(feature);
  }
  // With 255 features already held, the stock Tree1 is refused with -1.
  EXPECT_EQ(CopyStandardToProject(session_, ComponentKind::Feature, "Tree1"), -1);
  EXPECT_TRUE(KindsOverCapacity(session_.ProjectSet).empty());
  // Pushed directly, past the check CopyStandardToProject makes, so KindsOverCapacity can report
  // the kind at 256 against its capacity of 255.
  features.Items.push_back(stock);
  const auto over = KindsOverCapacity(session_.ProjectSet);
  ASSERT_EQ(over.size(), 1u);
  EXPECT_EQ(over[0].Kind, ComponentKind::Feature);
  EXPECT_EQ(over[0].Count, 256);
  EXPECT_EQ(over[0].Capacity, 255);
}

TEST_F(DataSetTest, CopyFromAnotherSetNumbersIdsThatAreTaken) {
  DataSet other;
  other.Weapons.Items = {Weapon(""), Weapon("GUN", "Gun"), Weapon("NEW", "New gun")};
  ResetDataSet(session_, session_.ProjectSet);
  Project().push_back(Weapon("GUN", "Mine"));
  Project().push_back(Weapon("GUN-2", "Mine too"));

  // GUN and GUN-2 are taken, so the copy gets the next free suffix, GUN-3, and its name takes the
  // same number in brackets; the next copy gets GUN-4.
  EXPECT_EQ(CopyToProject(session_, other, ComponentKind::Weapon, "GUN", false), 3);
  EXPECT_EQ(Project()[3].ID, "GUN-3");
  EXPECT_EQ(Project()[3].Name, "Gun (3)");
  EXPECT_EQ(CopyToProject(session_, other, ComponentKind::Weapon, "GUN", false), 4);
  EXPECT_EQ(Project()[4].ID, "GUN-4");
  // NEW is free, so its ID and name are kept unchanged.
  EXPECT_EQ(CopyToProject(session_, other, ComponentKind::Weapon, "NEW", false), 5);
  EXPECT_EQ(Project()[5].Name, "New gun");
  // With the last argument true, a record with the same ID is replaced in place instead of
  // numbered; a missing source ID gives -1.
  EXPECT_EQ(CopyToProject(session_, other, ComponentKind::Weapon, "GUN", true), 1);
  EXPECT_EQ(Project()[1].Name, "Gun");
  EXPECT_EQ(CopyToProject(session_, other, ComponentKind::Weapon, "NONE", true), -1);
  EXPECT_EQ(ProjectIds(), (std::vector<std::string>{"", "GUN", "GUN-2", "GUN-3", "GUN-4", "NEW"}));

  // A project holds at most 255 weapons, imported ones included; a replacement still works.
  FillProject(255);
  // At capacity, a replacement whose ID the project lacks would need an append and is refused;
  // once item 1 carries the ID NEW, the same call replaces it.
  EXPECT_EQ(CopyToProject(session_, other, ComponentKind::Weapon, "NEW", true), -1);
  EXPECT_EQ(CountOf(session_.ProjectSet, ComponentKind::Weapon), 255);
  Project()[1].ID = "NEW";
  EXPECT_EQ(CopyToProject(session_, other, ComponentKind::Weapon, "NEW", true), 1);
  EXPECT_EQ(Project()[1].Name, "New gun");
}

TEST_F(DataSetTest, GetRecordPrefersTheFirstSet) {
  Stock() = {Weapon("ZNULLWEAPON"), Weapon("GUN", "Stock gun"), Weapon("STOCK", "Stock only")};
  ResetDataSet(session_, session_.ProjectSet);
  Project().push_back(Weapon("GUN", "Project gun"));
  // Searches the first set given, then the second; with no match in either, a default-built record
  // comes back.
  auto get = [&](std::string_view id) {
    return GetRecord<WeaponData>(session_.ProjectSet, session_.StandardSet, ComponentKind::Weapon,
                                 id)
        .Name;
  };
  EXPECT_EQ(get("GUN"), "Project gun");
  EXPECT_EQ(get("STOCK"), "Stock only");
  EXPECT_EQ(get("NONE"), "");
  EXPECT_EQ(get(""), "");
}

TEST_F(DataSetTest, CombinedListsNameTheSourceOfEachRecord) {
  // Project records are prefixed (KVP), and stock records with the standard's ID in brackets, here
  // 1.11.
  session_.StandardInfo.StandardID = "1.11";
  EXPECT_EQ(ProjectDisplayName("Twin Cannon"), "(KVP) Twin Cannon");
  EXPECT_EQ(StockDisplayName(session_, "Twin Cannon"), "(1.11) Twin Cannon");
}

}  // namespace
}  // namespace tb::test
