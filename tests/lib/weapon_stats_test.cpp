/*
 * Tests how weapons become the game's tables and back. WriteWeaponStats writes Weapons.txt and
 * WeaponSounds.txt from the merged compile set, while WeaponRowText, WeaponStatsLine and
 * ParseWeaponRow turn one weapon into a comma-separated line and back. SetUp names the six warhead
 * rows and gives the stock a null weapon and two plain weapons. Project weapons with the same ID
 * override those after AddToProject marks the project changed. LaserLineWith spoils one column of
 * the laser's line to test how each column is read, and the editor case shows ParseWeaponRow
 * asking about each bad column, then about applying the rest.
 */
#include "turrets/weapon_stats.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "compiler/build_folder.h"
#include "compiler/merge.h"
#include "core/errors.h"
#include "core/session.h"
#include "data/data_set.h"
#include "program_folder_fixture.h"

namespace tb::test {
namespace {

namespace fs = std::filesystem;

// Warhead row n is named kWarheadNames[n - 1], so Warhead 5 is "Anti Aircraft" and 3 is "Bunker
// Buster".
constexpr const char* kWarheadNames[] = {"Anti Personnel", "Anti Tank", "Artillery Round",
                                         "Bunker Buster",  "Flamer",    "Anti Aircraft"};

// Every model is "0" and both sounds are "-1". TechLevel 7 is the value that "Level All" reads as.
WeaponData NullWeapon() {
  WeaponData w;
  w.ID = "ZNULLWEAPON";
  w.Name = "Null Weapon";
  w.TechLevel = 7;
  for (std::string* model : {&w.MuzzleGFX, &w.TurretGFX, &w.FiringGFX, &w.ShotGFX, &w.ExploHitGFX,
                             &w.ExploMissGFX, &w.ExploSplashGFX, &w.TrailGFX}) {
    *model = "0";
  }
  w.VTOLSalvoes = 1;      // the file has 0 for the null weapon whatever it holds
  w.DesignWindow = true;  // likewise
  w.FiringSoundFX = "-1";
  w.ExploSoundFX = "-1";
  return w;
}

// Starts from the null weapon so every other field is zero, then names it after its ID and clears
// the three fields the null weapon sets.
WeaponData PlainWeapon(std::string id) {
  WeaponData w = NullWeapon();
  w.ID = std::move(id);
  w.Name = w.ID;
  w.TechLevel = 0;
  w.VTOLSalvoes = 0;
  w.DesignWindow = false;
  return w;
}

// Every column that is written in a way of its own.
WeaponData Laser() {
  WeaponData w;
  w.ID = "Laser-Z";
  w.Name = "Laser Z";
  w.TechLevel = 5;
  w.Cost = 150;
  w.BuildTime = 900;
  w.Weight = 1200;
  w.HitPoints = 80;
  w.SystemPoints = 3;
  w.BodyPts = 400;
  w.MuzzleGFX = "MZLAS.KVM";
  w.TurretGFX = "TRLAS.KVM";
  w.FiringGFX = "FXLAS.KVM";
  w.ShotGFX = "0";
  w.ExploHitGFX = "XPHIT.KVM";
  w.ExploMissGFX = "XPMISS.KVM";
  w.ExploSplashGFX = "XPSPL.KVM";
  w.TrailGFX = "0";
  w.ShortRange = 1024;
  w.LongRange = 2048;
  w.ShortHit = 70;
  w.LongHit = 50;
  w.ShotReload = 15;
  w.Explosions = 1;
  w.Firepower = 120;
  w.BlastRadius = 64;
  w.RadiusHit = 40;
  w.RadiusDamage = 30;
  w.Incendiary = 20;
  w.IncenDamage = 9;
  w.IncenSize = 96;
  w.ShotVisible = 5;
  w.ImpactVisible = 12;
  w.Airspeed = 2000;
  w.UseMoving = true;
  w.WeaponClass = 1;
  w.Type = 4;        // "Energy / Laser"
  w.FlightPath = 4;  // "Erratic-Direct"
  w.Warhead = 5;     // row 6
  w.RotateSide = true;
  w.RotateUp = 90;
  w.RotateDown = 10;
  w.ExploFacesCam = true;
  w.ShotRecoil = 25;
  w.MinimumRange = 128;
  w.ExploLight = true;
  w.ExploSize = 150;
  w.Targets = 2;  // aircraft only
  w.VTOLSalvoes = 2;
  w.DesignWindow = true;
  w.FiringSoundFX = "las.wav";
  w.ExploSoundFX = "zap.wav";
  return w;
}

// Holds the laser's columns 0 to 48 as both the data line and the file write them: tech level 5
// appears as Level One-Three and RotateDown 10 as -10. Each test adds the last three columns,
// which differ between the two lines.
const std::string kLaserLine =
    "Laser-Z,Level One-Three,150,900,1200,80,3,400,"
    "MZLAS.KVM,TRLAS.KVM,FXLAS.KVM,0,XPHIT.KVM,XPMISS.KVM,XPSPL.KVM,0,"
    "1024,2048,70,50,15,1,0,0,120,64,40,30,20,9,96,5,12,2000,0,"
    "YES,HEAT,ENERGY,ERRATIC-DIRECT,ANTI AIRCRAFT,180,90,-10,YES,NO,25,128,YES,150,";

// The data line of the laser with one column replaced (or cut after 30 columns for -1).
std::string LaserLineWith(const Session& session, int column, const std::string& text) {
  std::vector<std::string> columns = SplitStatsLine(WeaponRowText(session, Laser()));
  if (column < 0) {
    // Thirty columns are too few, and ParseWeaponRow reports that as subscript out of range.
    columns.resize(30);
  } else {
    columns[static_cast<std::size_t>(column)] = text;
  }
  std::string line = columns[0];
  for (std::size_t i = 1; i < columns.size(); ++i) line += "," + columns[i];
  return line;
}

class WeaponStatsTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ResetDataSet(session_, session_.StandardSet);
    ResetDataSet(session_, session_.ProjectSet);
    for (int row = 1; row <= kWarheadRows; ++row) {
      session_.StandardSet.Warheads.Rows[static_cast<std::size_t>(row)].Name =
          kWarheadNames[row - 1];
    }
    session_.StandardSet.Weapons.Items = {NullWeapon(), PlainWeapon("Rocket-A"),
                                          PlainWeapon("Mg-B")};
  }

