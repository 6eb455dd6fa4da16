// Sensors and ECM systems, repair and construction systems and commanders in the compile set:
// how the two shared arrays and the commanders are merged, and what the verification finds in
// them (totals, sensor ranges, reference weapons, too many custom items).

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "compiler/compile_report.h"
#include "compiler/merge.h"
#include "compiler/message_catalogue.h"
#include "compiler/verify_compile_set.h"
#include "core/session.h"
#include "program_folder_fixture.h"

namespace tb::test {
namespace {

std::vector<std::int32_t> Codes(const std::vector<CompileMessage>& messages) {
  std::vector<std::int32_t> codes;
  for (const CompileMessage& m : messages) codes.push_back(m.Code);
  return codes;
}

bool HasNote(const CompileReport& report, const std::string& text) {
  return std::ranges::any_of(report.Notes, [&](const CompileNote& n) { return n.Text == text; });
}

SensorData Sensor(const std::string& id, int kind) {
  SensorData s;
  s.ID = id;
  s.Name = id + " name";
  s.Kind = static_cast<std::int16_t>(kind);
  s.Type = 1;
  return s;
}

class TurretChecksTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ResetDataSet(session_, session_.StandardSet);
    ResetDataSet(session_, session_.ProjectSet);
    session_.StandardSet.Sensors.Items = {Sensor("ZNULLSENSOR", 0), Sensor("ZNULLECM", 1),
                                          Sensor("Radar", 0), Sensor("Jam", 1)};
    WeaponData nullWeapon;
    nullWeapon.ID = "ZNULLWEAPON";
    WeaponData gun;
    gun.ID = "Gun";
    gun.Name = "Gun name";
    session_.StandardSet.Weapons.Items = {nullWeapon, gun};
    CommanderData nullBrain;
    nullBrain.ID = "ZNULLBRAIN";
    nullBrain.WeaponID = "ZNULLWEAPON";
    session_.StandardSet.Commanders.Items = {nullBrain};
  }

  std::vector<std::string> CompiledSensorIds() const {
    std::vector<std::string> ids;
    for (const SensorData& s : session_.CompileSet.Sensors.Items) ids.push_back(s.ID);
    return ids;
  }

  CompileReport Verify() {
    EXPECT_EQ(PrepareCompileSet(session_), 0);
    CompileReport report;
    VerifyCompileSet(session_, report);
    return report;
  }
};

// Within the shared array a project record replaces the record of its ID and sub-kind (a null
// record too, so an imported game table does not bring it twice); new records go behind the
// null records; an ignored record takes its stock record out, but never a null record.
TEST_F(TurretChecksTest, SharedArrayMergesWithinEachSubKind) {
  SensorData nullSensor = Sensor("ZNULLSENSOR", 0);
  nullSensor.Name = "Imported null";
  SensorData radarEcm = Sensor("Radar", 1);  // an ECM system of the sensor's ID
  SensorData gone = Sensor("Jam", 1);
  gone.Ignore = true;
  SensorData keptNull = Sensor("ZNULLECM", 1);
  keptNull.Ignore = true;
  session_.ProjectSet.Sensors.Items = {{}, nullSensor, radarEcm, gone, keptNull, Sensor("zz", 0)};
  MarkChanged(session_, session_.ProjectSet, 1, 2);
  ASSERT_EQ(PrepareCompileSet(session_), 0);
  EXPECT_EQ(CompiledSensorIds(),
            (std::vector<std::string>{"ZNULLSENSOR", "ZNULLECM", "zz", "Radar", "Radar"}));
  const auto& items = session_.CompileSet.Sensors.Items;
  EXPECT_EQ(items[0].Name, "Imported null");
  EXPECT_EQ(items[3].Kind, 0);
  EXPECT_EQ(items[4].Kind, 1);
  EXPECT_FALSE(CompileSetIsStale(session_));
}

