/*
 * Tests ImportWeaponStats, which asks for a game's Weapons.txt, reads its comma-separated lines
 * and replaces a data set's weapons. Names come from Names.txt and sounds from WeaponSounds.txt,
 * both found beside it. The fixture writes those files into a game folder, queues the file
 * dialog's answer in ui_ before each import, and counts editor refreshes through the session hook.
 * The project starts saved, with one weapon "Old" behind its empty slot 0. Each test can then tell
 * whether the import replaced it, marked the project changed and refreshed the editors, or left
 * all three untouched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/merge.h"
#include "core/errors.h"
#include "core/session.h"
#include "data/data_set.h"
#include "program_folder_fixture.h"
#include "turrets/weapon_stats.h"

namespace tb::test {
namespace {

namespace fs = std::filesystem;

// Weapons.txt lines as a game ships them.
const std::string kNullLine =
    "ZNULLWEAPON,Level All,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
    "NO,MISC,CANNON,DIRECT,ANTI PERSONNEL,0,0,0,NO,NO,0,0,NO,0,0,0,0";
// Has every column filled, a tech level range, a negative rotate-down value and a row in the
// sounds file.
const std::string kLaserLine =
    "Laser-Z,Level One-Three,150,900,1200,80,3,400,MZLAS.KVM,TRLAS.KVM,FXLAS.KVM,0,XPHIT.KVM,"
    "XPMISS.KVM,XPSPL.KVM,0,1024,2048,70,50,15,1,0,0,120,64,40,30,20,9,96,5,12,2000,0,YES,HEAT,"
    "ENERGY,ERRATIC-DIRECT,ANTI AIRCRAFT,180,90,-10,YES,NO,25,128,YES,150,1,2,1";
// Has no sound row; its type, warhead and tech level come from the words ROCKET, ANTI TANK and
// Level Two.
const std::string kRocketLine =
    "Rocket-A,Level Two,100,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,35,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
    "NO,KINETIC,ROCKET,INDIRECT,ANTI TANK,0,0,0,NO,NO,0,0,NO,0,100,0,0";

class WeaponImportTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ResetDataSet(session_, session_.StandardSet);
    ResetDataSet(session_, session_.ProjectSet);
    // Warhead words are matched against these names, and row n holds names[n - 1].
    const char* names[] = {"Anti Personnel", "Anti Tank", "Artillery Round",
                           "Bunker Buster",  "Flamer",    "Anti Aircraft"};
    for (int row = 1; row <= kWarheadRows; ++row) {
      session_.StandardSet.Warheads.Rows[static_cast<std::size_t>(row)].Name = names[row - 1];
    }
    // Counts refreshes, so a test can tell whether the import refreshed the editors once or not at
    // all.
    session_.Hooks.RefreshEditors = [this](const DataSet&) { ++refreshes_; };
    WeaponData old;
    old.ID = "Old";
    session_.ProjectSet.Weapons.Items.push_back(old);
    MarkChanged(session_, session_.ProjectSet, 0, -1);  // saved
    game_ = In("game");
  }

  void WriteGame(const std::string& weapons) {
    WriteFile(game_ / "weapons.txt", weapons);
    // The sounds file also has a row for an ID with no weapon and a row too short to hold sounds;
    // neither stops the import.
    WriteFile(game_ / "WEAPONSOUNDS.TXT",
              CrLf({"Laser-Z,las.wav,zap.wav, 101", "Unknown,a.wav,b.wav, 102", "short,line"}));
    // Names.txt opens with a blank line, and its entries part ID and quoted name with tabs or with
    // one space.
    WriteFile(game_ / "Names.txt",
              "\r\n// Weapons\r\nZNULLWEAPON\t\t\"Nothing\"\r\nLaser-Z \"Laser Zed\"\r\n"
              "Rocket-A\t\t\"Rocket Alpha\"");
  }

  StatsImportResult Import(DataSet& set) {
    // Queues the chosen file for the one dialog the import opens; the cancelled case below skips
    // this.
    ui_.FileResults.push_back({true, (game_ / "weapons.txt").string(), 1});
    return ImportWeaponStats(session_, set, dialog_);
  }

  std::vector<std::string> ProjectIds() const {
    std::vector<std::string> ids;
    for (const WeaponData& weapon : session_.ProjectSet.Weapons.Items) ids.push_back(weapon.ID);
    return ids;
  }

  fs::path game_;
  SourceFileDialog dialog_;
  int refreshes_ = 0;
};

TEST_F(WeaponImportTest, AGamesTablesReplaceTheProjectsWeapons) {
  // The blank line is skipped, so three records are read.
  WriteGame(CrLf({kNullLine, kLaserLine, "", kRocketLine}));
  const StatsImportResult result = Import(session_.ProjectSet);
  EXPECT_EQ(result.Error, 0);
  EXPECT_FALSE(result.Cancelled);
  EXPECT_EQ(result.Records, 3);

  // The imported weapons follow the empty slot 0 in file order, and Old is gone.
  EXPECT_EQ(ProjectIds(), (std::vector<std::string>{"", "ZNULLWEAPON", "Laser-Z", "Rocket-A"}));
  const auto& weapons = session_.ProjectSet.Weapons.Items;
  EXPECT_EQ(weapons[1].Name, "Nothing");
  EXPECT_EQ(weapons[2].Name, "Laser Zed") << "the blank form of a names line";
  EXPECT_EQ(weapons[3].Name, "Rocket Alpha");
  EXPECT_EQ(weapons[2].FiringSoundFX, "las.wav");
  EXPECT_EQ(weapons[2].ExploSoundFX, "zap.wav");
  EXPECT_EQ(weapons[3].FiringSoundFX, "");
  // ROCKET gives Type 3, ANTI TANK the warhead of row 2 (index 1), and Level Two tech level 2.
  EXPECT_EQ(weapons[3].Type, 3);
  EXPECT_EQ(weapons[3].Warhead, 1);
  EXPECT_EQ(weapons[3].TechLevel, 2);
  // The file's -10 is kept as 10.
  EXPECT_EQ(weapons[2].RotateDown, 10);

  // Only the first file was asked for; the others were found beside it, in any letter case.
  ASSERT_EQ(ui_.FileDialogs.size(), 1u);
  EXPECT_EQ(ui_.FileDialogs[0].Filter, "Kervane Weapons.txt Data|Weapons.txt");
  EXPECT_TRUE(ui_.FileDialogs[0].MustExist);
  EXPECT_EQ(ui_.MessageTexts(),
            std::vector<std::string>{"Please locate the \"Weapons.txt\" source file."});
  // The chosen file's folder and name are written back to the dialog.
  EXPECT_EQ(dialog_.InitialFolder, game_.string());
  EXPECT_EQ(dialog_.FileName, "weapons.txt");

  // A finished import marks the project changed and refreshes the editors once.
  EXPECT_TRUE(HasUnsavedChanges(session_.ProjectSet));
  EXPECT_EQ(refreshes_, 1);
}

TEST_F(WeaponImportTest, NothingChangesWhenTheImportDoesNotComplete) {
  WriteGame(CrLf({kNullLine, kLaserLine}));
  struct Case {
    const char* what;
    std::string weapons;  // empty: the user cancels the first question
    int error;
    std::string told;  // the box that says which line stopped the import
  };
  const std::vector<Case> cases = {
      {"cancelled", "", 0, ""},
      {"a line with a word for a number", CrLf({kLaserLine, "Bad,Level One,cheap"}),
       kErrTypeMismatch, "Weapons.txt, the line of Bad: Type mismatch (error #13)"},
      {"a short line", CrLf({kLaserLine, "Bad,Level One,1,2"}), kErrSubscriptOutOfRange,
       "Weapons.txt, the line of Bad: Subscript out of range (error #9)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StatsImportResult result;
    // With no dialog answer queued, the import is cancelled before any file is read.
    if (c.weapons.empty()) {
      result = ImportWeaponStats(session_, session_.ProjectSet, dialog_);
      EXPECT_TRUE(result.Cancelled);
    } else {
      WriteFile(game_ / "weapons.txt", c.weapons);
      result = Import(session_.ProjectSet);
    }
    EXPECT_EQ(result.Error, c.error);
    if (!c.told.empty()) {
      // Each failure names the ID on the line that stopped it and adds that nothing was imported.
      EXPECT_EQ(ui_.MessageTexts().back(), c.told + ".  Nothing was imported.");
    }
    // Any failure leaves the project's weapons, its saved state and the editors as they were.
    EXPECT_EQ(ProjectIds(), (std::vector<std::string>{"", "Old"}));
    EXPECT_FALSE(HasUnsavedChanges(session_.ProjectSet));
    EXPECT_EQ(refreshes_, 0);
  }
}

TEST_F(WeaponImportTest, AWeaponWithoutANameIsNamedByItsId) {
  WriteGame(CrLf({kLaserLine}));
  // Overwrites Names.txt so its only entry sits on the first line, where the lookup does not find
  // it.
  WriteFile(game_ / "Names.txt", "Laser-Z\t\t\"On the first line, so never found\"\r\n");
  EXPECT_EQ(Import(session_.ProjectSet).Error, 0);
  // A weapon whose name isn't found takes its ID, and the user is told.
  EXPECT_EQ(session_.ProjectSet.Weapons.Items[1].Name, "Laser-Z");
  EXPECT_EQ(ui_.MessageTexts().back(), "Internal Error: Unable to locate name for Laser-Z");
}

TEST_F(WeaponImportTest, RebuiltStockKeepsTheNullWeaponFirstAndIsMergedAgain) {
  WeaponData stock;
  stock.ID = "Stock";
  session_.StandardSet.Weapons.Items = {WeaponData{}, stock};
  ASSERT_EQ(PrepareCompileSet(session_), 0);

  WriteGame(CrLf({kLaserLine, kNullLine, kRocketLine}));
  // Importing into the stock replaces all of it: the empty slot and Stock are gone. The null
  // weapon moves to slot 0, though the file lists it second.
  EXPECT_EQ(Import(session_.StandardSet).Error, 0);
  const auto& weapons = session_.StandardSet.Weapons.Items;
  ASSERT_EQ(weapons.size(), 3u);
  EXPECT_EQ(weapons[0].ID, "ZNULLWEAPON");
  EXPECT_EQ(weapons[1].ID, "Laser-Z");
  // The stock import does not mark the project changed.
  EXPECT_FALSE(HasUnsavedChanges(session_.ProjectSet));

  ASSERT_EQ(PrepareCompileSet(session_), 0);
  std::vector<std::string> merged;
  for (const WeaponData& weapon : session_.CompileSet.Weapons.Items) merged.push_back(weapon.ID);
  // Merging again puts the project's Old right after the null weapon, ahead of the rebuilt stock's
  // Laser-Z and Rocket-A.
  EXPECT_EQ(merged, (std::vector<std::string>{"ZNULLWEAPON", "Old", "Laser-Z", "Rocket-A"}));
}

}  // namespace
}  // namespace tb::test
