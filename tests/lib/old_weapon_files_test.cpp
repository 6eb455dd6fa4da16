// Weapon data of the program's first versions: the numbered tables and the text files of
// versions 1.0.0, 1.1.0 and 1.3.0, loaded as a project.

#include "turrets/old_weapon_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/file_io.h"
#include "core/standards.h"
#include "core/text.h"
#include "data/data_set.h"
#include "data/file_loading.h"
#include "data/master_database.h"
#include "data/project_import.h"
#include "data/stats_import.h"
#include "program_folder_fixture.h"
#include "turrets/weapon_stats.h"

namespace tb::test {
namespace {

// Indexed by WeaponData::FlightPath, so the order of the words matches the values.
const char* const kFlightWords[] = {"DIRECT",          "INDIRECT",       "HOMING-DIRECT",
                                    "HOMING-INDIRECT", "ERRATIC-DIRECT", "SWEEP"};
// Indexed by WeaponData::Warhead in the same way.
const char* const kWarheadWords[] = {"ANTI PERSONNEL", "ANTI TANK", "ARTILLERY ROUND",
                                     "BUNKER BUSTER",  "FLAMER",    "ANTI AIRCRAFT"};

// A weapon's record as the old versions wrote it. `durability`: hit points (1.0.0, 1.1.0) or
// body points (1.3.0).
std::vector<std::string> OldRecord(const WeaponData& w, int version, long long durability) {
  // n writes numbers in decimal, and yes writes "YES" or "NO".
  auto n = [](long long v) { return std::to_string(v); };
  auto yes = [](bool v) { return std::string(v ? "YES" : "NO"); };
  std::vector<std::string> lines;
  // Only 1.3.0 records begin with ID and name; the older files give a record's weapon by its
  // position alone.
  if (version == 130) lines = {w.ID, w.Name};
  // Targets 1 is written as 0 and 2 as 50, and any other value as 100.
  const int targets = w.Targets == 1 ? 0 : w.Targets == 2 ? 50 : 100;
  // 32 lines that every version has, in file order. RotateSide is written as 360 or 0, and
  // RotateDown with its sign turned.
  for (std::string line : {n(w.Cost),
                           n(w.BuildTime),
                           n(w.Weight),
                           n(durability),
                           n(w.ShortRange),
                           n(w.LongRange),
                           n(w.ShortHit),
                           n(w.LongHit),
                           n(w.ShotReload),
                           n(w.SalvoFire),
                           n(w.SalvoReload),
                           n(w.Firepower),
                           n(w.BlastRadius),
                           n(w.RadiusHit),
                           n(w.RadiusDamage),
                           n(w.Incendiary),
                           n(w.IncenDamage),
                           n(w.IncenSize),
                           n(w.Airspeed),
                           n(w.IDFHeight),
                           std::string(w.UseMoving ? "PARTIAL" : "NO"),
                           std::string(w.WeaponClass ? "HEAT" : "KINETIC"),
                           ToUpper(WeaponTypeListText(w.Type)),
                           std::string(kFlightWords[w.FlightPath]),
                           std::string(kWarheadWords[w.Warhead]),
                           n(w.RotateSide ? 360 : 0),
                           n(w.RotateUp),
                           n(-static_cast<int>(w.RotateDown)),
                           n(w.MinimumRange),
                           yes(w.ExploLight),
                           n(targets),
                           n(w.VTOLSalvoes)}) {
    lines.push_back(line);
  }
  // 1.1.0 adds six lines: the design-window flag and five graphics and sound names, giving 38
  // lines a record.
  if (version >= 110) {
    for (std::string line : {yes(w.DesignWindow), w.MuzzleGFX, w.TurretGFX, w.ShotGFX,
                             w.FiringSoundFX, w.ExploSoundFX}) {
      lines.push_back(line);
    }
  }
  // 1.3.0 adds 14 more, for 54 lines with ID and name. The "x" and "y" lines are fixed. The hit
  // explosion is written lower-cased with a blank after it, which the 1.3.0 test expects not to
  // count as a change.
  if (version >= 130) {
    for (std::string line :
         {std::string("x"), std::string("y"), std::string(TechLevelText(w.TechLevel)),
          yes(w.ExploFacesCam), n(w.ImpactVisible), n(w.ShotVisible), n(w.ShotRecoil),
          yes(w.ShotFacesCam), n(w.ExploSize), w.FiringGFX, ToLower(w.ExploHitGFX) + " ",
          w.ExploMissGFX, w.ExploSplashGFX, w.TrailGFX}) {
      lines.push_back(line);
    }
  }
  return lines;
}

std::string Join(const std::vector<std::string>& lines) {
  return JoinCrLf(lines);
}

class OldWeaponFilesTest : public ProgramFolderTest {
 protected:
  // The standard set holds the shipped master file, which names standard 1.11; the project set
  // starts empty.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    CopyShippedData();
    ResetDataSet(session_, session_.StandardSet);
    ASSERT_EQ(ReadMasterFile(session_, In("standard.dtb")), 1);
    ASSERT_EQ(session_.StandardInfo.StandardID, "1.11");
    ResetDataSet(session_, session_.ProjectSet);
    // The 1.10 standard's stock weapons, which the old files are compared with.
    SilentSession();
  }

