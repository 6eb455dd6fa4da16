// The pickers of turret systems (which systems of each kind, project first, weapons sorted)
// and the small conversions of kind words and turret IDs.

#include "turrets/turret_pickers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_set.h"
#include "program_folder_fixture.h"

namespace tb::test {
namespace {

// Stock picker texts carry the "(1.11)" prefix from StandardID and project texts carry "(KVP)";
// icons are read from the master icon entries set here.
class TurretPickersTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ResetDataSet(session_, session_.StandardSet);
    ResetDataSet(session_, session_.ProjectSet);
    session_.StandardInfo.StandardID = "1.11";
    // The entries have to exist up to the highest index a picker reads; entries 8 and 9 are filled
    // in later by the chassis test.
    session_.Master.Icons.Entries.resize(17);
    session_.Master.Icons.Entries[1] = {61, 5, 0};
    session_.Master.Icons.Entries[2] = {67, 1, 0};
    session_.Master.Icons.Entries[6] = {103, 16, 0};
  }

  static std::vector<std::string> Texts(const std::vector<TurretPickerItem>& items) {
    std::vector<std::string> texts;
    for (const auto& item : items) texts.push_back(item.Text);
    return texts;
  }
  static std::vector<std::string> Keys(const std::vector<TurretPickerItem>& items) {
    std::vector<std::string> keys;
    for (const auto& item : items) keys.push_back(item.Key);
    return keys;
  }
  static WeaponData Weapon(const std::string& id, const std::string& name) {
    WeaponData w;
    w.ID = id;
    w.Name = name;
    return w;
  }
  // Builds an entry of the shared sensors array: Kind 0 is a sensor and 1 is an ECM, and Type 0 is
  // an internal system that turret pickers leave out.
  static SensorData System(const std::string& id, int kind, int type) {
    SensorData s;
    s.ID = id;
    s.Name = id + " name";
    s.Kind = static_cast<std::int16_t>(kind);
    s.Type = static_cast<std::int16_t>(type);
    return s;
  }
};

// Project weapons first, each group sorted by its text; a project weapon that overrides a
// stock one appears once, as the project's.
TEST_F(TurretPickersTest, WeaponPickerSortsEachGroup) {
  // The null weapon becomes the first row, "- None -", whatever its name; each group is then
  // sorted by text, project weapons before stock ones.
  session_.StandardSet.Weapons.Items = {Weapon("ZNULLWEAPON", "Null"), Weapon("S2", "beta"),
                                        Weapon("S1", "Alpha"), Weapon("P2", "Stock name")};
  session_.ProjectSet.Weapons.Items.push_back(Weapon("P1", "Zeta"));
  session_.ProjectSet.Weapons.Items.push_back(Weapon("P2", "Alpha"));
  // The ignored project weapon is still listed, only with a different icon.
  session_.ProjectSet.Weapons.Items.back().Ignore = true;
  const auto items = LoadRefTurrets(session_, "Weapon");
  EXPECT_EQ(Texts(items), (std::vector<std::string>{"- None -", "(KVP) Alpha", "(KVP) Zeta",
                                                    "(1.11) Alpha", "(1.11) beta"}));
  // The stock P2 is hidden because the project carries the same ID.
  EXPECT_EQ(Keys(items), (std::vector<std::string>{"ZNULLWEAPON", "P2", "P1", "S1", "S2"}));
  EXPECT_EQ(items[1].Icon, 79) << "an ignored project weapon";
  // 103 is the first number of icon entry 6.
  EXPECT_EQ(items[2].Icon, 103);
  EXPECT_TRUE(items[1].Project);
  EXPECT_FALSE(items[3].Project);
}

