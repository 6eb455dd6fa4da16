// Sensors and ECM systems, repair and construction systems and commanders in the master
// database: their sections, the null rows, the shared arrays emptied once per file, edit rows
// placed by their anchors, and the database dumps that read back as what they wrote.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/activity_log.h"
#include "data/dtb_values.h"
#include "data/master_database.h"
#include "data/section_readers.h"
#include "program_folder_fixture.h"
#include "turrets/repair_rows.h"
#include "turrets/sensor_rows.h"

namespace tb::test {
namespace {

// Fixture whose tests all read into the standard set; the standard ID set here is the "1.11" that
// the dump files of the last test carry in their names.
class TurretRowsTest : public ProgramFolderTest {
 protected:
  // The base SetUp runs first so the program folder exists; the standard set is then reset, so
  // each test loads into a set holding none of another test's rows.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ResetDataSet(session_, session_.StandardSet);
    session_.StandardInfo.StandardID = "1.11";
  }
  // Loads a database file made of `lines`.
  void LoadLines(std::initializer_list<std::string_view> lines) {
    // Every call writes the same test.dtb, so a second call replaces the file on disk while the
    // rows already loaded stay in the session, which the edit test relies on; CrLf ends each line
    // with CR LF.
    WriteFile(In("test.dtb"), CrLf(lines));
    LoadAnyDTB(session_, "test.dtb");
  }
  // Collects the ID of each item in array order, so an expectation on the result checks order as
  // well as membership.
  template <class Items>
  static std::vector<std::string> Ids(const Items& items) {
    std::vector<std::string> ids;
    for (const auto& item : items) ids.push_back(item.ID);
    return ids;
  }
  std::vector<std::string> SensorIds() const { return Ids(session_.StandardSet.Sensors.Items); }
  std::vector<std::string> MaintenanceIds() const {
    return Ids(session_.StandardSet.Maintenance.Items);
  }
};

TEST_F(TurretRowsTest, SensorAndEcmSectionsFillOneArray) {
  LoadLines({"KVTB 2.0.Text", "New.ECMs",
             "\"ECM1\",\"Jammer\",1,0,1,1,80,700,250,60,20,150,600,\"ECMJAM\",\"MTMEDIUM\",-1",
             "\"ZNULLECM\",\"Null ECM\",0,0,0,0,0,0,0,0,0,0,0,\"0\",\"0\",0", "End.ECMs",
             "New.Sensors.210",
             "\"S1\",\"Dish\",0,0,1,0,2,30,400,200,60,20,150,1536,1000,\"SNDISH\",\"mtlight\",-1",
             "\"E2\",\"Second jammer\",1,0,0,1,1,1,1,1,1,1,1,0,5,\"0\",\"0\",0",
             "\"ZNULLSENSOR\",\"Null Sensor\",0,0,0,0,0,0,0,0,0,0,0,0,0,\"0\",\"0\",0",
             "End.Sensors", "New.Sensors",  // record version 20: no kind
             "\"S3\",\"Old\",1,0,0,1,1,1,1,1,1,1,640,5,\"0\",\"0\",1", "End.Sensors"});
  // The null rows lead, ZNULLSENSOR before ZNULLECM, though the file gives ZNULLECM first and
  // ZNULLSENSOR after S1 and E2; every other row keeps its file order across the three sections.
  EXPECT_EQ(SensorIds(), (std::vector<std::string>{"ZNULLSENSOR", "ZNULLECM", "ECM1", "S1", "E2",
                                                   "S3"}));
  const auto& items = session_.StandardSet.Sensors.Items;
  EXPECT_EQ(items[0].Kind, 0);
  EXPECT_EQ(items[1].Kind, 1);
  const SensorData& ecm = items[2];
  // An ECMs row has no kind column, so the section alone makes ECM1 an ECM system; in a version
  // 210 Sensors section the third value is the kind, as E2 with its 1 shows.
  EXPECT_EQ(ecm.Kind, 1);
  // ECM1's first three values 1,0,1 give 1|4 = 5; S1's three after its kind, 0,1,0, give the 2
  // checked below.
  EXPECT_EQ(ecm.TechLevel, 1 | 4);
  EXPECT_EQ(ecm.Type, 1);
  EXPECT_EQ(ecm.Power, 600);
  // A graphics name gets an extension appended and keeps its own case: "ECMJAM" becomes
  // "ECMJAM.KVM", "mtlight" becomes "mtlight.Kvm".
  EXPECT_EQ(ecm.TurretGFX, "ECMJAM.KVM");
  // ECM1's last value -1 reads as true, and S3's 1 below does too.
  EXPECT_TRUE(ecm.DesignWindow);
  const SensorData& sensor = items[3];
  EXPECT_EQ(sensor.Kind, 0);
  EXPECT_EQ(sensor.TechLevel, 2);
  EXPECT_EQ(sensor.Type, 2);
  EXPECT_EQ(sensor.Range, 1536);
  EXPECT_EQ(sensor.MountGFX, "mtlight.Kvm");
  EXPECT_EQ(items[4].Kind, 1);
  // S3 has no kind column, so it defaults to a sensor, and its range 640 comes from the eleventh
  // number where S1's 1536 is the twelfth.
  EXPECT_EQ(items[5].Kind, 0);
  EXPECT_EQ(items[5].Range, 640);
  EXPECT_TRUE(items[5].DesignWindow);
}

// The shared arrays are emptied once per file, before its first add section that fills them;
// a later file's edit section changes what is there.
TEST_F(TurretRowsTest, EditSectionsOfALaterFileChangeTheStockSystems) {
  // The first file holds two add sections that fill the one Maintenance array: construction rows
  // from Trucks and repair rows from Repair.210, with the null rows again first.
  LoadLines({"KVTB 2.0.Text", "New.Trucks",
             "\"ZNULLCONSTRUCT\",\"Null\",0,0,0,0,0,0,0,0,0,0,\"0\",\"0\",0",
             "\"T1\",\"Truck\",1,1,1,17,150,250,50,10,100,8,\"CNSPADE\",\"MTLIGHT\",-1",
             "End.Trucks", "New.Repair.210",
             "\"ZNULLREPAIR\",\"Null\",1,0,0,0,0,0,0,0,0,0,0,0,\"0\",\"0\",0,0",
             "\"R1\",\"Arm\",1,1,1,1,1,50,450,300,60,10,120,20,\"RPARM\",\"MTLIGHT\",10,-1",
             "\"R2\",\"Crane\",1,0,1,1,1,60,460,310,61,11,121,21,\"RPCRANE\",\"MTHEAVY\",11,-1",
             "End.Repair"});
  EXPECT_EQ(MaintenanceIds(),
            (std::vector<std::string>{"ZNULLCONSTRUCT", "ZNULLREPAIR", "T1", "R1", "R2"}));
  // This file has only edit sections, so nothing is emptied and its rows go into the array the
  // first file left. An edit row's second and third values name the rows it goes after and before;
  // empty anchors replace the row with that ID in place.
  LoadLines({"KVTB 2.0.Text", "Edit.Repair",
             "\"R3\",\"R1\",\"R2\",\"New arm\",0,0,1,0,1,1,1,1,1,1,5,\"0\",\"0\",3,0",
             "\"R1\",\"\",\"\",\"Better arm\",1,1,1,1,99,450,300,60,10,120,20,\"RPARM\","
             "\"MTLIGHT\",10,-1",
             "End.Repair", "Edit.Trucks",
             "\"T2\",\"T1\",\"\",\"Rig\",0,1,1,60,500,600,120,20,250,16,\"CNRIG\",\"MTHEAVY\",-1",
             "End.Trucks"});
  // R3 sits between its anchors R1 and R2, T2 comes right after T1, and R1 keeps its slot while
  // taking the edited values checked below.
  EXPECT_EQ(MaintenanceIds(), (std::vector<std::string>{"ZNULLCONSTRUCT", "ZNULLREPAIR", "T1",
                                                        "T2", "R1", "R3", "R2"}));
  const auto& items = session_.StandardSet.Maintenance.Items;
  EXPECT_EQ(items[4].Cost, 99);
  EXPECT_EQ(items[4].Name, "Better arm");
  EXPECT_EQ(items[5].Kind, 1);  // a "Repair" row below record version 210 is a repair system
  EXPECT_EQ(items[5].Type, 0);
  EXPECT_EQ(items[5].RepairMisc, 3);
  // T2, from a Trucks row, is a construction system with Kind 0.
  EXPECT_EQ(items[3].Kind, 0);
  EXPECT_EQ(items[3].SkillRate, 16);
  EXPECT_EQ(items[3].TurretGFX, "CNRIG.KVM");
}

TEST_F(TurretRowsTest, CommanderRowsTakeTheirWeaponsValues) {
  // The log is configured and started before the load so the count the load writes ends up in the
  // log file read below.
  session_.Log.Configure(folder_, true, &clock_);
  session_.Log.StartLog();
  LoadLines({"KVTB 2.0.Text", "New.Brains",
             "\"K1\",\"Commander\",15,100,1000,300,\"Command-Link\"",
             "\"ZNULLBRAIN\",\"Null\",7,0,0,0,\"ZNULLWEAPON\"", "End.Brains", "Edit.Brains",
             "\"K0\",\"\",\"K1\",\"First\",1,1,1,1,\"MG\"", "End.Brains"});
  // K0 has an empty row before and K1 after, so it goes in front of K1; the null row still leads.
  EXPECT_EQ(Ids(session_.StandardSet.Commanders.Items),
            (std::vector<std::string>{"ZNULLBRAIN", "K0", "K1"}));
  const CommanderData& k1 = session_.StandardSet.Commanders.Items[2];
  // The stored 15 reads back as 7.
  EXPECT_EQ(k1.TechLevel, 7);
  EXPECT_EQ(k1.BuildTime, 1000);
  EXPECT_EQ(k1.WeaponID, "Command-Link");
  EXPECT_TRUE(k1.UseRef);
  session_.Log.FlushLog();
  // The count is 2, K0 and K1 without the null commander, although the array holds three items.
  EXPECT_NE(ReadFile(In(std::string(kLogFileName))).find("{\\cf3 2} commanders available"),
            std::string::npos);
}

// The dumps write every merged record with its kind and read back as the same records; a
// construction system keeps its design flag, an internal repair system or sensor loses it.
TEST_F(TurretRowsTest, DumpsReadBackAsTheMergedSystems) {
  // The stock file: null rows for both maintenance kinds and both sensor kinds, a truck, an
  // internal repair system AUTO, a turret sensor S1 and an internal sensor S0.
  LoadLines({"KVTB 2.0.Text", "New.Trucks",
             "\"ZNULLCONSTRUCT\",\"Null\",0,0,0,0,0,0,0,0,0,0,\"0\",\"0\",0",
             "\"T1\",\"Truck\",1,1,1,17,150,250,50,10,100,8,\"CNSPADE\",\"MTLIGHT\",-1",
             "End.Trucks", "New.Repair.210",
             "\"ZNULLREPAIR\",\"Null\",1,0,0,0,0,0,0,0,0,0,0,0,\"0\",\"0\",0,0",
             "\"AUTO\",\"Auto\",1,1,1,1,0,0,0,0,1,1,1,5,\"0\",\"0\",0,-1", "End.Repair",
             "New.Sensors.210",
             "\"ZNULLSENSOR\",\"Null\",0,0,0,0,0,0,0,0,0,0,0,0,0,\"0\",\"0\",0",
             "\"ZNULLECM\",\"Null\",1,0,0,0,0,0,0,0,0,0,0,0,0,\"0\",\"0\",0",
             "\"S1\",\"Dish\",0,1,1,0,2,30,400,200,60,20,150,1536,1000,\"SNDISH\",\"MTLIGHT\",-1",
             "\"S0\",\"Inside\",0,1,1,1,0,0,0,0,1,1,1,1024,10,\"0\",\"0\",-1", "End.Sensors"});
  // A project record is added after the load, so the dump has to merge it with the stock rows.
  ResetDataSet(session_, session_.ProjectSet);
  RepairData rig;
  rig.ID = "RIG";
  rig.Name = "Project rig";
  rig.Kind = 0;
  rig.DesignWindow = true;
  rig.TurretGFX = "RIG.KVM";
  session_.ProjectSet.Maintenance.Items.push_back(rig);

  // Each writer returns 0 on success and leaves the merged arrays in ToolSet, which the copy taken
  // below relies on.
  ASSERT_EQ(WriteRepairRows(session_), 0);
  ASSERT_EQ(WriteSensorRows(session_), 0);
  const std::string repairs = ReadFile(In("repair - 1.11.dtb"));
  // 31 characters: "KVTB 2.0.Text" with CR LF is 15 and "New.Repair.210" with CR LF is 16;
  // construction and repair rows share this one section.
  EXPECT_EQ(repairs.substr(0, 31), "KVTB 2.0.Text\r\nNew.Repair.210\r\n");
  // T1 comes out with a 0 kind before its tech bits, a 0 type after them and a 0 for RepairMisc
  // before the -1 design flag, so the truck row takes the version 210 layout.
  EXPECT_NE(repairs.find("\"T1\",\"Truck\",0,1,1,1,0,17,150,250,50,10,100,8,\"CNSPADE\","
                         "\"MTLIGHT\",0,-1\r\n"),
            std::string::npos);
  // AUTO's -1 design flag is written as 0.
  EXPECT_NE(repairs.find("\"AUTO\",\"Auto\",1,1,1,1,0,0,0,0,1,1,1,5,\"0\",\"0\",0,0\r\n"),
            std::string::npos);
  // RIG's graphics name loses its ".KVM" and the empty mount is written as an empty string.
  EXPECT_NE(repairs.find("\"RIG\",\"Project rig\",0,0,0,0,0,0,0,0,0,0,0,0,\"RIG\",\"\",0,-1"),
            std::string::npos);
  EXPECT_TRUE(repairs.ends_with("End.Repair\r\n"));
  const std::string sensors = ReadFile(In("Sensors - 1.11.dtb"));
  EXPECT_NE(sensors.find("\"S0\",\"Inside\",0,1,1,1,0,0,0,0,1,1,1,1024,10,\"0\",\"0\",0\r\n"),
            std::string::npos);

  // Read back, the merged arrays come out as they went in (but for the design flags).
  const auto merged = session_.ToolSet.Maintenance.Items;
  // Reset before loading the dump alone, so the standard set holds only what the dump gives.
  ResetDataSet(session_, session_.StandardSet);
  LoadAnyDTB(session_, "repair - 1.11.dtb");
  auto expected = merged;
  ASSERT_EQ(expected[4].ID, "AUTO");  // behind the project's RIG
  expected[4].DesignWindow = false;    // an internal repair system
  EXPECT_EQ(session_.StandardSet.Maintenance.Items, expected);
}

}  // namespace
}  // namespace tb::test