  // A second Session with its own scripted interaction, quiet_: loading Version110.sdb into it
  // leaves session_ on 1.11 and adds nothing to ui_'s messages.
  void SilentSession() {
    standard110_ = std::make_unique<Session>(quiet_, clock_);
    standard110_->ProgramFolder = session_.ProgramFolder;
    ResetDataSet(*standard110_, standard110_->StandardSet);
    ASSERT_EQ(ReadMasterFile(*standard110_, In("standard.dtb")), 1);
    ASSERT_EQ(LoadStandard(*standard110_, "Version110.sdb"), 0);
  }

  // FindById's result is used as an index with no check, so the ID must be one of the 1.10 stock
  // weapons.
  const WeaponData& Stock(std::string_view id) const {
    const DataSet& set = standard110_->StandardSet;
    return set.Weapons.Items[static_cast<std::size_t>(FindById(set, ComponentKind::Weapon, id))];
  }

  // A text file of version 1.0.0 or 1.1.0 with every record at its stock values, `change`
  // applied to each record (0-based number, weapon, hit points) first.
  std::string TextFile(int version, std::function<void(int, WeaponData&, long long&)> change = {}) {
    // A 1.0.0 file starts with the count line "78"; a 1.1.0 file starts with "Ver: 1.1.0" and then
    // "78".
    std::vector<std::string> lines = {version == 100 ? "78" : "Ver: 1.1.0"};
    if (version == 110) lines.push_back("78");
    // Records are numbered 1 to 79; a number with no ID, such as 79, gets a default WeaponData.
    for (int i = 0; i < 79; ++i) {
      const std::string_view id = OldTextWeaponID(i + 1);
      WeaponData w = id.empty() ? WeaponData{} : Stock(id);
      // Hit points pass through `change` apart from the weapon, because OldRecord writes its
      // durability argument and not the weapon's own field.
      long long hitPoints = w.HitPoints;
      if (change) change(i, w, hitPoints);
      for (const std::string& line : OldRecord(w, version, hitPoints)) lines.push_back(line);
    }
    return Join(lines);
  }

  // The path as the byte string that the loaders take.
  std::string Path(const std::string& name) const { return PathToBytes(In(name)); }