TEST_F(TurretChecksTest, TotalsAndTheSensorRangeLimit) {
  SensorData far = Sensor("Far", 0);
  far.Range = 40000;
  SensorData farEcm = Sensor("FarEcm", 1);
  farEcm.Range = 40000;
  session_.ProjectSet.Sensors.Items = {{}, far, farEcm};
  RepairData arm;
  arm.ID = "Arm";
  arm.Name = "Arm name";
  arm.Kind = 1;
  session_.ProjectSet.Maintenance.Items = {{}, arm};
  MarkChanged(session_, session_.ProjectSet, 1, 2);
  MarkChanged(session_, session_.ProjectSet, 4, 2);
  const CompileReport report = Verify();
  EXPECT_TRUE(HasNote(report, "5 total sensors (2 custom)"));
  EXPECT_TRUE(HasNote(report, "1 total repair types (1 custom)"));
  EXPECT_EQ(report.Warnings,
            std::vector<CompileMessage>{MakeMessage(kMsgInvalidSensorRange, "Far name")});
  EXPECT_FALSE(HasErrors(report));
  const int compiled = FindById(session_.CompileSet, ComponentKind::Sensor, "Far");
  EXPECT_EQ(session_.CompileSet.Sensors.Items[static_cast<std::size_t>(compiled)].Range, 32767);
  const int ecm = FindById(session_.CompileSet, ComponentKind::Ecm, "FarEcm");
  EXPECT_EQ(session_.CompileSet.Sensors.Items[static_cast<std::size_t>(ecm)].Range, 40000);
  EXPECT_EQ(MessageText(report.Warnings[0], true), "Sensor: Far name");
}

// Every commander but the null one needs a compiled weapon; a project holds at most 255
// systems of the shared sensor array.
TEST_F(TurretChecksTest, CommandersAndCustomItemCounts) {
  CommanderData good;
  good.ID = "Good";
  good.Name = "Good one";
  good.WeaponID = "Gun";
  CommanderData lost = good;
  lost.ID = "Lost";
  lost.Name = "Lost one";
  lost.WeaponID = "Gone";
  session_.ProjectSet.Commanders.Items = {{}, good, lost};
  MarkChanged(session_, session_.ProjectSet, 5, 2);
  for (int i = 0; i < 256; ++i) {
    session_.ProjectSet.Sensors.Items.push_back(Sensor("S" + std::to_string(i), i % 2));
  }
  MarkChanged(session_, session_.ProjectSet, 1, 2);
  const CompileReport report = Verify();
  EXPECT_EQ(Codes(report.Errors),
            (std::vector<std::int32_t>{kMsgTooManyItems, kMsgUnknownCommanderWeapon}));
  EXPECT_EQ(report.Errors[0].Flags1, 256);
  EXPECT_EQ(MessageText(report.Errors[0], true), "Sensors: 256");
  EXPECT_EQ(report.Errors[1].Item1, "Lost one");
  EXPECT_EQ(report.Errors[1].Item2, "Gone");
  EXPECT_TRUE(HasNote(report, "2 total commanders (2 custom)"));
}

// A comma or a line break in a text of the game files would break the item's line: each is
// error 70, named by the system's kind; the name (Names.txt) may hold commas.
TEST_F(TurretChecksTest, GameFileTextsHoldNoCommaOrLineBreak) {
  SensorData ecm = Sensor("Jam,2", 1);
  ecm.Name = "Jammer, heavy";
  RepairData arm;
  arm.ID = "Arm";
  arm.Name = "Arm\r\nTwo";
  arm.Kind = 1;
  arm.TurretGFX = "arm,.pie";
  CommanderData brain;
  brain.ID = "Brain";
  brain.WeaponID = "Gun,";
  session_.ProjectSet.Sensors.Items = {{}, ecm};
  session_.ProjectSet.Maintenance.Items = {{}, arm};
  session_.ProjectSet.Commanders.Items = {{}, brain};
  for (int kind : {1, 4, 5}) MarkChanged(session_, session_.ProjectSet, kind, 2);
  const CompileReport report = Verify();
  std::vector<std::string> lines;
  for (const CompileMessage& m : report.Errors) {
    if (m.Code == kMsgBrokenGameText) lines.push_back(MessageText(m, true) + " / " + m.Item2);
  }
  std::ranges::sort(lines);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Commander: Brain / reference weapon", "ECM: Jam,2 / internal ID",
                       "Repair: Arm / name", "Repair: Arm / turret model"}));
}

}  // namespace
}  // namespace tb::test
