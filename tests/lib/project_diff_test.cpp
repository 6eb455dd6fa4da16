/*
 * Checks CompareWithStock and CompareProjects, which turn two data sets into difference items that
 * DifferenceLines renders as text. The fixture builds a small stock with a placeholder weapon at
 * element 0, three guns, four target types and one named warhead row, then resets the project set.
 * The tests compare the rendered lines: grouped by kind, with project settings first when two
 * projects are compared, and sorted by ID within a kind. Items also carry a Kind and an Element
 * index, which a caller can use to open the changed record in its editor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session.h"
#include "data/data_set.h"
#include "data/project_diff.h"
#include "program_folder_fixture.h"
#include "vehicles/terrain_table.h"

namespace tb::test {
namespace {

class ProjectDiffTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // Element 0 is a placeholder, so the stock guns sit at 1, 2 and 3, the indexes Take receives.
    session_.StandardSet.Weapons.Items = {Weapon("ZNULLWEAPON", "*NULL*"),
                                          Weapon("MG1", "Machinegun"), Weapon("CN1", "Cannon"),
                                          Weapon("RK1", "Rocket")};
    // The order of target types gives the warhead modifier columns their labels: Modifiers[1]
    // prints as WHLS in the first test.
    for (const char* id : {"LEGS", "WHLS", "HF-TX", "TRAX"}) {
      session_.Master.TargetTypes.push_back({id, id, true});
    }
    // Row 4 gets a name and all modifiers at 100, so its lines have a label and a known old value.
    // The project is reset afterwards, and a reset project lists no differences.
    session_.StandardSet.Warheads.Rows[4].ID = "B.BST";
    session_.StandardSet.Warheads.Rows[4].Name = "BUNKER BUSTER";
    session_.StandardSet.Warheads.Rows[4].Modifiers.fill(100);
    ResetDataSet(session_, session_.ProjectSet);
  }
  static WeaponData Weapon(std::string id, std::string name) {
    WeaponData weapon;
    weapon.ID = std::move(id);
    weapon.Name = std::move(name);
    weapon.Firepower = 10;
    weapon.TurretGFX = "gun.kvm";
    return weapon;
  }
  // A copy of a stock weapon as Add makes it.
  WeaponData& Take(DataSet& set, int stock) {
    set.Weapons.Items.push_back(session_.StandardSet.Weapons.Items[static_cast<std::size_t>(stock)]);
    // DefaultIndex ties the copy to its stock element, and that element is what CompareWithStock
    // compares it with. Records pushed without it, such as ZZ9 and AA1, are listed as new.
    set.Weapons.Items.back().DefaultIndex = static_cast<std::int16_t>(stock);
    // The unchanged CN1 copy in the first test carries this hint and still lists nothing, so the
    // hint is not compared.
    set.Weapons.Items.back().IndexHint = 7;
    // The reference lasts only until the next push_back into the same array, so callers finish
    // editing it before they take another copy.
    return set.Weapons.Items.back();
  }
};

TEST_F(ProjectDiffTest, AProjectAgainstStockListsChangedFieldsNewAndLeftOutItemsByKindAndId) {
  DataSet& project = session_.ProjectSet;
  WeaponData& rocket = Take(project, 3);
  rocket.Firepower = 24;
  rocket.TurretGFX = "big gun.kvm";
  Take(project, 2);  // an unchanged copy: not listed
  Take(project, 1).Ignore = true;
  project.Weapons.Items.push_back(Weapon("ZZ9", "Zapper"));
  project.Weapons.Items.push_back(Weapon("AA1", "Draft"));
  // Ignore prints as "left out of the archive"; on a new record it follows "new".
  project.Weapons.Items.back().Ignore = true;
  // Only the modifier change of the enabled row 4 is listed. Row 2's change is dropped because
  // that row stays disabled.
  project.Warheads.Rows[4].Enabled = true;
  project.Warheads.Rows[4].Modifiers[1] = 80;
  project.Warheads.Rows[2].Modifiers[0] = 5;  // a disabled row holds no change

  // Weapons sort by ID (AA1, MG1, RK1, ZZ9) and come before warheads. Each changed field gets its
  // own line.
  EXPECT_EQ(DifferenceLines(CompareWithStock(session_, project)),
            (std::vector<std::string>{
                "weapons AA1 (Draft): new, left out of the archive",
                "weapons MG1 (Machinegun): left out of the archive",
                "weapons RK1 (Rocket): Firepower 10 -> 24",
                "weapons RK1 (Rocket): TurretGFX \"gun.kvm\" -> \"big gun.kvm\"",
                "weapons ZZ9 (Zapper): new",
                "warheads B.BST (BUNKER BUSTER): WHLS 100 -> 80",
            }));
  const auto items = CompareWithStock(session_, project);
  // Item 2 is the first RK1 line. Element 1 is the rocket's index in the project array, because
  // Take put it right after the placeholder.
  EXPECT_EQ(items[2].Element, 1);  // the rocket, to open it in its editor
  EXPECT_EQ(items[2].Kind, ComponentKind::Weapon);
  // For a warhead line, Element is the row number, here 4.
  EXPECT_EQ(items.back().Element, 4);

  ResetDataSet(session_, project);
  EXPECT_TRUE(CompareWithStock(session_, project).empty());
}

TEST_F(ProjectDiffTest, TwoProjectsCompareSettingsThenItemsWithRemovedOnes) {
  // Both sets start as copies of the reset project, so only the edits below differ. The expected
  // Priority 500 is what the reset leaves.
  DataSet before = session_.ProjectSet;
  DataSet after = session_.ProjectSet;
  Take(before, 1);
  Take(before, 2).Firepower = 30;
  Take(after, 2).Firepower = 31;
  after.Weapons.Items.push_back(Weapon("NEW", "Fresh"));
  after.Priority = 510;
  after.ModelLinks = {"DemoGun.kvm"};
  after.Warheads.Rows[4].Enabled = true;

  // Lines labelled "project" come before the items. An item found only in before is "removed".
  // Between two projects, a newly enabled warhead row shows an Enabled line.
  EXPECT_EQ(DifferenceLines(CompareProjects(session_, before, after)),
            (std::vector<std::string>{
                "project: Priority 500 -> 510",
                "project: ModelLinks \"\" -> \"DemoGun.kvm\"",
                "weapons CN1 (Cannon): Firepower 30 -> 31",
                "weapons MG1 (Machinegun): removed",
                "weapons NEW (Fresh): new",
                "warheads B.BST (BUNKER BUSTER): Enabled false -> true",
            }));
  EXPECT_TRUE(CompareProjects(session_, after, after).empty());
}

// Commanders, and the systems of the two shared arrays, each under its own kind: sensors
// before ECM systems, construction before repair systems, whatever their order in the array.
TEST_F(ProjectDiffTest, TurretSystemsAreListedUnderTheirOwnKinds) {
  // The requires check sets Kind only on record types that have that member, so one lambda builds
  // every record used here.
  auto named = [](auto record, std::string id, std::int16_t kind = 0) {
    record.ID = std::move(id);
    record.Name = record.ID + " system";
    if constexpr (requires { record.Kind; }) record.Kind = kind;
    return record;
  };
  DataSet before = session_.ProjectSet;
  before.Commanders.Items.push_back(named(CommanderData{}, "Brain1"));
  // Jam1 is pushed before Eye1, and Fix1 before Dig1, so the expected order shows that lines are
  // grouped by sub-kind and not by array position.
  before.Sensors.Items.push_back(named(SensorData{}, "Jam1", kEcmKind));
  before.Sensors.Items.push_back(named(SensorData{}, "Eye1", kSensorKind));
  before.Maintenance.Items.push_back(named(RepairData{}, "Fix1", kRepairKind));
  before.Maintenance.Items.push_back(named(RepairData{}, "Dig1", kConstructKind));
  DataSet after = before;
  for (auto* level : {&after.Commanders.Items[1].TechLevel, &after.Sensors.Items[1].TechLevel,
                      &after.Sensors.Items[2].TechLevel, &after.Maintenance.Items[1].TechLevel,
                      &after.Maintenance.Items[2].TechLevel}) {
    *level = 2;
  }
  after.Sensors.Items.push_back(named(SensorData{}, "Jam2", kEcmKind));
  // Element 2 of Maintenance is Dig1, which is listed as a removed construction system.
  after.Maintenance.Items.erase(after.Maintenance.Items.begin() + 2);

  EXPECT_EQ(DifferenceLines(CompareProjects(session_, before, after)),
            (std::vector<std::string>{
                "commanders Brain1 (Brain1 system): TechLevel 0 -> 2",
                "sensors Eye1 (Eye1 system): TechLevel 0 -> 2",
                "ECM Jam1 (Jam1 system): TechLevel 0 -> 2",
                "ECM Jam2 (Jam2 system): new",
                "construction Dig1 (Dig1 system): removed",
                "repair Fix1 (Fix1 system): TechLevel 0 -> 2",
            }));
  const auto items = CompareProjects(session_, before, after);
  EXPECT_EQ(items[2].Kind, ComponentKind::Ecm);
  // Element is the index in the shared Sensors array, so Jam1 is 1 even though it is listed under
  // ECM.
  EXPECT_EQ(items[2].Element, 1);  // to open it in its editor
  EXPECT_EQ(items[4].Kind, ComponentKind::Construct);
}

TEST_F(ProjectDiffTest, ListsInsideRecordsAndTheTerrainTableAreComparedEntryByEntry) {
  DataSet before = session_.ProjectSet;
  PropulsionData wheels;
  wheels.ID = "Wheels";
  wheels.Name = "Wheels";
  wheels.GfxList = {{"Body1", 3, "L1.kvm", "R1.kvm"}};
  before.Propulsion.Items.push_back(wheels);
  FunctionData function;
  function.ID = "Upgrade";
  function.Params = {"1", "10"};
  before.Functions.Items.push_back(function);
  ChassisData body;
  body.ID = "Body1";
  body.Name = "Viper";
  before.Chassis.Items.push_back(body);

  DataSet after = before;
  // Lines number entries and cells from 1: GfxList[0] prints as GfxList[1], Params[1] as Params[2]
  // and Armor[1] as Armor[2].
  after.Propulsion.Items[1].GfxList[0].LeftGFX = "L2.kvm";
  after.Propulsion.Items[1].GfxList[0].IndexHint = 9;  // a position cache: no change
  // An entry with no counterpart prints as (none) -> {...}, showing only BodyID, LeftGFX and
  // RightGFX.
  after.Propulsion.Items[1].GfxList.push_back({"Body2", 0, "L3.kvm", "R3.kvm"});
  after.Functions.Items[1].Params[1] = "15";
  after.Chassis.Items[1].Armor[1] = 12;
  after.Terrain.Rows[0].Enabled = true;
  after.Terrain.Rows[0].Cells[3] = 80;

  // The labels come from TerrainRowLabel and TerrainTypeLabel, so the test does not depend on
  // their text.
  const std::string terrain = std::string(TerrainRowLabel(0));
  const std::string sand = std::string(TerrainTypeLabel(3));
  // The functions line has no bracketed name because that record's Name was left unset.
  EXPECT_EQ(DifferenceLines(CompareProjects(session_, before, after)),
            (std::vector<std::string>{
                "chassis Body1 (Viper): Armor[2] 0 -> 12",
                "propulsion Wheels (Wheels): GfxList[1].LeftGFX \"L1.kvm\" -> \"L2.kvm\"",
                "propulsion Wheels (Wheels): GfxList[2] (none) -> {BodyID \"Body2\", LeftGFX "
                "\"L3.kvm\", RightGFX \"R3.kvm\"}",
                "functions Upgrade: Params[2] \"10\" -> \"15\"",
                "terrain " + terrain + ": Enabled false -> true",
                "terrain " + terrain + ": " + sand + " 0 -> 80",
            }));
}

}  // namespace
}  // namespace tb::test
