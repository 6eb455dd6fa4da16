// Importing a game's Sensor.txt / ECM.txt, Repair.txt / Construction.txt and Brain.txt: the
// columns read, the files asked for, the names looked up, ECM systems or construction systems
// alone, and nothing changed when a line cannot be read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/merge.h"
#include "core/errors.h"
#include "core/file_io.h"
#include "data/data_set.h"
#include "program_folder_fixture.h"
#include "turrets/commander_stats.h"
#include "turrets/repair_stats.h"
#include "turrets/sensor_stats.h"

namespace tb::test {
namespace {

namespace fs = std::filesystem;

// Sensor.txt rows as the import reads them: ID, level word, six amounts, turret model, mount
// model, range, location word, type word, one unasserted number, power and the design flag; the
// null row has DEFAULT as its location.
const std::string kNullSensorLine =
    "ZNULLSENSOR,Level All,0,0,0,0,0,0,0,0,0,DEFAULT,STANDARD,0,0,0";
// From this row the test expects Cost 120 (column 2), BodyPts 200 (column 7), Range 2048, Power
// 1200 and DesignWindow from the final 1; the type word "INDIRECT CB" becomes Type 2.
const std::string kCbLine =
    "SensorCB,Level Two-Three,120,1000,400,80,30,200,SNCB.KVM,MTHEAVY.KVM,2048,TURRET,"
    "INDIRECT CB,0,1200,1";
// The location word "default" is lowercase, and the test expects Type 0 even though the type word
// is VTOL CB.
const std::string kInsideLine =
    "Inside,Level One,0,0,0,10,10,10,0,0,1024,default,VTOL CB,0,100,1";
// ECM.txt rows are shorter, with no range and no type word: after the two models come the location
// word, the power and the design flag, so TURRET gives Type 1 and 600 gives the Power.
const std::string kJammerLine =
    "Jammer,Level All,80,700,250,60,20,150,ECMJAM.KVM,MTMEDIUM.KVM,TURRET,600,1";
const std::string kNullEcmLine = "ZNULLECM,Level All,0,0,0,0,0,0,0,0,DEFAULT,0,0";

// Collects the ID of each item in order, so a whole array's layout can be compared in one
// expectation.
template <class Items>
std::vector<std::string> Ids(const Items& items) {
  std::vector<std::string> ids;
  for (const auto& item : items) ids.push_back(item.ID);
  return ids;
}

// Each test starts from empty standard and project sets, and a game folder that holds only
// Names.txt until a test writes the data files it needs.
class TurretImportTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ResetDataSet(session_, session_.StandardSet);
    ResetDataSet(session_, session_.ProjectSet);
    // Counts editor refreshes: a standard-set import or a failed import expects 0, and a
    // successful project-set import expects 1.
    session_.Hooks.RefreshEditors = [this](const DataSet&) { ++refreshes_; };
    game_ = In("game");
    // Names.txt maps an ID to a quoted name, separated by tabs or a single space, with CRLF line
    // ends and a "//" line among them; Odd and Rig are absent, so their names fall back to the ID
    // with a message.
    WriteFile(game_ / "Names.txt",
              "\r\n// Sensors\r\nSensorCB\t\t\"Counter Battery\"\r\nJammer \"Jam Tower\"\r\n"
              "ZNULLSENSOR\t\"Nothing\"\r\nZNULLECM\t\"No ECM\"\r\nInside\t\"Inner\"\r\n"
              "Spade\t\"Truck\"\r\nFixer\t\"Fixer Arm\"\r\nAuto\t\"Auto Fix\"\r\n"
              "ZNULLCONSTRUCT\t\"None\"\r\nBoss\t\"Boss Unit\"\r\n");
  }

  // The user picks `file` in the folder of the game at the first question.
  void Pick(const std::string& file) {
    // Each queued result answers one file question in turn; when nothing is queued, the question
    // comes back cancelled, as the cancel case relies on.
    ui_.FileResults.push_back({true, PathToBytes(game_ / file), 1});
  }

  fs::path game_;
  SourceFileDialog dialog_;
  // The refresh counter lives on the fixture, so it carries over between the cases of a single
  // test.
  int refreshes_ = 0;
};