  void AddToProject(WeaponData weapon) {
    session_.ProjectSet.Weapons.Items.push_back(std::move(weapon));
    MarkChanged(session_, session_.ProjectSet, 6, 2);
  }

  fs::path Stats(std::string_view name) const { return StatsFolder(session_) / std::string(name); }
};

TEST_F(WeaponStatsTest, CompiledTablesFollowEveryColumnRule) {
  WeaponData rocket = PlainWeapon("Rocket-A");
  rocket.Cost = 100;
  rocket.Type = 13;       // "Las_Sat"
  rocket.FlightPath = 1;  // "Indirect"
  rocket.Targets = 3;     // ground and aircraft
  rocket.SalvoFire = 1;   // compiled as single fire
  rocket.ShotReload = 20;
  rocket.SalvoReload = 35;
  rocket.FiringSoundFX = "rkt.wav";
  rocket.ExploSoundFX = "boom.wav";
  AddToProject(rocket);
  WeaponData gone = PlainWeapon("Mg-B");
  gone.Ignore = true;
  AddToProject(gone);
  AddToProject(Laser());
  WeaponData ghost = Laser();
  ghost.ID = "Ghost";
  ghost.Ignore = true;
  AddToProject(ghost);
  // A stale table under another letter case, which the compile removes.
  WriteFile(Stats("weapons.TXT"), "left from an older compile");

  ASSERT_EQ(PrepareCompileSet(session_), 0);
  ASSERT_EQ(WriteWeaponStats(session_), 0);

  // TechLevel 0 is written as Don't Display. The rocket's one-shot salvo is written as single
  // fire, with its salvo reload, 35, in the ShotReload column. The ignored Mg-B and Ghost are
  // absent, and the stock Mg-B goes with them. The null line shows MISC and ends in 0,0, though
  // the null weapon holds class 0, one VTOL salvo and DesignWindow set.
  EXPECT_EQ(ReadFile(Stats("Weapons.txt")),
            CrLf({"ZNULLWEAPON,Level All,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
                  "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
                  "NO,MISC,CANNON,DIRECT,ANTI PERSONNEL,0,0,0,NO,NO,0,0,NO,0,0,0,0",
                  "Rocket-A,Don't Display,100,0,0,0,0,0,0,0,0,0,0,0,0,0,"
                  "0,0,0,0,35,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
                  "NO,KINETIC,LAS_SAT,INDIRECT,ANTI PERSONNEL,0,0,0,NO,NO,0,0,NO,0,100,0,0",
                  kLaserLine + "1,2,1"}));
  // Only weapons with sounds get a sound row, numbered from 101 in compile order.
  EXPECT_EQ(ReadFile(Stats("WeaponSounds.txt")),
            CrLf({"Rocket-A,rkt.wav,boom.wav, 101", "Laser-Z,las.wav,zap.wav, 102"}));
  EXPECT_FALSE(fs::exists(Stats("weapons.TXT")));
  EXPECT_EQ(ui_.Drawn, "Compiling weapon data..\r\ndone!\r\n");
  EXPECT_EQ(session_.CurrentOperation, "CompileKVA: Weapon Data");
  // The correction is the compile set's; the project keeps the user's values.
  EXPECT_EQ(session_.ProjectSet.Weapons.Items[1].SalvoFire, 1);
}

