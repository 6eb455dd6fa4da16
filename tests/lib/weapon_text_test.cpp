// The plain-text weapon export and the plain-text project save, byte for byte.

#include "turrets/weapon_text.h"

#include <gtest/gtest.h>

#include "core/file_io.h"
#include "data/data_set.h"
#include "data/project_text.h"
#include "program_folder_fixture.h"

namespace tb::test {
namespace {

// Both the export and the project text begin with these bytes: two lines ended by CR LF, each
// followed by an empty line. An empty project writes nothing else.
const std::string kHeader = "KVTB 2.5.0.Text\r\n\r\nKVP.Standard=1.11 Update\r\n\r\n";

// One weapon with a value in almost every field, chosen so the text shows each formatting rule.
// Tenths such as ShotVisible 25 appear as 2.5, and a salvo count above one turns on both salvo
// reload lines.
WeaponData Salvo() {
  WeaponData w;
  w.ID = "RocketPod";
  w.Name = "Mini-Rocket Pod";
  w.Type = 3;
  w.TechLevel = 5;
  w.AutoEnable = true;
  w.DesignWindow = true;
  w.Cost = 75;
  w.BuildTime = 500;
  w.BodyPts = 120;
  w.Weight = 400;
  w.RotateSide = true;
  w.RotateUp = 60;
  w.RotateDown = 10;
  w.MinimumRange = 64;
  w.ShortRange = 768;
  w.LongRange = 1152;
  w.ShortHit = 65;
  w.LongHit = 50;
  w.Targets = 3;
  w.FlightPath = 2;
  w.Airspeed = 1200;
  w.IDFHeight = 0;
  w.ShotVisible = 25;
  w.ShotRecoil = 3;
  w.Firepower = 40;
  w.WeaponClass = 1;
  w.Warhead = 4;
  w.BlastRadius = 128;
  w.RadiusHit = 50;
  w.RadiusDamage = 20;
  w.ImpactVisible = 8;
  w.Incendiary = 30;
  w.IncenSize = 64;
  w.IncenDamage = 6;
  w.ShotReload = 12;
  w.SalvoFire = 8;
  w.SalvoReload = 155;
  w.TurretGFX = "GNMRCK.KVM";
  w.MuzzleGFX = "MZROCK.KVM";
  w.FiringSoundFX = "rocket.wav";
  w.ShotGFX = "FXROCK.KVM";
  w.ExploHitGFX = "FXEXP.KVM";
  w.ExploSoundFX = "boom.wav";
  w.ExploSize = 120;
  w.ExploLight = true;
  return w;
}

// The whole block is compared byte for byte. It begins with an empty line, and the space after
// RotateSide= is expected as it stands. Fields never set in Salvo, such as FiringGFX and
// ExploMissGFX, still get an empty line, and WeaponClass has no line of its own. Coded fields are
// spelled out: Type 3 as Rocket, TechLevel 5 as Tech1 and Tech3 Yes with Tech2 No, and SalvoReload
// 155 as 15.5 sec.
TEST(WeaponTextTest, ABlockHoldsEveryValue) {
  EXPECT_EQ(WeaponTextBlock(Salvo()), CrLf({"",
                                            "Begin Weapon.RocketPod",
                                            "  .Name=Mini-Rocket Pod",
                                            "  .Type=Rocket",
                                            "  .Tech1=Yes",
                                            "  .Tech2=No",
                                            "  .Tech3=Yes",
                                            "  .AutoEnable=Yes",
                                            "  .DesignWindow=Yes",
                                            "  .Cost=75",
                                            "  .BuildTime=500",
                                            "  .BodyPts=120",
                                            "  .Weight=400",
                                            "  .RotateSide= Yes",
                                            "  .RotateUp=60",
                                            "  .RotateDown=10",
                                            "  .MinimumRange=64",
                                            "  .ShortRange=768",
                                            "  .LongRange=1152",
                                            "  .ShortHit=65%",
                                            "  .LongHit=50%",
                                            "  .TargetGround=Yes",
                                            "  .TargetAircraft=Yes",
                                            "  .UseMoving=No",
                                            "  .FlightPath=Homing-Direct",
                                            "  .Airspeed=1200",
                                            "  .IDFHeight=0",
                                            "  .ShotVisible=2.5",
                                            "  .ShotRecoil=3",
                                            "  .Firepower=40",
                                            "  .Warhead=Thermal Flamer",
                                            "  .BlastRadius=128",
                                            "  .RadiusHit=50",
                                            "  .RadiusDamage=20",
                                            "  .ImpactVisible=8",
                                            "  .Incendiary=3 sec",
                                            "  .IncenSize=64",
                                            "  .IncenDamage=6",
                                            "  .ShotReload=1.2 sec",
                                            "  .SalvoFire=8 shots",
                                            "  .SalvoReload=15.5 sec",
                                            "  Salvo Reload Time=15.5 sec",
                                            "  .TurretGFX=GNMRCK.KVM",
                                            "  .MuzzleGFX=MZROCK.KVM",
                                            "  .FiringGFX=",
                                            "  .FiringSoundFX=rocket.wav",
                                            "  .ShotGFX=FXROCK.KVM",
                                            "  .ShotFacesCam=No",
                                            "  .ExploHitGFX=FXEXP.KVM",
                                            "  .ExploMissGFX=",
                                            "  .ExploSplashGFX=",
                                            "  .ExploSoundFX=boom.wav",
                                            "  .ExploFacesCam=No",
                                            "  .ExploSize=120%",
                                            "  .ExploLight=Yes",
                                            "End Weapon"}));
}

// Checks which optional lines appear for salvo, VTOL-salvo and blast values by searching for
// substrings rather than comparing the whole block.
TEST(WeaponTextTest, OptionalLinesFollowTheirValues) {
  struct Case {
    const char* what;
    std::int16_t salvo;
    std::int16_t vtol;
    std::int32_t blast;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  // Salvo counts of 0 and 1 both print as .SalvoFire=0. A count of 1, or any VTOL salvoes, still
  // adds the Salvo Reload Time line, while .SalvoReload is absent in all three cases. RadiusHit
  // and RadiusDamage are left out at blast radius 0 and kept at 1.
  const Case cases[] = {
      {"single fire",
       0,
       0,
       0,
       {"\r\n  .SalvoFire=0\r\n  .TurretGFX="},
       {"Salvo Reload Time", "VTOL Salvoes", "RadiusHit", "RadiusDamage"}},
      {"single-fire VTOL",
       0,
       4,
       0,
       {"\r\n  .SalvoFire=0\r\n  Salvo Reload Time=15.5 sec\r\n  VTOL Salvoes=4\r\n"},
       {".SalvoReload", "RadiusHit"}},
      {"one shot a salvo",
       1,
       0,
       1,
       {"\r\n  .SalvoFire=0\r\n  Salvo Reload Time=15.5 sec\r\n  .TurretGFX=",
        "  .BlastRadius=1\r\n  .RadiusHit=50\r\n"},
       {"VTOL Salvoes"}},
  };
  // Each case starts from Salvo and overrides only three fields, so every other line stays as in
  // the full-block test. A failure names the case and the text that was searched for.
  for (const Case& c : cases) {
    WeaponData w = Salvo();
    w.SalvoFire = c.salvo;
    w.VTOLSalvoes = c.vtol;
    w.BlastRadius = c.blast;
    const std::string block = WeaponTextBlock(w);
    for (const std::string& text : c.present) {
      EXPECT_NE(block.find(text), std::string::npos) << c.what << ": " << text;
    }
    for (const std::string& text : c.absent) {
      EXPECT_EQ(block.find(text), std::string::npos) << c.what << ": " << text;
    }
  }
}

class ProjectTextTest : public ProgramFolderTest {
 protected:
  // The folder fixture's SetUp runs first, so session_ points at the new folder before both data
  // sets are reset.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ResetDataSet(session_, session_.StandardSet);
    ResetDataSet(session_, session_.ProjectSet);
  }
};

TEST_F(ProjectTextTest, TheExportAndTheProjectSaveWriteHeaderChartAndWeapons) {
  // With no weapons the export is just the header; a return of 0 marks success.
  ASSERT_EQ(WriteWeaponText(session_, In("empty.txt").string()), 0);
  EXPECT_EQ(ReadFile(In("empty.txt")), kHeader);

  // Weapons come from the project set, and one weapon adds its block right after the header.
  session_.ProjectSet.Weapons.Items.push_back(Salvo());
  ASSERT_EQ(WriteWeaponText(session_, In("weapons.txt").string()), 0);
  EXPECT_EQ(ReadFile(In("weapons.txt")), kHeader + WeaponTextBlock(Salvo()));

  // The chart only when the project changed it.
  EXPECT_EQ(ProjectText(session_), kHeader + WeaponTextBlock(Salvo()));
  // Changing one modifier in the project's chart makes a Warheads section appear straight after
  // the header and before the weapon blocks.
  session_.ProjectSet.Warheads.Rows[3].Modifiers[0] = 77;
  const std::string text = ProjectText(session_);
  EXPECT_EQ(text.find(kHeader + "\r\nBegin Warheads\r\n"), 0u);
  EXPECT_NE(text.find("End Warheads\r\n" + WeaponTextBlock(Salvo())), std::string::npos);
  // SaveProjectText writes exactly the string that ProjectText returns.
  ASSERT_EQ(SaveProjectText(session_, In("project.txt").string()), 0);
  EXPECT_EQ(ReadFile(In("project.txt")), text);
}

TEST_F(ProjectTextTest, AFileThatCannotBeWrittenSaysSo) {
  // A folder where the file should go cannot be replaced by it.
  WriteFile(In("project.txt/kept"), "kept");
  // A negative return marks failure. Exactly one message must be shown, and its text must begin
  // with the path; rfind at position 0 is a prefix test.
  EXPECT_LT(SaveProjectText(session_, In("project.txt").string()), 0);
  ASSERT_EQ(ui_.Messages.size(), 1u);
  EXPECT_EQ(ui_.Messages[0].Title, "Export failed");
  EXPECT_EQ(ui_.Messages[0].Text.rfind("Could not write " + In("project.txt").string(), 0), 0u);
  // The file already in the folder is left untouched by the failed save.
  EXPECT_EQ(ReadFile(In("project.txt/kept")), "kept");
}

}  // namespace
}  // namespace tb::test
