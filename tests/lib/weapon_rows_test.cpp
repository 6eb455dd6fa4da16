/*
 * Tests ReadWeaponRows and WriteWeaponRow, which read and write weapon rows in the program's
 * quoted, comma-separated database text. Read hands a string to a DtbReader and reads one section
 * in the given mode. An add section fills the stock list afresh, while edit and remove sections
 * place rows by two anchor IDs. Ids and At look at the stock list the rows land in. The cases
 * cover the order of the 56 values, a write-and-read round trip, where the null weapon goes, how a
 * section ends, how anchors place edited rows, and how a bad value is logged without spoiling
 * later rows.
 */
#include "turrets/weapon_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/activity_log.h"
#include "data/dtb_values.h"
#include "data/section_readers.h"
#include "program_folder_fixture.h"

namespace tb::test {
namespace {

// Values 2 to 56 of a row with every number 0 and no models.
std::string RestOfRow(const std::string& name) {
  // Value 2 is the quoted name and values 10 to 17 are the quoted model names, all "0". The rest
  // are bare zeros, 55 values in all.
  std::string row = "\"" + name + "\"";
  for (int i = 3; i <= 56; ++i) row += i >= 10 && i <= 17 ? ",\"0\"" : ",0";
  return row;
}
// A 56-value add row whose name is the ID plus " name" unless one is given.
std::string Row(const std::string& id, const std::string& name = "") {
  return "\"" + id + "\"," + RestOfRow(name.empty() ? id + " name" : name);
}
// An edit row puts two anchor IDs between the ID and the name: the weapon to follow, then the
// weapon to precede.
std::string EditRow(const std::string& id, const std::string& after, const std::string& before,
                    const std::string& name = "") {
  return "\"" + id + "\",\"" + after + "\",\"" + before + "\"," +
         RestOfRow(name.empty() ? id + " name" : name);
}

// One weapon, every value in the order of the database row.
const std::string kFullRow =
    "\"MG1Mk1\",\"Heavy, Machinegun\",7,125,600,1500,200,10,70000,\"GNMMG1\",\"TRMMG1\","
    "\"FXMFLSH\",\"FXBULLT\",\"FXHIT\",\"FXMISS\",\"0\",\"Trail1\",640,100000,75,55,3,1,4,25,18,"
    "64,50,9,40,96,6,11,70001,700,300,-1,1,8,2,3,180,90,30,-1,0,12,128,-1,120,1,0,2,-1,"
    "\"FIRE.WAV\",\"BOOM.WAV\"\r\n";

class WeaponRowsTest : public ProgramFolderTest {
 protected:
  // In every test here the returned count equals the number of weapons in the list after slot 0.
  int Read(const std::string& rows, int mode) {
    DtbReader reader(rows);
    return ReadWeaponRows(session_, reader, mode, 20);
  }
  std::vector<std::string> Ids() const {
    std::vector<std::string> ids;
    for (const auto& weapon : session_.StandardSet.Weapons.Items) ids.push_back(weapon.ID);
    return ids;
  }
  const WeaponData& At(std::size_t index) const {
    return session_.StandardSet.Weapons.Items.at(index);
  }
};

TEST_F(WeaponRowsTest, RowValuesFillTheirFieldsInOrder) {
  // The weapon lands at index 1, since slot 0 is held for the null weapon.
  ASSERT_EQ(Read(kFullRow + "End.Weps\r\n", kSectionAdd), 1);
  const WeaponData& w = At(1);
  EXPECT_EQ(w.ID, "MG1Mk1");
  EXPECT_EQ(w.Name, "Heavy, Machinegun");
  EXPECT_EQ(w.TechLevel, 7);
  EXPECT_EQ(w.Cost, 125);
  EXPECT_EQ(w.BuildTime, 600);
  EXPECT_EQ(w.Weight, 1500);
  EXPECT_EQ(w.HitPoints, 200);
  EXPECT_EQ(w.SystemPoints, 10);
  // Values past 16 bits, such as 70000 here and 100000 and 70001 below, are kept whole.
  EXPECT_EQ(w.BodyPts, 70000);
  // Model values gain a .KVM extension when read, while "0" and the trail model stay as written.
  EXPECT_EQ(w.MuzzleGFX, "GNMMG1.KVM");
  EXPECT_EQ(w.TurretGFX, "TRMMG1.KVM");
  EXPECT_EQ(w.FiringGFX, "FXMFLSH.KVM");
  EXPECT_EQ(w.ShotGFX, "FXBULLT.KVM");
  EXPECT_EQ(w.ExploHitGFX, "FXHIT.KVM");
  EXPECT_EQ(w.ExploMissGFX, "FXMISS.KVM");
  EXPECT_EQ(w.ExploSplashGFX, "0");
  EXPECT_EQ(w.TrailGFX, "Trail1");
  EXPECT_EQ(w.ShortRange, 640);
  EXPECT_EQ(w.LongRange, 100000);
  EXPECT_EQ(w.ShortHit, 75);
  EXPECT_EQ(w.LongHit, 55);
  EXPECT_EQ(w.ShotReload, 3);
  EXPECT_EQ(w.Explosions, 1);
  EXPECT_EQ(w.SalvoFire, 4);
  EXPECT_EQ(w.SalvoReload, 25);
  EXPECT_EQ(w.Firepower, 18);
  EXPECT_EQ(w.BlastRadius, 64);
  EXPECT_EQ(w.RadiusHit, 50);
  EXPECT_EQ(w.RadiusDamage, 9);
  EXPECT_EQ(w.Incendiary, 40);
  EXPECT_EQ(w.IncenSize, 96);
  EXPECT_EQ(w.IncenDamage, 6);
  EXPECT_EQ(w.ShotVisible, 11);
  EXPECT_EQ(w.ImpactVisible, 70001);
  EXPECT_EQ(w.Airspeed, 700);
  EXPECT_EQ(w.IDFHeight, 300);
  // A -1 flag reads as true, and so does RotateSide's 180.
  EXPECT_TRUE(w.UseMoving);
  EXPECT_EQ(w.WeaponClass, 1);
  EXPECT_EQ(w.Type, 8);
  EXPECT_EQ(w.FlightPath, 2);
  EXPECT_EQ(w.Warhead, 3);
  EXPECT_TRUE(w.RotateSide);
  EXPECT_EQ(w.RotateUp, 90);
  EXPECT_EQ(w.RotateDown, 30);
  EXPECT_TRUE(w.ExploFacesCam);
  EXPECT_FALSE(w.ShotFacesCam);
  EXPECT_EQ(w.ShotRecoil, 12);
  EXPECT_EQ(w.MinimumRange, 128);
  EXPECT_TRUE(w.ExploLight);
  EXPECT_EQ(w.ExploSize, 120);
  // The two target flags 1 and 0 give Targets 1. The 2 after them is the VTOL salvo count, and the
  // last -1 sets DesignWindow.
  EXPECT_EQ(w.Targets, 1);
  EXPECT_EQ(w.VTOLSalvoes, 2);
  EXPECT_TRUE(w.DesignWindow);
  EXPECT_EQ(w.FiringSoundFX, "FIRE.WAV");
  EXPECT_EQ(w.ExploSoundFX, "BOOM.WAV");
  EXPECT_FALSE(w.Ignore);
  EXPECT_FALSE(w.AutoEnable);

  DtbWriter out;
  WriteWeaponRow(out, w);
  // Writing the weapon back gives the same bytes: true flags write -1 again and RotateSide writes
  // 180.
  EXPECT_EQ(out.Bytes(), kFullRow);
}

TEST_F(WeaponRowsTest, WrittenRowReadsBackAsTheSameWeapon) {
  WeaponData w;
  w.ID = "LAS-2";
  // The writer turns the double quotes in this name into single quotes, as the find below and the
  // adjusted expected name show.
  w.Name = "Pulse \"Laser\", mk 2";
  w.Type = 4;
  w.TechLevel = 6;
  w.Cost = -5;
  // BuildTime and HitPoints sit at the 16-bit limits, and Weight and BodyPts lie far past them;
  // all are read back unchanged.
  w.BuildTime = 32767;
  w.HitPoints = -32768;
  w.SystemPoints = 3;
  w.Weight = -2000000;
  w.BodyPts = 2000000000;
  w.DesignWindow = true;
  w.ShotRecoil = -40;
  w.MinimumRange = 1;
  w.ShortRange = 2;
  w.LongRange = 3;
  w.ShortHit = 4;
  w.LongHit = 5;
  w.ShotFacesCam = true;
  w.ExploFacesCam = false;
  w.ShotReload = 6;
  w.SalvoReload = 7;
  w.Explosions = 8;
  w.SalvoFire = 9;
  w.ShotVisible = 10;
  w.Firepower = 11;
  w.WeaponClass = 1;
  w.Warhead = 5;
  w.BlastRadius = 12;
  w.RadiusHit = 13;
  w.RadiusDamage = 14;
  w.ImpactVisible = 15;
  w.Incendiary = 16;
  w.IncenSize = 17;
  w.IncenDamage = 18;
  w.Airspeed = 19;
  w.IDFHeight = 20;
  w.UseMoving = false;
  w.FlightPath = 5;
  w.RotateSide = false;
  w.RotateDown = 255;
  w.RotateUp = 0;
  w.Targets = 3;
  w.VTOLSalvoes = 21;
  w.ExploLight = false;
  w.TurretGFX = "TRLAS.KVM";
  w.MuzzleGFX = "0";
  w.FiringGFX = "";
  w.ShotGFX = "FX-LASER.KVM";
  w.ExploHitGFX = "Hit.Kvm";
  w.ExploMissGFX = "MISS.KVM";
  w.ExploSplashGFX = "SPLASH.KVM";
  w.ExploSize = 200;
  w.TrailGFX = "trail.kvm";
  w.FiringSoundFX = "laser.wav";
  w.ExploSoundFX = "";

  DtbWriter out;
  WriteWeaponRow(out, w);
  const std::string row = out.Bytes();
  EXPECT_NE(row.find("\"Pulse 'Laser', mk 2\""), std::string::npos);
  EXPECT_NE(row.find(",0,255,0,"), std::string::npos);  // RotateSide, RotateUp, RotateDown
  EXPECT_NE(row.find(",1,1,21,"), std::string::npos);   // ground, aircraft, VTOL salvoes

  std::vector<std::string> values;
  DtbReader count(row);
  while (!count.AtEnd()) values.push_back(count.ReadValue());
  EXPECT_EQ(values.size(), 56u);

  ASSERT_EQ(Read(row, kSectionAdd), 1);
  WeaponData expected = w;
  expected.Name = "Pulse 'Laser', mk 2";
  // Apart from the quotes in the name, every field survives the write and the read.
  EXPECT_EQ(At(1), expected);
}

TEST_F(WeaponRowsTest, AddSectionPutsTheNullWeaponFirstAndAppendsTheRest) {
  session_.Log.Configure(folder_, true, &clock_);
  session_.Log.StartLog();
  // Reading the one OLD row returns 1, the single weapon after the empty slot 0.
  EXPECT_EQ(Read(CrLf({Row("OLD"), "End.Weps"}), kSectionAdd), 1);
  // A second add section starts again; rows may run over several lines.
  EXPECT_EQ(Read(CrLf({Row("CANNON1"), "\"ZNULLWEAPON\"", RestOfRow("No weapon"), "",
                       Row("CANNON2"), "End.Weps"}),
                 kSectionAdd),
            2);
  // OLD is gone, and the null weapon, third in the section, moves to slot 0 while the others keep
  // their order. The returned 2 leaves the null weapon out.
  EXPECT_EQ(Ids(), (std::vector<std::string>{"ZNULLWEAPON", "CANNON1", "CANNON2"}));
  EXPECT_EQ(At(0).Name, "No weapon");
  session_.Log.FlushLog();
  // The log records the same count of available weapons.
  EXPECT_NE(ReadFile(In(kLogFileName)).find("<UL>\\par\\li270{\\cf3 2} weapons available"),
            std::string::npos);
}

TEST_F(WeaponRowsTest, EndValueStopsTheSectionAndTakesItsLine) {
  // The end value matches in any letter case, and a bare "end" also ends the section.
  for (const std::string end : {"End.Weps", "end", "END.WEPS"}) {
    SCOPED_TRACE(end);
    DtbReader reader(CrLf({Row("GUN"), end, "New.Graphix"}));
    EXPECT_EQ(ReadWeaponRows(session_, reader, kSectionAdd, 20), 1);
    // The end line is consumed, so the next read starts on the line after it.
    EXPECT_EQ(reader.ReadLine(), "New.Graphix");
  }
  // Without an end line the section runs to the end of the file.
  EXPECT_EQ(Read(CrLf({Row("GUN1"), Row("GUN2"), "", ""}), kSectionAdd), 2);
}

TEST_F(WeaponRowsTest, EditRowsGoByTheirAnchors) {
  struct Case {
    std::string row;
    std::vector<std::string> order;
  };
  // A found before-anchor wins; otherwise the row follows its after-anchor, and with neither found
  // it is appended. Matching heeds case, so "a" does not find A.
  const std::vector<Case> cases = {
      {EditRow("NEW", "A", "C"), {"ZNULLWEAPON", "A", "B", "NEW", "C"}},
      {EditRow("NEW", "A", "missing"), {"ZNULLWEAPON", "A", "NEW", "B", "C"}},
      {EditRow("NEW", "C", "B"), {"ZNULLWEAPON", "A", "NEW", "B", "C"}},
      {EditRow("NEW", "missing", "missing"), {"ZNULLWEAPON", "A", "B", "C", "NEW"}},
      {EditRow("NEW", "", ""), {"ZNULLWEAPON", "A", "B", "C", "NEW"}},
      {EditRow("NEW", "0", "a"), {"ZNULLWEAPON", "A", "B", "C", "NEW"}},
      {EditRow("NEW", "", "A"), {"ZNULLWEAPON", "NEW", "A", "B", "C"}},
      // Nothing goes in front of the null weapon.
      {EditRow("NEW", "", "ZNULLWEAPON"), {"ZNULLWEAPON", "NEW", "A", "B", "C"}},
      // An existing weapon is overwritten where it stands, whatever its anchors say.
      {EditRow("B", "C", "A", "B again"), {"ZNULLWEAPON", "A", "B", "C"}},
  };
  // Edit and remove sections place rows the same way in these cases.
  for (const int mode : {kSectionEdit, kSectionRemove}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.row.substr(0, 30));
      // Each case starts from a freshly added list, so no case sees another's rows.
      Read(CrLf({Row("ZNULLWEAPON"), Row("A"), Row("B"), Row("C"), "End.Weps"}), kSectionAdd);
      Read(CrLf({c.row, "End.Weps"}), mode);
      EXPECT_EQ(Ids(), c.order);
    }
  }
  // The last case left B renamed in its own slot.
  EXPECT_EQ(At(2).Name, "B again");
}