// With no project weapons, both old tables are deleted whatever their letter case and nothing is
// drawn, yet the operation name is still set.
TEST_F(WeaponStatsTest, AProjectWithoutWeaponsLeavesTheGameTablesAlone) {
  WriteFile(Stats("Weapons.txt"), "old");
  WriteFile(Stats("WEAPONSOUNDS.TXT"), "old");
  ASSERT_EQ(WriteWeaponStats(session_), 0);
  EXPECT_TRUE(fs::is_empty(StatsFolder(session_)));
  EXPECT_EQ(session_.CurrentOperation, "CompileKVA: Weapon Data");
  EXPECT_EQ(ui_.Drawn, "");
}

TEST_F(WeaponStatsTest, TheWriterMergesAStaleCompileSetItself) {
  AddToProject(Laser());
  // WriteWeaponStats merges the changed project on its own when no PrepareCompileSet came first.
  ASSERT_EQ(WriteWeaponStats(session_), 0);  // no PrepareCompileSet before
  EXPECT_NE(ReadFile(Stats("Weapons.txt")).find("Laser-Z,"), std::string::npos);
}

TEST_F(WeaponStatsTest, TheDataLineDiffersFromTheFileOnlyWhereItShould) {
  WeaponData laser = Laser();
  // Targets 2 is 50 in the data line but 1 in the file, while the last two columns match.
  EXPECT_EQ(WeaponRowText(session_, laser), kLaserLine + "50,2,1");
  EXPECT_EQ(WeaponStatsLine(session_, laser), kLaserLine + "1,2,1");
  // The null weapon's data line keeps its own class, KINETIC, and ends with Targets 0, one VTOL
  // salvo and the design flag, where the file writes MISC and 0,0.
  const std::string nullLine = WeaponRowText(session_, NullWeapon());
  EXPECT_NE(nullLine.find(",NO,KINETIC,CANNON,"), std::string::npos);
  EXPECT_EQ(nullLine.substr(nullLine.size() - 6), ",0,1,1");
}

