// Sensor.txt, ECM.txt, Repair.txt, Construction.txt and Brain.txt as the compile writes them:
// every column, the lines of internal systems and null records, which files a project gets,
// and the reference weapon behind a commander's differences.

#include <gtest/gtest.h>

#include <string>

#include "compiler/build_folder.h"
#include "compiler/merge.h"
#include "data/data_set.h"
#include "program_folder_fixture.h"
#include "turrets/commander_stats.h"
#include "turrets/repair_stats.h"
#include "turrets/sensor_stats.h"

namespace tb::test {
namespace {

namespace fs = std::filesystem;

SensorData Sensor(const std::string& id, int kind, int type, bool design) {
  SensorData s;
  s.ID = id;
  s.Kind = static_cast<std::int16_t>(kind);
  s.Type = static_cast<std::int16_t>(type);
  s.Name = id;
  s.TechLevel = 3;
  s.DesignWindow = design;
  s.Cost = 30;
  s.BuildTime = 400;
  s.Weight = 200;
  s.HitPoints = 60;
  s.SystemPoints = 20;
  s.BodyPts = 150;
  s.Range = 1536;
  s.Power = 1000;
  s.TurretGFX = "SNDISH.KVM";
  s.MountGFX = "MTLIGHT.KVM";
  return s;
}

RepairData System(const std::string& id, int kind, int type, bool design) {
  RepairData r;
  r.ID = id;
  r.Name = id;
  r.Kind = static_cast<std::int16_t>(kind);
  r.Type = static_cast<std::int16_t>(type);
  r.TechLevel = 7;
  r.DesignWindow = design;
  r.Cost = 50;
  r.BuildTime = 450;
  r.Weight = 300;
  r.HitPoints = 60;
  r.SystemPoints = 10;
  r.BodyPts = 120;
  r.TurretGFX = "ARM.KVM";
  r.MountGFX = "0";
  r.SkillRate = 20;
  r.RepairMisc = 10;
  return r;
}

class TurretStatsTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ResetDataSet(session_, session_.StandardSet);
    ResetDataSet(session_, session_.ProjectSet);
    SensorData nullSensor;
    nullSensor.ID = "ZNULLSENSOR";
    SensorData nullEcm;
    nullEcm.ID = "ZNULLECM";
    nullEcm.Kind = 1;
    session_.StandardSet.Sensors.Items = {nullSensor, nullEcm, Sensor("Stock-S", 0, 1, true),
                                          Sensor("Stock-E", 1, 1, true)};
    RepairData nullTruck;
    nullTruck.ID = "ZNULLCONSTRUCT";
    RepairData nullRepair;
    nullRepair.ID = "ZNULLREPAIR";
    nullRepair.Kind = 1;
    session_.StandardSet.Maintenance.Items = {nullTruck, nullRepair, System("Stock-T", 0, 0, true),
                                              System("Stock-R", 1, 1, true)};
    WeaponData nullWeapon;
    nullWeapon.ID = "ZNULLWEAPON";
    WeaponData gun;
    gun.ID = "Gun";
    gun.Cost = 100;
    gun.BuildTime = 300;
    gun.Weight = 700;
    session_.StandardSet.Weapons.Items = {nullWeapon, gun};
    CommanderData nullBrain;
    nullBrain.ID = "ZNULLBRAIN";
    nullBrain.WeaponID = "ZNULLWEAPON";
    session_.StandardSet.Commanders.Items = {nullBrain};
  }

  fs::path Stats(std::string_view name) const { return StatsFolder(session_) / std::string(name); }
};

