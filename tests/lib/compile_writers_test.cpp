// The compile writers on the shipped standard, as a compile runs them one after the other.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "compiler/build_folder.h"
#include "compiler/merge.h"
#include "compiler/names_output.h"
#include "compiler/resource_lists.h"
#include "core/session.h"
#include "data/data_set.h"
#include "data/master_database.h"
#include "program_folder_fixture.h"
#include "turrets/warhead_stats.h"
#include "turrets/weapon_stats.h"

namespace tb::test {
namespace {

namespace fs = std::filesystem;

// Loads the shipped standard into StandardSet before each test, expecting ReadMasterFile to return
// 1. StandardSet is reset before the master file is read and ProjectSet only after, so the empty
// project takes the standard that was just loaded.
class CompileWritersTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    CopyShippedData();
    ResetDataSet(session_, session_.StandardSet);
    ASSERT_EQ(ReadMasterFile(session_, In("standard.dtb")), 1);
    ResetDataSet(session_, session_.ProjectSet);
  }

  // Reads one generated file from the build's stats folder as a writer left it.
  std::string Stats(std::string_view name) const {
    return ReadFile(StatsFolder(session_) / std::string(name));
  }
};

// Runs the writers in compile order, each returning 0 on success: the compile set is prepared
// first, then the folders are made, then the stats, names and resource lists are written into
// them.
TEST_F(CompileWritersTest, TheShippedStandardWithAProjectWeapon) {
  const int index = CopyStandardToProject(session_, ComponentKind::Weapon, "SRocket-Sky");
  ASSERT_GT(index, 0);
  // Only the display name changes and the ID stays SRocket-Sky, so Weapons.txt keeps the stock ID
  // while Names.txt maps it to the new name.
  session_.ProjectSet.Weapons.Items[static_cast<std::size_t>(index)].Name = "Sky Battery";
  MarkChanged(session_, session_.ProjectSet, 6, 2);
  session_.ProjectSet.Warheads.Rows[1].Enabled = true;

  ASSERT_EQ(PrepareCompileSet(session_), 0);
  ASSERT_EQ(CreateBuildFolders(session_), 0);
  ASSERT_EQ(WriteWeaponStats(session_), 0);
  ASSERT_EQ(WriteWarheadStats(session_), 0);
  ASSERT_EQ(WriteNames(session_), 0);
  ASSERT_EQ(WriteResourceLists(session_, false, 0), 0);

  // The first line of Weapons.txt is the null weapon, and every line ends in \r\n.
  const std::string weapons = Stats("Weapons.txt");
  EXPECT_EQ(weapons.substr(0, weapons.find("\r\n")),
            "ZNULLWEAPON,Don't Display,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
            "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
            "NO,MISC,CANNON,DIRECT,ANTI PERSONNEL,0,0,0,NO,NO,0,0,NO,0,0,0,0");
  EXPECT_NE(weapons.find("\r\nSRocket-Sky,Level Two,120,950,650,140,0,190,MZSRSKY.KVM,"),
            std::string::npos);
  EXPECT_EQ(Stats("ZareroZarifier.txt").substr(0, 27), "ANTI PERSONNEL,Legged,130\r\n");
  EXPECT_EQ(Stats("StructureModifier.txt").substr(0, 24), "ANTI PERSONNEL,SOFT,75\r\n");
  EXPECT_NE(Stats("Names.txt").find("\r\nSRocket-Sky\t\t\"Sky Battery\""), std::string::npos);

  // The resource list starts with an empty line and names the stats directory, then lists each
  // stats file with its tag, tab-separated, with the file name in quotes; two files share the tag
  // MODTAB.
  EXPECT_EQ(ReadFile(BuildFolder(session_) / "stats.kvr"),
            CrLf({"",
                  "directory\t\"stats\"",
                  "file\tWPNTAB\t\"Weapons.txt\"",
                  "file\tWPNSND\t\"WeaponSounds.txt\"",
                  "file\tBRAINTAB\t\"Brain.txt\"",
                  "file\tSENSTAB\t\"Sensor.txt\"",
                  "file\tECMTAB\t\"ECM.txt\"",
                  "file\tREPTAB\t\"Repair.txt\"",
                  "file\tCONTAB\t\"Construction.txt\"",
                  "file\tBODYTAB\t\"Body.txt\"",
                  "file\tPROPTAB\t\"Propulsion.txt\"",
                  "file\tPROPIMD\t\"BodyPropulsionIMD.txt\"",
                  "file\tTMPLTAB\t\"Templates.txt\"",
                  "file\tTMPLWPN\t\"AssignWeapons.txt\"",
                  "file\tSTRTAB\t\"Structures.txt\"",
                  "file\tSTRWPN\t\"StructureWeapons.txt\"",
                  "file\tSTRFUNC\t\"StructureFunctions.txt\"",
                  "file\tMODTAB\t\"StructureModifier.txt\"",
                  "file\tMODTAB\t\"ZareroZarifier.txt\"",
                  "file\tPRPTYPE\t\"PropulsionType.txt\"",
                  "file\tTERRTAB\t\"TerrainTable.txt\"",
                  "file\tFEATTAB\t\"Features.txt\"",
                  "file\tFUNCTAB\t\"Functions.txt\"",
                  "file\tUPGTAB\t\"Upgrades.txt\"",
                  "file\tNAMETAB\t\"Names.txt\""}));
  // Directory order is not fixed, so the names are sorted before comparing.
  std::vector<std::string> built;
  for (const auto& entry : fs::directory_iterator(BuildFolder(session_))) {
    built.push_back(entry.path().filename().string());
  }
  std::sort(built.begin(), built.end());
  EXPECT_EQ(built, (std::vector<std::string>{"messages", "stats", "stats.kvr"}))
      << "no research lists without research";
}

// A plain file named MakeKVA occupies the program-folder path where the build folder is to be
// made, so folder creation fails and each writer after it fails too.
TEST_F(CompileWritersTest, ABuildFolderThatCannotBeMadeIsAnError) {
  WriteFile(In("MakeKVA"), "a file where the folder belongs");
  session_.ProjectSet.Weapons.Items.push_back(session_.StandardSet.Weapons.Items[1]);
  session_.ProjectSet.Warheads.Rows[1].Enabled = true;
  session_.ProjectSet.ModelLinks = {"*.kvm"};
  MarkChanged(session_, session_.ProjectSet, 6, 2);

  EXPECT_NE(CreateBuildFolders(session_), 0);
  EXPECT_EQ(session_.CurrentOperation, "CompileKVA: Create folders");
  // Pairs each writer with the operation name it must leave in CurrentOperation when it fails.
  struct Step {
    int (*write)(Session&);
    const char* operation;
  };
  // A captureless lambda converts to the plain function pointer the table holds, fixing the extra
  // arguments WriteResourceLists takes.
  const Step steps[] = {
      {WriteWeaponStats, "CompileKVA: Weapon Data"},
      {WriteWarheadStats, "CompileKVA: Warhead Data"},
      {WriteNames, "CompileKVA: Feature Names"},
      {[](Session& s) { return WriteResourceLists(s, false, 0); }, "CompileKVA: Create KVRs"},
  };
  // The writers run even though folder creation failed, and each must report its own step rather
  // than the one left by the step before.
  for (const Step& step : steps) {
    EXPECT_NE(step.write(session_), 0) << step.operation;
    EXPECT_EQ(session_.CurrentOperation, step.operation);
  }
  // The failed steps leave the blocking file's contents untouched.
  EXPECT_EQ(ReadFile(In("MakeKVA")), "a file where the folder belongs");
}

}  // namespace
}  // namespace tb::test