TEST_F(TurretImportTest, SensorAndEcmTablesReplaceTheStockSystems) {
  // Both files are expected to be found even though "sensor.txt" and "ECM.TXT" differ in case from
  // the names the import looks for.
  WriteFile(game_ / "sensor.txt", CrLf({kCbLine, kNullSensorLine, kInsideLine}));
  WriteFile(game_ / "ECM.TXT", CrLf({kJammerLine, kNullEcmLine}));
  Pick("sensor.txt");
  const StatsImportResult result = ImportSensorStats(session_, session_.StandardSet, dialog_);
  EXPECT_EQ(result.Error, 0);
  EXPECT_EQ(result.Records, 4);
  const auto& items = session_.StandardSet.Sensors.Items;
  // In the standard set the two null systems take slots 0 and 1, the sensors follow in file order,
  // and the ECM systems come last.
  EXPECT_EQ(Ids(items),
            (std::vector<std::string>{"ZNULLSENSOR", "ZNULLECM", "SensorCB", "Inside", "Jammer"}));
  EXPECT_EQ(items[0].Name, "Nothing");
  // Kind 1 marks slot 1 as the ECM null.
  EXPECT_EQ(items[1].Kind, 1);
  const SensorData& cb = items[2];
  EXPECT_EQ(cb.Name, "Counter Battery");
  EXPECT_EQ(cb.Kind, 0);
  EXPECT_EQ(cb.TechLevel, 6);
  EXPECT_EQ(cb.Type, 2);
  EXPECT_EQ(cb.Cost, 120);
  EXPECT_EQ(cb.BodyPts, 200);
  EXPECT_EQ(cb.TurretGFX, "SNCB.KVM");
  EXPECT_EQ(cb.MountGFX, "MTHEAVY.KVM");
  EXPECT_EQ(cb.Range, 2048);
  EXPECT_EQ(cb.Power, 1200);
  EXPECT_TRUE(cb.DesignWindow);
  EXPECT_EQ(items[3].Type, 0) << "an internal location whatever the type word says";
  const SensorData& jammer = items[4];
  EXPECT_EQ(jammer.Name, "Jam Tower");
  EXPECT_EQ(jammer.Kind, 1);
  EXPECT_EQ(jammer.Type, 1);
  EXPECT_EQ(jammer.Power, 600);
  // Sensor.txt was asked for; ECM.txt and Names.txt were found beside it.
  EXPECT_EQ(ui_.FileDialogs.size(), 1u);
  EXPECT_EQ(ui_.FileDialogs[0].Filter, "Kervane Sensor.txt Data|Sensor.txt");
  // Importing into the standard set neither refreshes the editors nor marks the project as
  // changed.
  EXPECT_EQ(refreshes_, 0);
  EXPECT_FALSE(HasUnsavedChanges(session_.ProjectSet));
}

// RADAR is not a known type word, so the import falls back to Type 1, posts a message and goes on;
// an empty ECM.txt counts as no ECM systems.
TEST_F(TurretImportTest, UnknownSensorTypeIsAStandardSensorWithAMessage) {
  WriteFile(game_ / "Sensor.txt",
            CrLf({"Odd,Level One,1,1,1,1,1,1,0,0,640,TURRET,RADAR,0,5,0"}));
  WriteFile(game_ / "ECM.txt", "");
  Pick("Sensor.txt");
  ASSERT_EQ(ImportSensorStats(session_, session_.ProjectSet, dialog_).Error, 0);
  // In the project set the blank slot 0 stays, so Odd lands in slot 1.
  EXPECT_EQ(session_.ProjectSet.Sensors.Items[1].Type, 1);
  const auto texts = ui_.MessageTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(),
                      "Invalid sensor type for Odd.  Default sensor type has been assumed."),
            texts.end());
  EXPECT_EQ(texts.back(), "Internal Error: Unable to locate name for sensor Odd");
  EXPECT_EQ(session_.ProjectSet.Sensors.Items[1].Name, "Odd");
  // Unlike the standard-set import, this one marks the project as unsaved and refreshes the
  // editors once.
  EXPECT_TRUE(HasUnsavedChanges(session_.ProjectSet));
  EXPECT_EQ(refreshes_, 1);
}