TEST_F(TurretStatsTest, LinesOfEveryKindColumnByColumn) {
  EXPECT_EQ(SensorStatsLine(Sensor("S", 0, 2, true)),
            "S,Level One-Two,30,400,200,60,20,150,SNDISH.KVM,MTLIGHT.KVM,1536,TURRET,INDIRECT CB,"
            "0,1000,1");
  // An internal sensor is a standard one at no location, and never on the design screen.
  EXPECT_EQ(SensorStatsLine(Sensor("I", 0, 0, true)),
            "I,Level One-Two,30,400,200,60,20,150,SNDISH.KVM,MTLIGHT.KVM,1536,DEFAULT,STANDARD,0,"
            "1000,0");
  EXPECT_EQ(EcmStatsLine(Sensor("E", 1, 1, true)),
            "E,Level One-Two,30,400,200,60,20,150,SNDISH.KVM,MTLIGHT.KVM,TURRET,1000,1");
  EXPECT_EQ(EcmStatsLine(Sensor("E", 1, 0, true)),
            "E,Level One-Two,30,400,200,60,20,150,SNDISH.KVM,MTLIGHT.KVM,DEFAULT,1000,0");
  // What the sensors editor's Stat Sheet shows: the compiled line, a sensor's range limited as
  // the verification limits it, with a name for every value.
  SensorData far = Sensor("S", 0, 2, true);
  far.Range = 40000;
  EXPECT_EQ(CompiledSensorLine(far),
            "S,Level One-Two,30,400,200,60,20,150,SNDISH.KVM,MTLIGHT.KVM,32767,TURRET,INDIRECT CB,"
            "0,1000,1");
  EXPECT_EQ(SensorFileOf(far), "Sensor.txt");
  EXPECT_EQ(SensorLineColumns(far).size(), 16u);
  const SensorData ecm = Sensor("E", 1, 1, true);
  EXPECT_EQ(CompiledSensorLine(ecm), EcmStatsLine(ecm));
  EXPECT_EQ(SensorFileOf(ecm), "ECM.txt");
  EXPECT_EQ(SensorLineColumns(ecm).size(), 13u);
  EXPECT_EQ(RepairStatsLine(System("R", 1, 1, true)),
            "R,Level All,50,450,300,60,10,120,TURRET,ARM.KVM,0,20,10,1");
  EXPECT_EQ(RepairStatsLine(System("A", 1, 0, true)),
            "A,Level All,50,450,300,60,10,120,DEFAULT,ARM.KVM,0,20,10,0");
  EXPECT_EQ(ConstructionStatsLine(System("T", 0, 0, true)),
            "T,Level All,50,450,300,60,10,120,ARM.KVM,0,20,1");
  CommanderData own;
  own.ID = "K";
  own.TechLevel = 4;
  own.Cost = 150;
  own.BuildTime = 250;
  own.Weight = 700;
  own.WeaponID = "Gun";
  const WeaponData& gun = session_.StandardSet.Weapons.Items[1];
  EXPECT_EQ(BrainStatsLine(own, &gun), "K,Level Three,50,-50,0,0,0,Gun,0");
  EXPECT_EQ(BrainStatsLine(own, nullptr), "K,Level Three,0,0,0,0,0,Gun,0");
  own.UseRef = true;
  EXPECT_EQ(BrainStatsLine(own, &gun), "K,Level Three,0,0,0,0,0,Gun,0");
}

// A project that only changes ECM systems still gets both files: Sensor.txt with the merged
// stock sensors. Element 0 on, the null records included.
TEST_F(TurretStatsTest, AnEcmProjectWritesBothSensorFiles) {
  session_.ProjectSet.Sensors.Items.push_back(Sensor("Stock-E", 1, 0, false));
  MarkChanged(session_, session_.ProjectSet, 1, 2);
  ASSERT_EQ(WriteSensorStats(session_), 0);
  EXPECT_EQ(ReadFile(Stats("Sensor.txt")),
            CrLf({"ZNULLSENSOR,Don't Display,0,0,0,0,0,0,,,0,DEFAULT,STANDARD,0,0,0",
                  SensorStatsLine(Sensor("Stock-S", 0, 1, true))}));
  EXPECT_EQ(ReadFile(Stats("ECM.txt")),
            CrLf({"ZNULLECM,Don't Display,0,0,0,0,0,0,,,DEFAULT,0,0",
                  EcmStatsLine(Sensor("Stock-E", 1, 0, false))}));
  EXPECT_EQ(ui_.Drawn, "Compiling sensors data..\r\ndone!\r\n");
}