TEST_F(WeaponRowsTest, NullWeaponRowInAnEditSectionHasNoAnchors) {
  Read(CrLf({Row("ZNULLWEAPON"), Row("A"), "End.Weps"}), kSectionAdd);
  // The null weapon's row has no anchors, yet the B row after it is still read with its two
  // anchors and lands after A.
  EXPECT_EQ(Read(CrLf({Row("ZNULLWEAPON", "Nothing at all"), EditRow("B", "A", ""), "End.Weps"}),
                 kSectionEdit),
            2);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"ZNULLWEAPON", "A", "B"}));
  EXPECT_EQ(At(0).Name, "Nothing at all");
  EXPECT_EQ(At(2).Name, "B name");
}

TEST_F(WeaponRowsTest, BadValueIsLoggedAndTheRowsAfterItStayIntact) {
  session_.Log.Configure(folder_, true, &clock_);
  session_.Log.StartLog();
  std::string bad = Row("BAD");
  // The first ",0," follows the name, so value 3 is the one replaced.
  bad.replace(bad.find(",0,"), 3, ",lots,");  // the tech level
  EXPECT_EQ(Read(CrLf({bad, Row("GOOD"), "End.Weps"}), kSectionAdd), 2);
  // The bad row is still stored, and the GOOD row after it is read whole. With no null row in the
  // section, slot 0 stays empty.
  EXPECT_EQ(Ids(), (std::vector<std::string>{"", "BAD", "GOOD"}));
  EXPECT_EQ(At(2).Name, "GOOD name");
  session_.Log.FlushLog();
  // The warning gives the bad text and the ID of its row.
  EXPECT_NE(ReadFile(In(kLogFileName))
                .find("{\\cf12 Warning}:  Bad value \"lots\" in the row of BAD\\par\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace tb::test