// An ECM import replaces the ECM systems alone, and the compile set is merged again: the
// archive made next carries the new ECM systems.
TEST_F(TurretImportTest, EcmImportKeepsTheSensorsAndIsMergedAgain) {
  SensorData keep;
  keep.ID = "KeepMe";
  SensorData oldEcm;
  oldEcm.ID = "OldJam";
  oldEcm.Kind = 1;
  // The project holds a blank slot, an ECM and a sensor, and is compiled once so the compile set
  // starts out fresh.
  session_.ProjectSet.Sensors.Items = {{}, oldEcm, keep};
  MarkChanged(session_, session_.ProjectSet, 1, 2);
  ASSERT_EQ(PrepareCompileSet(session_), 0);
  ASSERT_FALSE(CompileSetIsStale(session_));

  WriteFile(game_ / "ECM.txt", CrLf({kJammerLine}));
  Pick("ECM.txt");
  // EcmsOnly asks only for ECM.txt and touches only the Kind 1 entries.
  const StatsImportResult result =
      ImportSensorStats(session_, session_.ProjectSet, dialog_, SensorImport::EcmsOnly);
  ASSERT_EQ(result.Error, 0);
  EXPECT_EQ(ui_.FileDialogs[0].Filter, "Kervane ECM.txt Data|ECM.txt");
  // OldJam is dropped, KeepMe moves up a slot, and the new Jammer is appended after it.
  EXPECT_EQ(Ids(session_.ProjectSet.Sensors.Items),
            (std::vector<std::string>{"", "KeepMe", "Jammer"}));
  // Replacing systems marks the compile set stale; once it is prepared again, Jammer is found at a
  // positive index and OldJam gives a negative one.
  EXPECT_TRUE(CompileSetIsStale(session_));
  ASSERT_EQ(PrepareCompileSet(session_), 0);
  EXPECT_GT(FindById(session_.CompileSet, ComponentKind::Ecm, "Jammer"), 0);
  EXPECT_LT(FindById(session_.CompileSet, ComponentKind::Ecm, "OldJam"), 0);
}

TEST_F(TurretImportTest, MaintenanceTablesAndConstructionAlone) {
  // Repair.txt rows: ID, level word, six amounts, location word, turret model, mount model,
  // SkillRate, RepairMisc and the design flag; "turret" gives Type 1 and DEFAULT gives Type 0.
  WriteFile(game_ / "Repair.txt",
            CrLf({"Fixer,Level Two,50,450,300,60,10,120,turret,ARM.KVM,MT.KVM,20,10,1",
                  "Auto,Level All,0,0,0,1,1,1,DEFAULT,0,0,5,0,1"}));
  // Construction.txt rows have no location word and no RepairMisc: the two models are followed by
  // SkillRate and the design flag.
  WriteFile(game_ / "Construction.txt",
            CrLf({"ZNULLCONSTRUCT,Level All,0,0,0,0,0,0,0,0,0,0",
                  "Spade,Level One,17,150,250,50,10,100,SPADE.KVM,MT.KVM,8,1"}));
  // Both files are always asked for, the repair file first.
  Pick("Repair.txt");
  // The second queued pick answers the construction question, which comes after the repair one.
  Pick("Construction.txt");
  ASSERT_EQ(ImportMaintenanceStats(session_, session_.StandardSet, dialog_).Error, 0);
  EXPECT_EQ(ui_.FileDialogs.size(), 2u);
  const auto& items = session_.StandardSet.Maintenance.Items;
  // Construction systems come before repair systems; slot 1 is blank with Kind 1 because
  // Repair.txt has no null row.
  EXPECT_EQ(Ids(items),
            (std::vector<std::string>{"ZNULLCONSTRUCT", "", "Spade", "Fixer", "Auto"}));
  EXPECT_EQ(items[1].Kind, 1);
  const RepairData& spade = items[2];
  EXPECT_EQ(spade.Name, "Truck");
  EXPECT_EQ(spade.Kind, 0);
  EXPECT_EQ(spade.SkillRate, 8);
  EXPECT_TRUE(spade.DesignWindow);
  const RepairData& fixer = items[3];
  EXPECT_EQ(fixer.Kind, 1);
  EXPECT_EQ(fixer.Type, 1);
  EXPECT_EQ(fixer.TurretGFX, "ARM.KVM");
  EXPECT_EQ(fixer.MountGFX, "MT.KVM");
  EXPECT_EQ(fixer.SkillRate, 20);
  EXPECT_EQ(fixer.RepairMisc, 10);
  EXPECT_EQ(items[4].Type, 0);

  // Construction systems alone: the repair systems stay.
  WriteFile(game_ / "Construction.txt", CrLf({"Rig,Level Three,60,500,600,120,20,250,0,0,16,1"}));
  Pick("Construction.txt");
  ASSERT_EQ(ImportMaintenanceStats(session_, session_.StandardSet, dialog_,
                                   MaintenanceImport::ConstructionOnly)
                .Error,
            0);
  // items refers to the same vector, so it shows the new contents: both null slots are blank,
  // Fixer and Auto are kept, and Rig is appended after them.
  EXPECT_EQ(Ids(items), (std::vector<std::string>{"", "", "Fixer", "Auto", "Rig"}));
  // The blank slot 0 keeps Kind 0, the construction null.
  EXPECT_EQ(items[0].Kind, 0);
  EXPECT_EQ(items[4].Name, "Rig");
  EXPECT_EQ(ui_.MessageTexts().back(), "Internal Error: Unable to locate name for repair item Rig");
}