TEST_F(TurretStatsTest, AConstructionProjectWritesBothMaintenanceFiles) {
  session_.ProjectSet.Maintenance.Items.push_back(System("New-T", 0, 0, false));
  MarkChanged(session_, session_.ProjectSet, 4, 2);
  ASSERT_EQ(WriteMaintenanceStats(session_), 0);
  EXPECT_EQ(ReadFile(Stats("Construction.txt")),
            CrLf({"ZNULLCONSTRUCT,Don't Display,0,0,0,0,0,0,,,0,0",
                  ConstructionStatsLine(System("Stock-T", 0, 0, true)),
                  ConstructionStatsLine(System("New-T", 0, 0, false))}));
  EXPECT_EQ(ReadFile(Stats("Repair.txt")),
            CrLf({"ZNULLREPAIR,Don't Display,0,0,0,0,0,0,DEFAULT,,,0,0,0",
                  RepairStatsLine(System("Stock-R", 1, 1, true))}));
}

// Without project records the game's own tables stay in effect: the old outputs go and no new
// ones come.
TEST_F(TurretStatsTest, AProjectWithoutTheKindLeavesTheGameTablesAlone) {
  for (const char* name : {"sensor.txt", "ECM.TXT", "Repair.txt", "construction.TXT", "Brain.txt"}) {
    WriteFile(Stats(name), "old");
  }
  ASSERT_EQ(WriteSensorStats(session_), 0);
  ASSERT_EQ(WriteMaintenanceStats(session_), 0);
  ASSERT_EQ(WriteBrainStats(session_), 0);
  EXPECT_TRUE(fs::is_empty(StatsFolder(session_)));
}

// The differences are taken from the weapons as the compile writes them: the project's
// version of the reference weapon, merged even when the weapons were not compiled before.
TEST_F(TurretStatsTest, BrainTableTakesTheCompiledReferenceWeapon) {
  WeaponData cheaper = session_.StandardSet.Weapons.Items[1];
  cheaper.Cost = 80;
  session_.ProjectSet.Weapons.Items.push_back(cheaper);
  MarkChanged(session_, session_.ProjectSet, 6, 2);
  CommanderData own;
  own.ID = "Own";
  own.Cost = 150;
  own.BuildTime = 300;
  own.Weight = 600;
  own.WeaponID = "Gun";
  CommanderData lost = own;
  lost.ID = "Lost";
  lost.WeaponID = "Gone";
  session_.ProjectSet.Commanders.Items.push_back(own);
  session_.ProjectSet.Commanders.Items.push_back(lost);
  MarkChanged(session_, session_.ProjectSet, 5, 2);
  ASSERT_EQ(WriteBrainStats(session_), 0);
  EXPECT_EQ(ReadFile(Stats("Brain.txt")),
            CrLf({"ZNULLBRAIN,Level All,0,0,0,0,0,ZNULLWEAPON,0",
                  "Own,Don't Display,70,0,-100,0,0,Gun,0",
                  "Lost,Don't Display,0,0,0,0,0,Gone,0"}));
}

// The verification limits a sensor's range in the compile set; the file carries the limit.
TEST_F(TurretStatsTest, SensorRangeIsWrittenAsTheVerificationLimitsIt) {
  SensorData far = Sensor("Far", 0, 5, true);
  far.Range = 40000;
  SensorData farEcm = Sensor("FarEcm", 1, 1, true);
  farEcm.Range = 40000;  // an ECM system has no range in its file
  session_.ProjectSet.Sensors.Items = {{}, far, farEcm};
  MarkChanged(session_, session_.ProjectSet, 1, 2);
  ASSERT_EQ(WriteSensorStats(session_), 0);
  EXPECT_NE(ReadFile(Stats("Sensor.txt")).find("MTLIGHT.KVM,32767,TURRET,SUPER"),
            std::string::npos);
  ASSERT_EQ(MergeKind(session_, session_.CompileSet, ComponentKind::Sensor), 0);
  const int merged = FindById(session_.CompileSet, ComponentKind::Sensor, "Far");
  ASSERT_GT(merged, 0);
  EXPECT_EQ(session_.CompileSet.Sensors.Items[static_cast<std::size_t>(merged)].Range, 40000)
      << "merged again from the project";
}

}  // namespace
}  // namespace tb::test
