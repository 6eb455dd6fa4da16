// The figures of the units editor's Stat Sheet, worked out by hand for small made-up records.

#include <gtest/gtest.h>

#include "data/data_set.h"
#include "program_folder_fixture.h"
#include "vehicles/unit_analysis.h"

namespace tb::test {
namespace {

TEST(UnitAnalysisFigures, GradientGoesFromRedOverGreenToBlue) {
  struct Case {
    double Value, Limit;
    ReportRgb Colour;
  };
  const Case cases[] = {
      {0, 100, {255, 0, 0}},      // c 0: red capped at 255
      {50, 100, {89, 240, 0}},    // c 225
      {100, 100, {0, 126, 223}},  // c 450
      {200, 100, {0, 0, 255}},    // beyond 511: pure blue
      {-1, 100, {255, 0, 0}},     // below 0: red
      {5, 0, {0, 0, 255}},        // no limit: anything above 0 is over the top
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Value);
    EXPECT_EQ(GradientColour(c.Value, c.Limit), c.Colour);
  }
}

TEST(UnitAnalysisFigures, DurabilityIconsKeepApart) {
  struct Case {
    double C, P, T;
    int A, B, E;
  };
  const Case cases[] = {
      {300.0 / 525, 150.0 / 525, 75.0 / 525, 29, 71, 93},  // plenty of room
      {0.9, 0.05, 0.05, 45, 84, 100},  // a thin turret share: its icon at the end
      {0.1, 0.1, 0.8, 0, 16, 60},      // a thin chassis share: its icon at the start
  };
  for (const Case& c : cases) {
    const DurabilityBar bar = DurabilityBarOf(c.C, c.P, c.T);
    EXPECT_EQ(bar.ChassisIcon, c.A);
    EXPECT_EQ(bar.PropulsionIcon, c.B);
    EXPECT_EQ(bar.TurretIcon, c.E);
  }
}

TEST(UnitAnalysisFigures, BuiltByAndGroupedNumbers) {
  EXPECT_EQ(BuiltByText(1, 1, kWheeledType), "Medium Tank Factory");
  EXPECT_EQ(BuiltByText(1, 2, kVtolType), "Heavy VTOL Factory");
  EXPECT_EQ(BuiltByText(2, 0, kLeggedType), "Any Cyborg Factory");
  EXPECT_EQ(BuiltByText(4, 1, kWheeledType), "Medium VTOL Factory");
  EXPECT_EQ(BuiltByText(1, 3, kVtolType), "- N/A -");
  EXPECT_EQ(GroupedNumber(1234567), "1,234,567");
  EXPECT_EQ(GroupedNumber(999), "999");
  EXPECT_EQ(GroupedNumber(-1234), "-1,234");
  EXPECT_EQ(GroupedNumber(0), "");
  EXPECT_EQ(GroupedNumber(0, true), "0");
}

class UnitAnalysisTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    DataSet& p = session_.ProjectSet;
    ChassisData c;
    c.ID = "C";
    c.Size = 1;
    c.Cost = 100;
    c.BuildTime = 200;
    c.EngineOutput = 1000;
    c.Weight = 400;
    c.Armor = {20, 10};
    c.BodyPts = 300;
    p.Chassis.Items.push_back(c);
    c.ID = "Heavy";
    c.Size = 2;
    p.Chassis.Items.push_back(c);
    PropulsionData w;
    w.ID = "Wheels";
    w.Type = kWheeledType;
    w.Cost = 50;
    w.BuildTime = 25;
    w.Weight = 100;
    w.BodyPts = 50;
    w.MaxSpeed = 150;
    p.Propulsion.Items.push_back(w);
    w.ID = "Jets";
    w.Type = kVtolType;
    w.MaxSpeed = 0;
    p.Propulsion.Items.push_back(w);
    WeaponData gun;
    gun.ID = "Gun";
    gun.Cost = 30;
    gun.BuildTime = 40;
    gun.Weight = 100;
    gun.BodyPts = 75;
    p.Weapons.Items.push_back(gun);
    CommanderData brain;
    brain.ID = "Brain";
    brain.Cost = 5;
    brain.BuildTime = 6;
    brain.Weight = 7;
    brain.WeaponID = "Gun";
    p.Commanders.Items.push_back(brain);
    auto& wheels = p.Terrain.Rows[kWheeledType].Cells;
    wheels.fill(100);
    wheels[1] = 50;
    wheels[2] = 200;
    p.Terrain.Rows[kVtolType].Cells.fill(100);
    p.Terrain.Rows[kVtolType].Cells[0] = 80;
    p.Warheads.Rows[1].Modifiers[kWheeledType] = 50;
    p.Warheads.Rows[2].Modifiers[kWheeledType] = 0;
    p.Warheads.Rows[3].Modifiers[kWheeledType] = 200;
  }
  UnitTemplateData Unit(const std::string& body, const std::string& prop) const {
    UnitTemplateData t;
    t.ID = "U";
    t.Body = body;
    t.Prop = prop;
    t.TurretType = kTurretWeapon;
    t.Turret = "Gun";
    return t;
  }
};