TEST_F(TurretImportTest, BrainTableTurnsDifferencesIntoAmounts) {
  WeaponData gun;
  gun.ID = "Gun";
  gun.Cost = 100;
  gun.BuildTime = 300;
  gun.Weight = 700;
  // The reference weapon is in the standard set while the import goes into the project set, so the
  // weapon lookup reaches the standard weapons.
  session_.StandardSet.Weapons.Items.push_back(gun);
  // Brain.txt rows: ID, level word, differences from the weapon's cost, build time and weight, two
  // unasserted numbers, the weapon ID and a final number.
  WriteFile(game_ / "Brain.txt", CrLf({"ZNULLBRAIN,Level All,0,0,0,0,0,ZNULLWEAPON,0",
                                       "Boss,Level Two,50,-50,0,0,0,Gun,0",
                                       "Plain,Level One,0,0,0,0,0,Gun,0"}));
  Pick("Brain.txt");
  ASSERT_EQ(ImportCommanderStats(session_, session_.ProjectSet, dialog_).Error, 0);
  const auto& items = session_.ProjectSet.Commanders.Items;
  // In the project set ZNULLBRAIN keeps its file order behind the blank slot 0.
  EXPECT_EQ(Ids(items), (std::vector<std::string>{"", "ZNULLBRAIN", "Boss", "Plain"}));
  const CommanderData& boss = items[2];
  EXPECT_EQ(boss.Name, "Boss Unit");
  EXPECT_FALSE(boss.UseRef);
  // Boss adds 50 and -50 to the weapon's 100 and 300, giving 150 and 250; the weight difference of
  // 0 keeps 700, and a nonzero difference clears UseRef.
  EXPECT_EQ(boss.Cost, 150);
  EXPECT_EQ(boss.BuildTime, 250);
  EXPECT_EQ(boss.Weight, 700);
  EXPECT_EQ(boss.TechLevel, 2);
  // All of Plain's differences are zero, so it sets UseRef and keeps the weapon's Cost of 100.
  EXPECT_TRUE(items[3].UseRef);
  EXPECT_EQ(items[3].Cost, 100);
}

TEST_F(TurretImportTest, NothingChangesWhenAnImportDoesNotComplete) {
  SensorData kept;
  kept.ID = "Kept";
  session_.ProjectSet.Sensors.Items.push_back(kept);
  MarkChanged(session_, session_.ProjectSet, 0, -1);
  struct Case {
    const char* what;
    std::string sensors;  // empty: the user cancels the first question
    std::string ecms;
    int error;
    std::string problem;
  };
  // The session carries over from case to case, so the closing expectations also check that
  // earlier cases left nothing behind.
  const std::vector<Case> cases = {
      {"cancelled", "", "", 0, ""},
      {"a word for a number", CrLf({kCbLine}), CrLf({kJammerLine, "Bad,Level One,cheap"}),
       kErrTypeMismatch, "ECM.txt, the line of Bad: Type mismatch (error #13)"},
      {"a missing column", CrLf({kCbLine, "Short,Level One,1,2,3"}), CrLf({kJammerLine}),
       kErrSubscriptOutOfRange, "Sensor.txt, the line of Short: Subscript out of range (error #9)"},
      {"a number too large", CrLf({kCbLine}), CrLf({"Big,Level One,1,99999,1,1,1,1,0,0,A,1,1"}),
       kErrOverflow, "ECM.txt, the line of Big: Overflow (error #6)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StatsImportResult result;
    // No pick is queued here, so the first question is cancelled and the import reports Cancelled
    // with Error 0.
    if (c.sensors.empty()) {
      result = ImportSensorStats(session_, session_.ProjectSet, dialog_);
      EXPECT_TRUE(result.Cancelled);
    } else {
      WriteFile(game_ / "Sensor.txt", c.sensors);
      WriteFile(game_ / "ECM.txt", c.ecms);
      Pick("Sensor.txt");
      result = ImportSensorStats(session_, session_.ProjectSet, dialog_);
    }
    EXPECT_EQ(result.Error, c.error);
    if (!c.problem.empty()) {
      // The message names the file, the row's ID, the error text and its number, then says nothing
      // was imported.
      EXPECT_EQ(ui_.MessageTexts().back(), c.problem + ".  Nothing was imported.");
    }
    EXPECT_EQ(Ids(session_.ProjectSet.Sensors.Items), (std::vector<std::string>{"", "Kept"}));
    EXPECT_FALSE(HasUnsavedChanges(session_.ProjectSet));
    EXPECT_EQ(refreshes_, 0);
  }
}

}  // namespace
}  // namespace tb::test