  ScriptedInteraction quiet_;
  std::unique_ptr<Session> standard110_;
};

// OldWeaponID follows the 1.10 stock list index by index, and gives an empty ID for -1 and 200.
// OldTextWeaponID is 1-based: 0 and 79 are empty, and 1 names stock item 1.
TEST_F(OldWeaponFilesTest, TheTablesFollowTheStockListOf110) {
  const auto& stock = standard110_->StandardSet.Weapons.Items;
  ASSERT_EQ(stock.size(), OldWeaponCount());
  for (std::size_t i = 0; i < stock.size(); ++i) {
    EXPECT_EQ(OldWeaponID(static_cast<int>(i)), stock[i].ID) << i;
  }
  EXPECT_EQ(OldWeaponID(0), "ZNULLWEAPON");
  EXPECT_EQ(OldWeaponID(200), "");
  EXPECT_EQ(OldWeaponID(-1), "");
  EXPECT_EQ(OldTextWeaponID(0), "");
  EXPECT_EQ(OldTextWeaponID(1), stock[1].ID);
  EXPECT_EQ(OldTextWeaponID(79), "");
}

// Records that match stock add no weapons (Last stays 0) and raise no message. The set's format
// version is the one read from the file.
TEST_F(OldWeaponFilesTest, AFileOfStockValuesAddsNothing) {
  for (int version : {100, 110}) {
    WriteFile(In("old.dat"), TextFile(version));
    DataSet loaded;
    EXPECT_EQ(LoadFile(session_, Path("old.dat"), loaded), kFileOldWeapons) << version;
    EXPECT_EQ(loaded.Weapons.Last(), 0) << version;
    EXPECT_EQ(loaded.FormatVersion, version);
    // The text after << is built only when the check fails, that is when Messages is not empty, so
    // front() is then valid.
    EXPECT_TRUE(ui_.Messages.empty()) << ui_.Messages.front().Text;
  }
}

TEST_F(OldWeaponFilesTest, ChangedHitPointsAskOnceAndYesMakesThemBodyPoints) {
  const std::string fifth(OldTextWeaponID(5));
  // The file is loaded once answering Yes and once answering No to the single question.
  for (const bool yes : {true, false}) {
    ui_.Messages.clear();
    ui_.Answers = {yes ? Answer::Yes : Answer::No};
    // Records 5 and 7 have changed hit points (the answer holds for the rest of the file);
    // record 5 a changed cost too.
    const std::string both = TextFile(110, [](int i, WeaponData& w, long long& hp) {
      if (i == 4 || i == 6) hp += 11;
      if (i == 4) w.Cost = static_cast<std::int16_t>(w.Cost + 1);
    });
    WriteFile(In("old.txt"), both);
    LoadFileByName(session_, Path("old.txt"));
    // Exactly one question, although two records have changed hit points.
    ASSERT_EQ(ui_.Messages.size(), 1u);
    EXPECT_EQ(ui_.Messages[0].Title, "KVP 1.0 Conversion");
    EXPECT_EQ(ui_.Messages[0].Text,
              "Convert hit-point values to Body Points (weapon durability) ??\r\n"
              "A weapon has been found with modified Hit Points.");
    EXPECT_EQ(ui_.Messages[0].Buttons, MessageButtons::YesNo);
    const DataSet& project = session_.ProjectSet;
    ASSERT_EQ(project.Weapons.Last(), yes ? 2 : 1);
    const WeaponData& w = project.Weapons.Items[1];
    EXPECT_EQ(w.ID, fifth);
    // Yes makes the changed hit points, stock plus 11, into body points; No keeps the stock body
    // points. Hit points come out at the stock value either way.
    EXPECT_EQ(w.BodyPts, yes ? Stock(fifth).HitPoints + 11 : Stock(fifth).BodyPts);
    EXPECT_EQ(w.HitPoints, Stock(fifth).HitPoints);
    // The converted file names the 1.10 standard, which the load then switched to.
    EXPECT_EQ(project.Standard, "Version110.sdb");
    EXPECT_EQ(session_.StandardInfo.StandardID, "1.10");
  }
}

// The file holds an unchanged stock record, one with changed cost and tech level, a renamed copy
// under a new ID, a null weapon with cost 99, and then the rest of the stock. Only the changed
// record and the renamed copy come out as weapons.
TEST_F(OldWeaponFilesTest, Version130CarriesIdsNamesAndTheLaterValues) {
  WeaponData changed = Stock(OldWeaponID(3));
  changed.Cost = static_cast<std::int16_t>(changed.Cost + 5);
  changed.TechLevel = 6;
  WeaponData added = Stock(OldWeaponID(4));
  added.ID = "Rocket-Homemade";
  added.Name = "Homemade Rocket";
  WeaponData null = Stock("ZNULLWEAPON");
  null.Cost = 99;
  std::vector<std::string> lines = {"Ver: 1.3.0", "3"};
  const WeaponData unchanged = Stock(OldWeaponID(2));
  for (const WeaponData* w :
       std::initializer_list<const WeaponData*>{&unchanged, &changed, &added, &null}) {
    // 1.3.0 records carry body points as their durability value.
    for (const std::string& line : OldRecord(*w, 130, w->BodyPts)) lines.push_back(line);
  }
  // The rest of the stock weapons' records, unchanged.
  for (std::size_t i = 5; i < OldWeaponCount(); ++i) {
    const WeaponData& w = Stock(OldWeaponID(static_cast<int>(i)));
    for (const std::string& line : OldRecord(w, 130, w.BodyPts)) lines.push_back(line);
  }
  WriteFile(In("old13.txt"), Join(lines));
  DataSet loaded;
  ASSERT_EQ(LoadFile(session_, Path("old13.txt"), loaded), kFileOldWeapons);
  ASSERT_EQ(loaded.Weapons.Last(), 2);
  // Explosion models differing in case and blanks only do not count as a change.
  EXPECT_EQ(loaded.Weapons.Items[1].ID, changed.ID);
  EXPECT_EQ(loaded.Weapons.Items[1].Cost, changed.Cost);
  EXPECT_EQ(loaded.Weapons.Items[1].TechLevel, 6);
  EXPECT_EQ(loaded.Weapons.Items[2].ID, "Rocket-Homemade");
  EXPECT_EQ(loaded.Weapons.Items[2].Name, "Homemade Rocket");
  EXPECT_EQ(loaded.Weapons.Items[2].LongRange, added.LongRange);
  EXPECT_EQ(loaded.Weapons.Version, 130);
  EXPECT_EQ(loaded.Standard, "Version110.sdb");
  EXPECT_EQ(loaded.LoadedKinds & 1u, 1u);
}

// Each broken file must bring up one message naming the file and the fault, and leave the
// project's file name, its one weapon and the 1.11 standard as they were.
TEST_F(OldWeaponFilesTest, BrokenFilesAreRefusedAndTheProjectStays) {
  WeaponData mine;
  mine.ID = "MINE";
  session_.ProjectSet.Weapons.Items.push_back(mine);
  session_.ProjectSet.FileName = "current.kvp";
  std::string full = TextFile(100);
  struct Case {
    std::string bytes;
    std::string shown;
  };
  // Split so that single lines can be cut off or replaced.
  const std::vector<std::string> lines = SplitLines(full);
  std::vector<std::string> word = lines;
  word[3] = "many";
  // Cut at 100 lines, the 1.0.0 file holds the count line and three whole 32-line records (97
  // lines), plus three lines of the fourth record. The last case has "lots" where the 1.1.0 count
  // line belongs.
  const Case cases[] = {
      {Join(std::vector<std::string>(lines.begin(), lines.begin() + 100)),
       "\"; it ends after 100 lines; the weapon records are incomplete."},
      {Join(word), "\"; line 4 holds \"many\" where a number belongs."},
      {"Ver: 1.1.0\r\nlots\r\n", "\"; line 2 holds \"lots\" where a number belongs."},
  };
  for (const Case& c : cases) {
    ui_.Messages.clear();
    WriteFile(In("broken.txt"), c.bytes);
    LoadFileByName(session_, Path("broken.txt"));
    ASSERT_EQ(ui_.Messages.size(), 1u) << c.shown;
    EXPECT_EQ(ui_.Messages[0].Text, "Cannot load \"" + Path("broken.txt") + c.shown);
    // The failed load must not take over the project's file name.
    EXPECT_EQ(session_.ProjectSet.FileName, "current.kvp");
    ASSERT_EQ(session_.ProjectSet.Weapons.Last(), 1);
    EXPECT_EQ(session_.StandardInfo.StandardID, "1.11");
  }
}

TEST_F(OldWeaponFilesTest, ImportingFromAnOldFileKeepsTheStandard) {
  // The import reads an old file into a set of its own: the program stays on its standard
  // (the file's 1.10 is named only by the set) and the chosen weapon lands in the project.
  WriteFile(In("old.txt"), TextFile(110, [](int i, WeaponData& w, long long&) {
              if (i == 4) w.Cost = static_cast<std::int16_t>(w.Cost + 1);
            }));
  DataSet other;
  ASSERT_EQ(LoadFile(session_, Path("old.txt"), other), kFileOldWeapons);
  EXPECT_EQ(other.Standard, "Version110.sdb");
  EXPECT_EQ(session_.StandardInfo.StandardID, "1.11");
  // Only the fifth record differs from stock, so it is the one row offered for import.
  const std::vector<ImportRow> rows = ListImportRows(session_, other);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].ID, OldTextWeaponID(5));
  EXPECT_EQ(ImportIntoProject(session_, other, rows).Copied, 1);
  // Only the chosen weapon is appended to the project, while the program stays on the 1.11
  // standard.
  EXPECT_EQ(session_.ProjectSet.Weapons.Items.back().ID, OldTextWeaponID(5));
  EXPECT_EQ(session_.StandardInfo.StandardID, "1.11");
}

}  // namespace
}  // namespace tb::test