TEST_F(UnitAnalysisTest, AGroundUnitsFigures) {
  const UnitAnalysis a = AnalyseUnit(session_, Unit("C", "Wheels"));
  ASSERT_TRUE(a.ChassisFound && a.PropulsionFound);
  EXPECT_EQ(a.BuiltBy, "Medium Tank Factory");
  EXPECT_EQ(a.Cost, 180);           // 100 x 1.5 + 30
  EXPECT_EQ(a.BuildTime, 290);      // 200 x 1.25 + 40
  EXPECT_EQ(a.Weight, 900);         // 400 x 2 + 100
  EXPECT_EQ(a.BalanceWeight, 666);  // 1000 x 1 x 100 / 150
  EXPECT_DOUBLE_EQ(a.SpeedRatio, 100);
  EXPECT_EQ(a.Speeds[0].Speed, 56);  // 1000 / 900 x 100 x 50 / 100
  EXPECT_EQ(a.Speeds[0].Value, 56);
  EXPECT_EQ(a.Speeds[1].Speed, 222);  // faster than the limit: the bar runs on, the value stops
  EXPECT_EQ(a.Speeds[1].Value, 150);
  EXPECT_FALSE(a.Speeds[7].Shown);  // water
  EXPECT_FALSE(a.Speeds[8].Shown);  // cliffs
  EXPECT_EQ(a.Defense[0].Kinetic, 40);
  EXPECT_EQ(a.Defense[0].Thermal, 20);
  EXPECT_EQ(a.Defense[1].Kinetic, kEndlessBar);  // a warhead that does no harm
  EXPECT_EQ(a.Defense[2].Kinetic, 10);
  EXPECT_EQ(a.Defense[2].Thermal, 5);
  EXPECT_EQ(a.Durability, 525);  // 300 x 1.5 + 75
  EXPECT_EQ(a.Bar, DurabilityBarOf(300.0 / 525, 150.0 / 525, 75.0 / 525));
}

TEST_F(UnitAnalysisTest, AirUnitsTurretsAndMissingParts) {
  UnitTemplateData air = Unit("Heavy", "Jets");
  UnitAnalysis a = AnalyseUnit(session_, air);
  EXPECT_TRUE(a.SpeedLimitRaised);
  EXPECT_EQ(a.MaxSpeed, 1);
  EXPECT_DOUBLE_EQ(a.SpeedRatio, 20);  // a quarter of the power ratio on a heavy chassis
  EXPECT_TRUE(a.Speeds[7].Shown);
  EXPECT_TRUE(a.Speeds[8].Shown);
  EXPECT_EQ(a.BuiltBy, "Heavy VTOL Factory");

  // A commander adds its own costs and its weapon's body points.
  air.TurretType = kTurretCommander;
  air.Turret = "Brain";
  EXPECT_EQ(TurretShareOf(session_, air), (TurretShare{5, 6, 7, 75}));
  // A turret that cannot be found adds nothing; a missing chassis or propulsion stops.
  air.Turret = "Gone";
  EXPECT_EQ(TurretShareOf(session_, air), TurretShare{});
  EXPECT_FALSE(AnalyseUnit(session_, air).TurretFound);
  air.TurretType = kTurretNone;
  EXPECT_TRUE(AnalyseUnit(session_, air).TurretFound);
  EXPECT_FALSE(AnalyseUnit(session_, Unit("Gone", "Jets")).ChassisFound);
  a = AnalyseUnit(session_, Unit("C", "Gone"));
  EXPECT_TRUE(a.ChassisFound);
  EXPECT_FALSE(a.PropulsionFound);
}

}  // namespace
}  // namespace tb::test