TEST_F(TurretPickersTest, SharedArraysListTheirTurretsOfTheKind) {
  session_.StandardSet.Sensors.Items = {System("ZNULLSENSOR", 0, 0), System("ZNULLECM", 1, 0),
                                        System("Radar", 0, 1),       System("Inside", 0, 0),
                                        System("Jam", 1, 1),         System("InsideEcm", 1, 0),
                                        System("Wide", 0, 5)};
  // The project's Wide overrides the stock Wide; the project's Radar is an ECM, so it replaces
  // only the ECM of that ID and leaves the stock Radar sensor listed.
  session_.ProjectSet.Sensors.Items.push_back(System("Wide", 0, 5));
  session_.ProjectSet.Sensors.Items.push_back(System("Radar", 1, 1));  // an ECM of that ID
  // "1" selects turret sensors: the null, then project Wide, then stock Radar; Inside (Type 0) is
  // left out.
  EXPECT_EQ(Keys(LoadRefTurrets(session_, "1")),
            (std::vector<std::string>{"ZNULLSENSOR", "Wide", "Radar"}));
  const auto ecms = LoadRefTurrets(session_, "ECMS");
  EXPECT_EQ(Keys(ecms), (std::vector<std::string>{"ZNULLECM", "Radar", "Jam"}));
  // The expected 68 is entry 2's first number, 67, plus Radar's Type 1.
  EXPECT_EQ(ecms[1].Icon, 68);
  // For "turret" the picker holds only the none row, and its key is empty rather than a null ID.
  EXPECT_EQ(Texts(LoadRefTurrets(session_, "turret")), (std::vector<std::string>{"- None -"}));
  EXPECT_EQ(Keys(LoadRefTurrets(session_, "turret")), (std::vector<std::string>{""}));

  // The units editor's secondary lists hold the null and the internal (Type 0) systems of each
  // kind; the units editor gets no function list, while the structures editor gets one holding the
  // none row.
  const SecondaryLists lists = LoadSecondaryLists(session_, SecondaryEditor::Units);
  EXPECT_EQ(Keys(lists.Sensors), (std::vector<std::string>{"ZNULLSENSOR", "Inside"}));
  EXPECT_EQ(Keys(lists.Ecms), (std::vector<std::string>{"ZNULLECM", "InsideEcm"}));
  EXPECT_EQ(Keys(lists.Repairs), (std::vector<std::string>{"ZNULLREPAIR"}));
  EXPECT_TRUE(lists.Functions.empty());
  EXPECT_EQ(Texts(LoadSecondaryLists(session_, SecondaryEditor::Structures).Functions),
            (std::vector<std::string>{"- None -"}));
}

TEST_F(TurretPickersTest, MaintenancePickers) {
  RepairData truck;
  truck.ID = "Truck";
  truck.Name = "Truck";
  RepairData arm = truck;
  arm.ID = "Arm";
  arm.Kind = 1;
  arm.Type = 1;
  RepairData autoRepair = arm;
  autoRepair.ID = "Auto";
  autoRepair.Type = 0;
  RepairData nullTruck;
  nullTruck.ID = "ZNULLCONSTRUCT";
  RepairData nullRepair;
  nullRepair.ID = "ZNULLREPAIR";
  nullRepair.Kind = 1;
  session_.StandardSet.Maintenance.Items = {nullTruck, nullRepair, truck, arm, autoRepair};
  // "truck" lists the construction systems (Kind 0), "4" the repair turrets (Kind 1, Type 1), and
  // the units' secondary Repairs list the internal repair Auto.
  EXPECT_EQ(Keys(LoadRefTurrets(session_, "truck")),
            (std::vector<std::string>{"ZNULLCONSTRUCT", "Truck"}));
  EXPECT_EQ(Keys(LoadRefTurrets(session_, "4")), (std::vector<std::string>{"ZNULLREPAIR", "Arm"}));
  EXPECT_EQ(Keys(LoadSecondaryLists(session_, SecondaryEditor::Units).Repairs),
            (std::vector<std::string>{"ZNULLREPAIR", "Auto"}));
}