TEST_F(WeaponStatsTest, DataLinesReadBackToTheSameWeapon) {
  for (WeaponData original : {Laser(), PlainWeapon("Plain"), NullWeapon()}) {
    SCOPED_TRACE(original.ID);
    // Column 49 reads 0 back as Targets 1, so a weapon with Targets 0 is first set to 1.
    if (original.Targets == 0) original.Targets = 1;  // a line cannot say "no targets"
    WeaponData parsed;
    // These start values differ from what the line holds, so the compare proves the parse
    // overwrote them.
    parsed.Type = 7;  // the values that "CANNON" and "DIRECT" must overwrite
    parsed.FlightPath = 2;
    parsed.TechLevel = 3;
    ASSERT_EQ(ParseWeaponRow(session_, parsed, WeaponRowText(session_, original), false), 0);
    // The data line carries no name or sounds, so those are copied over before comparing.
    parsed.Name = original.Name;
    parsed.FiringSoundFX = original.FiringSoundFX;
    parsed.ExploSoundFX = original.ExploSoundFX;
    EXPECT_EQ(parsed, original);
  }
}

TEST_F(WeaponStatsTest, ColumnsThatAreReadInAWayOfTheirOwn) {
  struct Case {
    int column;
    std::string text;
    std::function<bool(const WeaponData&)> holds;
  };
  // Column 49 maps 0 to Targets 1, 1 to 50 to Targets 2, and above 50 to Targets 3. Class, type
  // and warhead words match in any letter case. UseMoving is false only for "no". An unknown type
  // or warhead word keeps the weapon's value.
  const std::vector<Case> cases = {
      {1, "Level One-Three", [](const WeaponData& w) { return w.TechLevel == 5; }},
      {1, "Level All", [](const WeaponData& w) { return w.TechLevel == 7; }},
      {1, "level one", [](const WeaponData& w) { return w.TechLevel == 0; }},
      {42, "-10", [](const WeaponData& w) { return w.RotateDown == 10; }},
      {49, "0", [](const WeaponData& w) { return w.Targets == 1; }},
      {49, "1", [](const WeaponData& w) { return w.Targets == 2; }},
      {49, "50", [](const WeaponData& w) { return w.Targets == 2; }},
      {49, "51", [](const WeaponData& w) { return w.Targets == 3; }},
      {49, "100", [](const WeaponData& w) { return w.Targets == 3; }},
      {36, "misc", [](const WeaponData& w) { return w.WeaponClass == 1; }},
      {36, "KINETIC", [](const WeaponData& w) { return w.WeaponClass == 0; }},
      {35, "no", [](const WeaponData& w) { return !w.UseMoving; }},
      {35, "maybe", [](const WeaponData& w) { return w.UseMoving; }},
      {37, "a-a gun", [](const WeaponData& w) { return w.Type == 10; }},
      {37, "Energy", [](const WeaponData& w) { return w.Type == 4; }},
      {37, "SPOON", [](const WeaponData& w) { return w.Type == 4; }},  // kept
      {38, "homing-indirect", [](const WeaponData& w) { return w.FlightPath == 3; }},
      {39, "bunker buster", [](const WeaponData& w) { return w.Warhead == 3; }},
      {39, "SPOON", [](const WeaponData& w) { return w.Warhead == 5; }},  // kept
      {40, "90", [](const WeaponData& w) { return w.RotateSide; }},
      {40, "0", [](const WeaponData& w) { return !w.RotateSide; }},
      {51, "0", [](const WeaponData& w) { return !w.DesignWindow; }},
      {51, "True", [](const WeaponData& w) { return w.DesignWindow; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + " " + c.text);
    // Each case starts from the laser, so a kept value is the laser's own.
    WeaponData weapon = Laser();
    ASSERT_EQ(ParseWeaponRow(session_, weapon, LaserLineWith(session_, c.column, c.text), false),
              0);
    EXPECT_TRUE(c.holds(weapon));
  }
}

TEST_F(WeaponStatsTest, ABadColumnLeavesTheWeaponUnchanged) {
  struct Case {
    int column;  // -1: the line ends early
    std::string text;
    int error;
  };
  // 32768 overflows Cost, 99999999999 Weight, and 256 RotateUp. A positive RotateDown overflows,
  // the column holding it as a negative number, and -1 overflows ExploSize. An empty number is a
  // type mismatch, and DesignWindow rejects "yes" though it takes "True".
  const std::vector<Case> cases = {
      {-1, "", kErrSubscriptOutOfRange}, {2, "cheap", kErrTypeMismatch},
      {2, "", kErrTypeMismatch},         {2, "32768", kErrOverflow},
      {4, "99999999999", kErrOverflow},  {41, "256", kErrOverflow},
      {42, "10", kErrOverflow},          {48, "-1", kErrOverflow},
      {51, "yes", kErrTypeMismatch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + " " + c.text);
    WeaponData weapon = PlainWeapon("Before");
    EXPECT_EQ(ParseWeaponRow(session_, weapon, LaserLineWith(session_, c.column, c.text), false),
              c.error);
    // A failed parse leaves every field as it was, and with the ask flag off no message is shown.
    EXPECT_EQ(weapon, PlainWeapon("Before"));
  }
  EXPECT_TRUE(ui_.Messages.empty());
}

TEST_F(WeaponStatsTest, TheEditorAsksAboutEachBadColumnAndBeforeApplying) {
  // The column names in the messages come from the shipped data.
  CopyShippedData();  // the column names
  std::vector<std::string> columns = SplitStatsLine(WeaponRowText(session_, Laser()));
  columns[2] = "cheap";
  columns[41] = "999";
  std::string line = columns[0];
  for (std::size_t i = 1; i < columns.size(); ++i) line += "," + columns[i];

  WeaponData before = PlainWeapon("Before");
  before.Cost = 7;
  before.RotateUp = 3;
  WeaponData weapon = before;
  ui_.Answers = {Answer::Yes, Answer::No};
  // Yes ignores the Cost error; No at RotateUp stops the parse, which returns that column's error
  // and leaves the weapon unchanged.
  EXPECT_EQ(ParseWeaponRow(session_, weapon, line, true), kErrOverflow);
  EXPECT_EQ(weapon, before);
  ASSERT_EQ(ui_.Messages.size(), 2u);
  EXPECT_EQ(ui_.Messages[0].Text,
            "Invalid Cost parameter (#2) for this weapon.\r\n"
            "Ignore this error and apply other changes to this weapon?");
  EXPECT_EQ(ui_.Messages[0].Title, "Type mismatch");
  EXPECT_EQ(ui_.Messages[0].Buttons, MessageButtons::YesNo);
  EXPECT_EQ(ui_.Messages[1].Text.substr(0, 36), "Invalid RotateUp parameter (#41) for");
  EXPECT_EQ(ui_.Messages[1].Title, "Overflow");

  ui_.Messages.clear();
  ui_.Answers = {Answer::Yes, Answer::Yes, Answer::No};
  // Ignoring both errors but declining the confirmation returns 0 and still changes nothing.
  EXPECT_EQ(ParseWeaponRow(session_, weapon, line, true), 0);
  EXPECT_EQ(weapon, before) << "not applied";
  ASSERT_EQ(ui_.Messages.size(), 3u);
  EXPECT_EQ(ui_.Messages[2].Text, "Apply these changes to the current weapon?");
  EXPECT_EQ(ui_.Messages[2].Title, "Confirmation");

  ui_.Answers = {Answer::Yes, Answer::Yes, Answer::Yes};
  // With every answer Yes, the other columns are applied and the two ignored ones keep the
  // weapon's earlier values.
  EXPECT_EQ(ParseWeaponRow(session_, weapon, line, true), 0);
  EXPECT_EQ(weapon.ID, "Laser-Z");
  EXPECT_EQ(weapon.Cost, 7) << "the ignored columns keep the weapon's values";
  EXPECT_EQ(weapon.RotateUp, 3);
  EXPECT_EQ(weapon.BuildTime, 900);
}

}  // namespace
}  // namespace tb::test