// The units editor's chassis picker: project chassis first (an overridden stock chassis once,
// as the project's), icons by size; the propulsion picker alike, icons by type.
TEST_F(TurretPickersTest, ChassisAndPropulsionPickers) {
  session_.Master.Icons.Entries[8] = {1, 3, 0};
  session_.Master.Icons.Entries[9] = {52, 8, 0};
  auto chassis = [](const std::string& id, int size) {
    ChassisData c;
    c.ID = id;
    c.Name = id + " name";
    c.Size = static_cast<std::int16_t>(size);
    return c;
  };
  session_.StandardSet.Chassis.Items = {chassis("ZNULLBODY", 0), chassis("Light", 0),
                                        chassis("Heavy", 2)};
  // The project Heavy, with size 3, overrides the stock Heavy of size 2.
  session_.ProjectSet.Chassis.Items.push_back(chassis("Heavy", 3));
  const auto bodies = LoadRefBodys(session_);
  EXPECT_EQ(Keys(bodies), (std::vector<std::string>{"ZNULLBODY", "Heavy", "Light"}));
  EXPECT_EQ(Texts(bodies),
            (std::vector<std::string>{"- None -", "(KVP) Heavy name", "(1.11) Light name"}));
  // Icons are entry 8's first number plus the size: 1 + 3 = 4 for Heavy and 1 + 0 = 1 for Light.
  EXPECT_EQ(bodies[1].Icon, 4);
  EXPECT_EQ(bodies[2].Icon, 1);
  PropulsionData hover;
  hover.ID = "Hover";
  hover.Name = "Hover";
  hover.Type = 5;
  session_.StandardSet.Propulsion.Items = {PropulsionData{}, hover};
  session_.StandardSet.Propulsion.Items[0].ID = "ZNULLPROP";
  const auto props = LoadRefProps(session_);
  EXPECT_EQ(Keys(props), (std::vector<std::string>{"ZNULLPROP", "Hover"}));
  // Hover's Type 5 gives entry 9's 52 + 5 = 57.
  EXPECT_EQ(props[1].Icon, 57);
}

TEST(TurretKindsTest, KindWordsAndValues) {
  EXPECT_EQ(KindWord(3), "CONSTRUCT");
  EXPECT_EQ(KindWord(9), "PROPULSION");
  // Number 7 has no word and gives an empty string.
  EXPECT_EQ(KindWord(7), "");
  // Words match without regard to case, "0" gives 0, and an unknown word gives 0; with a first
  // argument of 5, every word gives 0.
  EXPECT_EQ(ParseKindValue(80, "brain"), 5);
  EXPECT_EQ(ParseKindValue(80, "0"), 0);
  EXPECT_EQ(ParseKindValue(80, "STRUCTURE"), 0);
  EXPECT_EQ(ParseKindValue(8, "Super Heavy"), 3);
  EXPECT_EQ(ParseKindValue(8, "GIANT"), 0);
  EXPECT_EQ(ParseKindValue(6, "laser"), 4);  // "Energy / Laser"
  EXPECT_EQ(ParseKindValue(6, "EMP"), 16);
  EXPECT_EQ(ParseKindValue(6, "catapult"), 0);
  EXPECT_EQ(ParseKindValue(5, "anything"), 0);
}

// Whole IDs: a sensor called "SENSOR", "NULL" or "GUN" is a turret like any other.
TEST(TurretKindsTest, TurretSystemsAreTestedByWholeIds) {
  struct Case {
    int kind;
    const char* id;
    bool turret;
  };
  // The non-turret IDs are compared whole, so SENSOR, NULL and GUN are turrets even though they
  // appear inside excluded IDs; kinds 3 and 8 expect false, while 5 and 6 expect true, even for
  // ZNULLWEAPON.
  for (const Case& c : {Case{1, "ZNullSensor", false}, Case{1, "DefaultSensor1Mk1", false},
                        Case{1, "NAVGUNSENSOR", false}, Case{1, "SENSOR", true},
                        Case{1, "NULL", true}, Case{1, "GUN", true}, Case{1, "Radar", true},
                        Case{2, "ZNULLECM", false}, Case{2, "ECM", true},
                        Case{4, "AutoRepair", false}, Case{4, "REPAIR", true},
                        Case{4, "NEXUS", true}, Case{3, "Truck", false}, Case{5, "x", true},
                        Case{6, "ZNULLWEAPON", true}, Case{8, "Body", false}}) {
    EXPECT_EQ(IsTurretSystem(c.kind, c.id), c.turret) << c.kind << " " << c.id;
  }
}

}  // namespace
}  // namespace tb::test
