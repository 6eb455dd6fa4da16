// kvtb as a modder's script runs it: a program folder of its own, exit codes, stdout, stderr.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "compiler/kva_archive.h"
#include "kvtb_fixture.h"

namespace tb::test {
namespace {

namespace fs = std::filesystem;

// Adds nothing to KvtbFixture. Each test uses the fixture's Pack, Weapon, In and Kvtb on its own
// files.
class KvtbTest : public KvtbFixture {};

TEST_F(KvtbTest, StandardPrintsTheLoadedStandard) {
  const ProgramRun run = Kvtb({"standard"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Out.find("ID: 1.11\n"), std::string::npos);
  // Together with the next check, this requires the standard to report a weapons count that is not
  // zero.
  EXPECT_EQ(run.Out.find("weapons: 0\n"), std::string::npos);
  EXPECT_NE(run.Out.find("weapons: "), std::string::npos);
}

TEST_F(KvtbTest, StandardFailsWithTheMasterFileMessages) {
  // With no master file, standard fails and says it could not find it.
  fs::remove(In("standard.dtb"));
  ProgramRun run = Kvtb({"standard"});
  EXPECT_NE(run.Status, 0);
  EXPECT_NE(run.Err.find("Could not find KVTB's master database file."), std::string::npos);

  // A master file that is present but whose contents are not recognized fails with a different
  // message.
  WriteFile(In("standard.dtb"), "KVTB 2.0 \r\nload Version111.sdb\r\n");
  run = Kvtb({"standard"});
  EXPECT_NE(run.Status, 0);
  EXPECT_NE(run.Err.find("Could not recognize KVTB's Master Database File"), std::string::npos);
}

TEST_F(KvtbTest, DumpAndPackGiveBackTheSameBytesAndJson) {
  Pack("mod.kvp", {{"header", {{"InternalName", "Alpha"}, {"ModelLinks", {"Gun.kvm"}}}},
                   {"weapons", {Weapon("W1"), Weapon("W2")}}});
  ProgramRun dumped = Kvtb({"dump", "--json", In("mod.kvp").string()});
  ASSERT_EQ(dumped.Status, 0) << dumped.Err;
  const auto json = nlohmann::json::parse(dumped.Out);
  EXPECT_EQ(json["header"]["InternalName"], "Alpha");
  EXPECT_EQ(json["weapons"].size(), 2u);
  EXPECT_EQ(json["weapons"][1]["ID"], "W2");
  EXPECT_EQ(json["weapons"][1]["RotateSide"], true);
  // The JSON listed no warheads, yet the dump reports six of them.
  EXPECT_EQ(json["warheads"].size(), 6u);

  WriteFile(In("again.json"), dumped.Out);
  ASSERT_EQ(Kvtb({"pack", In("again.json").string(), "-o", In("again.kvp").string()}).Status, 0);
  // Packing the dumped JSON gives the same bytes as the first pack.
  EXPECT_EQ(ReadFile(In("again.kvp")), ReadFile(In("mod.kvp")));
  ProgramRun redumped = Kvtb({"dump", "--json", In("again.kvp").string()});
  auto again = nlohmann::json::parse(redumped.Out);
  // The two projects were loaded from different paths, so FileName is copied across before the
  // whole JSON is compared.
  again["header"]["FileName"] = json["header"]["FileName"];
  EXPECT_EQ(again, json);
}

TEST_F(KvtbTest, ChassisPropulsionAndTerrainRoundTripThroughJson) {
  nlohmann::json terrain = nlohmann::json::array();
  // Rows that are not enabled follow the standard: the JSON leaves their cells out.
  for (int row = 0; row < 9; ++row) {
    if (row != 2) {
      terrain.push_back({{"Enabled", false}});
      continue;
    }
    terrain.push_back({{"Enabled", true}, {"Cells", std::vector<int>(13, 150)}});
  }
  Pack("vehicles.kvp",
       {{"chassis",
         {{{"ID", "Body1REC"},
           {"Name", "Scout Mk2"},
           {"Size", 1},
           {"Armor", {9, 7}},
           {"BodyGFX", "CBSCOUT.KVM"},
           {"TechLevel", 4},
           {"DesignWindow", true}}}},
        {"propulsion",
         {{{"ID", "Skates"},
           {"Name", "Roller Skates"},
           {"Type", 4},
           {"MaxSpeed", 800},
           {"GfxList", {{{"BodyID", "Body1REC"}, {"LeftGFX", "L.KVM"}, {"RightGFX", "R.KVM"}}}}}}},
        {"terrain", terrain}});
  const ProgramRun dumped = Kvtb({"dump", "--json", In("vehicles.kvp").string()});
  ASSERT_EQ(dumped.Status, 0) << dumped.Err;
  const auto json = nlohmann::json::parse(dumped.Out);
  // Armor keeps both of its two values through the dump.
  EXPECT_EQ(json["chassis"][0]["Armor"], nlohmann::json({9, 7}));
  EXPECT_EQ(json["chassis"][0]["Size"], 1);
  ASSERT_EQ(json["propulsion"][0]["GfxList"].size(), 1u);
  EXPECT_EQ(json["propulsion"][0]["GfxList"][0]["RightGFX"], "R.KVM");
  EXPECT_EQ(json["terrain"][2]["Enabled"], true);
  EXPECT_EQ(json["terrain"][2]["Cells"][5], 150);
  EXPECT_EQ(json["terrain"][3]["Enabled"], false);

  WriteFile(In("again.json"), dumped.Out);
  ASSERT_EQ(Kvtb({"pack", In("again.json").string(), "-o", In("again.kvp").string()}).Status, 0);
  // Chassis, propulsion and a partly enabled terrain table pack back to the same bytes.
  EXPECT_EQ(ReadFile(In("again.kvp")), ReadFile(In("vehicles.kvp")));
}

TEST_F(KvtbTest, ImportStatsTakesChassisPropulsionAndTerrain) {
  // Each game file gets one CRLF line of comma-separated fields, enough for one record of each
  // kind.
  WriteFile(In("game/Body.txt"), "Jeep,Level One,MEDIUM,20,200,500,60,CBJ.KVM,0,1,400,5,5,0,1\r\n");
  WriteFile(In("game/Propulsion.txt"), "Skis,Level One,60,60,40,80,0,40,PRSKIS.KVM,Ski,650,1\r\n");
  WriteFile(In("game/BodyPropulsionIMD.txt"), "Jeep,Skis,SL.KVM,SR.KVM,1\r\n");
  // Names.txt maps IDs to display names after a // comment line; the import takes Name from here.
  WriteFile(In("game/Names.txt"), "// names\r\nJeep\t\"Desert Jeep\"\r\nSkis\t\"Snow Skis\"\r\n");
  WriteFile(In("game/PropulsionType.txt"), "Ski,GROUND,77\r\n");
  WriteFile(In("game/TerrainTable.txt"), "10,4,140\r\n");
  const std::string game = In("game").string();
  const std::string project = In("imported.kvp").string();
  // All three kinds go into the same project in turn, and each import adds to what the earlier
  // ones wrote.
  for (const char* kind : {"chassis", "propulsion", "terrain"}) {
    const ProgramRun run = Kvtb({"import-stats", project, "--from", game, "--kind", kind});
    ASSERT_EQ(run.Status, 0) << kind << ": " << run.Err;
  }
  const ProgramRun dumped = Kvtb({"dump", "--json", project});
  ASSERT_EQ(dumped.Status, 0) << dumped.Err;
  const auto json = nlohmann::json::parse(dumped.Out);
  EXPECT_EQ(json["chassis"][0]["Name"], "Desert Jeep");
  EXPECT_EQ(json["propulsion"][0]["Name"], "Snow Skis");
  EXPECT_EQ(json["propulsion"][0]["GfxList"][0]["BodyID"], "Jeep");
  // Every row of an imported table is the project's: 100 where the files say nothing.
  EXPECT_EQ(json["terrain"][4]["Enabled"], true);
  // The test expects these values from PropulsionType.txt and TerrainTable.txt in row 4.
  EXPECT_EQ(json["terrain"][4]["Cells"][0], 77);
  EXPECT_EQ(json["terrain"][4]["Cells"][11], 140);
  EXPECT_EQ(json["terrain"][1]["Cells"][0], 100);

  // An unknown kind gives status 2 and a message listing the accepted kinds.
  const ProgramRun unknown = Kvtb({"import-stats", project, "--from", game, "--kind", "bodies"});
  EXPECT_EQ(unknown.Status, 2);
  EXPECT_NE(unknown.Err.find("chassis|propulsion|structures|features|terrain"), std::string::npos);
}

TEST_F(KvtbTest, PackNamesTheFieldItCannotTake) {
  struct Case {
    nlohmann::json Json;
    std::string Named;
  };
  // Each case breaks one rule: a misspelled field, a value of the wrong JSON type, a value out of
  // range, an unknown top-level key (reported as project.extra), an Armor list of 1 where 2 are
  // needed, or a terrain table that is not 9 rows.
  const Case cases[] = {
      {{{"weapons", {{{"ID", "A"}, {"Firepowr", 3}}}}}, "weapons[0].Firepowr: unknown field"},
      {{{"weapons", {{{"ID", "A"}, {"Firepower", "high"}}}}},
       "weapons[0].Firepower: expected a whole number"},
      {{{"weapons", {{{"ID", "A"}, {"Firepower", 40000}}}}},
       "weapons[0].Firepower: 40000 is outside"},
      {{{"header", {{"Priority", true}}}}, "header.Priority: expected a whole number"},
      {{{"extra", 1}}, "project.extra: unknown field"},
      {{{"chassis", {{{"ID", "B"}, {"Size", 4}}}}}, "chassis[0].Size: 4 is outside 0..3"},
      {{{"chassis", {{{"ID", "B"}, {"Armor", {1}}}}}}, "chassis[0].Armor: expected a list of 2"},
      {{{"propulsion", {{{"ID", "P"}, {"GfxList", {{{"Body", "B"}}}}}}}},
       "propulsion[0].GfxList[0].Body: unknown field"},
      {{{"propulsion", {{{"ID", "P"}, {"Type", 9}}}}}, "propulsion[0].Type: 9 is outside 0..8"},
      {{{"terrain", {1, 2}}}, "terrain: expected a list of the 9 rows"},
  };
  // All cases share bad.json and bad.kvp, so the exists check also shows that no earlier refusal
  // left an output behind.
  for (const auto& c : cases) {
    WriteFile(In("bad.json"), c.Json.dump());
    const ProgramRun run = Kvtb({"pack", In("bad.json").string(), "-o", In("bad.kvp").string()});
    EXPECT_NE(run.Status, 0);
    EXPECT_NE(run.Err.find(c.Named), std::string::npos) << run.Err;
    EXPECT_FALSE(fs::exists(In("bad.kvp")));
  }
}

TEST_F(KvtbTest, IdentifyPrintsTheCodeFirst) {
  WriteFile(In("plain.txt"), "KVTB 2.5.0.Text\r\n");
  ProgramRun run = Kvtb({"identify", In("plain.txt").string()});
  EXPECT_EQ(run.Status, 0);
  // rfind(x, 0) == 0 tests whether the output starts with x. The text header identifies as code 5.
  EXPECT_EQ(run.Out.rfind("5 ", 0), 0u);
  run = Kvtb({"identify", In("none.kvp").string()});
  EXPECT_NE(run.Status, 0);
  // A missing file gives a non-zero status, and stdout still starts with code -2.
  EXPECT_EQ(run.Out.rfind("-2 ", 0), 0u);
}

TEST_F(KvtbTest, CompileMakesTheArchiveAndKeepsTheLastOne) {
  // Above the priorities of the standard's required archives (100 and 110).
  Pack("mod.kvp",
       {{"header", {{"InternalName", "Alpha"}, {"Priority", 120}, {"ArchiveFile", "Alpha.kva"}}},
        {"weapons", {Weapon("W1")}}});
  ProgramRun run = Kvtb({"compile", In("mod.kvp").string()});
  ASSERT_EQ(run.Status, 0) << run.Out << run.Err;
  // It says what it made.
  EXPECT_NE(run.Out.find("Archive written to " + In("Alpha.kva").string() + "\n"),
            std::string::npos)
      << run.Out;
  // The report also gives the archive's size in bytes.
  EXPECT_NE(run.Out.find(" bytes, "), std::string::npos);
  const auto header = ReadArchiveHeader(In("Alpha.kva"));
  ASSERT_TRUE(header.Ok()) << header.Message;
  EXPECT_EQ(header.Header.InternalName, "Alpha");
  EXPECT_EQ(header.Header.Priority, 120);
  // The backup name is ZareroZar_old.kva whatever ArchiveFile says.
  EXPECT_FALSE(fs::exists(In("ZareroZar_old.kva")));  // a first compile keeps no backup
  EXPECT_TRUE(fs::exists(In("MakeKVA/stats/Weapons.txt")));

  const std::string first = ReadFile(In("Alpha.kva"));
  run = Kvtb({"compile", In("mod.kvp").string()});
  ASSERT_EQ(run.Status, 0);
  // The second compile moved the first archive, byte for byte, to the backup name.
  EXPECT_EQ(ReadFile(In("ZareroZar_old.kva")), first);

  // archive list reads the header of the archive just made.
  ProgramRun listed = Kvtb({"archive", "list", In("Alpha.kva").string()});
  EXPECT_EQ(listed.Status, 0);
  EXPECT_NE(listed.Out.find("Internal name: Alpha"), std::string::npos);
}

TEST_F(KvtbTest, CompileWritesTheScriptsAndPacksOnlyItsOwnLists) {
  nlohmann::json weapon = Weapon("W1");
  // AutoEnable on a weapon makes the compile write the AutoEnable scripts checked below.
  weapon["AutoEnable"] = true;
  Pack("mod.kvp",
       {{"header", {{"InternalName", "Alpha"}, {"Priority", 120}, {"ArchiveFile", "Alpha.kva"}}},
        {"weapons", {weapon}}});
  // A list an older compile or another standard left behind, naming a private file.
  WriteFile(In("MakeKVA/stale.kvr"), "directory\t\"\"\r\nfile\tTEXT\t\"secret.txt\"\r\n");
  WriteFile(In("MakeKVA/secret.txt"), "private");
  // A research script left from before must be removed when the project has no research.
  WriteFile(In("MakeKVA/stats/camTech.slo"), "old");
  const ProgramRun run = Kvtb({"compile", In("mod.kvp").string()});
  ASSERT_EQ(run.Status, 0) << run.Out << run.Err;
  EXPECT_FALSE(fs::exists(In("MakeKVA/stale.kvr")));
  EXPECT_TRUE(fs::exists(In("MakeKVA/stats/AutoEnable.slo")));
  // The value file lists the weapon as Weps[0] of type WEAPON with its quoted ID.
  EXPECT_NE(ReadFile(In("MakeKVA/stats/AutoEnable.vlo")).find("  Weps[0]  WEAPON  \"W1\"\r\n"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(In("MakeKVA/stats/camTech.slo"))) << "no research in the project";
  const std::string stats = ReadFile(In("MakeKVA/stats.kvr"));
  // stats.kvr lists the script as SCRIPT and then its value file as SCRIPTVAL.
  EXPECT_NE(stats.find("file\tSCRIPT\t\"AutoEnable.slo\"\r\n"
                       "file\tSCRIPTVAL\t\"AutoEnable.vlo\"\r\n"),
            std::string::npos)
      << stats;
}

TEST_F(KvtbTest, ExportTextWritesTheReadableForm) {
  Pack("mod.kvp", {{"weapons", {Weapon("W1"), Weapon("W2")}}});
  ProgramRun run = Kvtb({"export-text", In("mod.kvp").string(), "-o", In("mod.txt").string()});
  ASSERT_EQ(run.Status, 0) << run.Err;
  const std::string text = ReadFile(In("mod.txt"));
  // The file starts with the text header, the standard line and then the first weapon block, with
  // its fields indented two spaces on CRLF lines.
  EXPECT_EQ(text.rfind("KVTB 2.5.0.Text\r\n\r\nKVP.Standard=1.11 Update\r\n\r\n\r\n"
                       "Begin Weapon.W1\r\n  .Name=Weapon W1\r\n  .Type=Machine Gun\r\n",
                       0),
            0u)
      << text.substr(0, 200);
  EXPECT_NE(text.find("End Weapon\r\n\r\nBegin Weapon.W2\r\n"), std::string::npos);
  // The last 12 characters are "End Weapon" (10) plus CRLF (2), so the file ends right after the
  // last block.
  EXPECT_EQ(text.substr(text.size() - 12), "End Weapon\r\n");
  // The text form is not read back.
  run = Kvtb({"export-text", In("mod.txt").string(), "-o", In("again.txt").string()});
  EXPECT_EQ(run.Status, 2);  // as dump: the project could not be loaded
  EXPECT_NE(run.Err.find("Plain-text KVTB data not yet supported. Sorry!"), std::string::npos);
  EXPECT_FALSE(fs::exists(In("again.txt")));
  // Without -o, export-text gives status 2.
  EXPECT_EQ(Kvtb({"export-text", In("mod.kvp").string()}).Status, 2);
}

TEST_F(KvtbTest, FailedCompileKeepsTheArchiveItHad) {
  // The header sets ArchiveFile, and both the current archive and the backup get known contents.
  Pack("mod.kvp", {{"header", {{"ArchiveFile", "Alpha.kva"}}}, {"weapons", {Weapon("W1")}}});
  WriteFile(In("Alpha.kva"), "KVA5 the last good archive");
  WriteFile(In("ZareroZar_old.kva"), "KVA5 an older one");
  // An archive tool that ends without making the archive.
  InstallKvtbInProgramFolder();
  // MakeKVA is replaced by a tool that exits with status 3 and makes no archive.
  FakeTool("MakeKVA", "exit 3");
  ProgramRun run = Kvtb({"compile", In("mod.kvp").string()});
  // Status 2, unlike a verification error; both the archive and the backup are left unchanged.
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Err.find("[Archive tool failed] The archive tool MakeKVA ended (status 3) "
                         "without making the KVA"),
            std::string::npos)
      << run.Err;
  EXPECT_EQ(ReadFile(In("Alpha.kva")), "KVA5 the last good archive");
  EXPECT_EQ(ReadFile(In("ZareroZar_old.kva")), "KVA5 an older one");
}

TEST_F(KvtbTest, AProgramFolderWithoutTheArchiveToolGetsTheInstalledOne) {
  // With the MakeKVA folder gone, the compile puts the tool back at MakeKVA/MakeKVA and still
  // makes a readable archive.
  fs::remove_all(In("MakeKVA"));
  Pack("mod.kvp", {{"header", {{"ArchiveFile", "Alpha.kva"}, {"Priority", 120}}},
                   {"weapons", {Weapon("W1")}}});
  const ProgramRun run = Kvtb({"compile", In("mod.kvp").string()});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_TRUE(fs::exists(In("MakeKVA/MakeKVA")));
  EXPECT_TRUE(ReadArchiveHeader(In("Alpha.kva")).Ok());
}

// Names that would change the archive tool's command are errors of the verification: the
// compile stops before anything is written. (Pack refuses a double quote or a path leaving the
// build folder already.)
TEST_F(KvtbTest, CompileRefusesNamesThatWouldChangeTheCommand) {
  // A space, a semicolon and a 20-character name each fail verification with status 1 and the same
  // rule on stdout.
  for (const std::string internal : {"Al pha", "a;rm", "ThisNameIsFarTooLong"}) {
    Pack("mod.kvp", {{"header", {{"InternalName", internal}}}, {"weapons", {Weapon("W1")}}});
    const ProgramRun run = Kvtb({"compile", In("mod.kvp").string()});
    EXPECT_EQ(run.Status, 1) << internal;
    EXPECT_NE(run.Out.find("may hold only letters, digits"), std::string::npos) << run.Out;
  }
  // An ArchiveFile in a subfolder is reported as an invalid KVA file name.
  Pack("mod.kvp", {{"header", {{"ArchiveFile", "sub/up.kva"}}}, {"weapons", {Weapon("W1")}}});
  const ProgramRun run = Kvtb({"compile", In("mod.kvp").string()});
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Out.find("Invalid KVA file name (1)"), std::string::npos) << run.Out;
  // The check came before any stats file was written.
  EXPECT_FALSE(fs::exists(In("MakeKVA/stats/Weapons.txt")));
}

TEST_F(KvtbTest, CompileStopsOnAnErrorAndKeepsTheArchive) {
  nlohmann::json vtol = Weapon("VTOLIND");
  vtol["VTOLSalvoes"] = 2;
  vtol["FlightPath"] = 1;  // indirect fire from the air
  Pack("mod.kvp", {{"header", {{"ArchiveFile", "Alpha.kva"}}}, {"weapons", {vtol}}});
  WriteFile(In("Alpha.kva"), "KVA5 the last good archive");
  const ProgramRun run = Kvtb({"compile", In("mod.kvp").string()});
  // The error count and its group go to stdout, while "nothing was compiled" goes to stderr.
  EXPECT_EQ(run.Status, 1) << run.Out << run.Err;
  EXPECT_NE(run.Out.find("Errors (1)\n  Invalid flight path for weapon (1)\n"), std::string::npos)
      << run.Out;
  EXPECT_NE(run.Err.find("nothing was compiled"), std::string::npos);
  EXPECT_EQ(ReadFile(In("Alpha.kva")), "KVA5 the last good archive");
  // No backup and no stats folder: the compile stopped before touching the archive or the build
  // folder.
  EXPECT_FALSE(fs::exists(In("ZareroZar_old.kva")));
  EXPECT_FALSE(fs::exists(In("MakeKVA/stats")));
}

// As the wizard's first page: the priority must be above every required archive's.
TEST_F(KvtbTest, CompileAsksForAHigherPriorityFirst) {
  // 105 is not above 110, the highest required priority, so the message asks for at least 111.
  Pack("mod.kvp", {{"header", {{"Priority", 105}}}, {"weapons", {Weapon("W1")}}});
  const ProgramRun run = Kvtb({"compile", In("mod.kvp").string()});
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Err.find("You must assign a higher priority value (at least 111) before you can "
                         "compile a KVA from your project data."),
            std::string::npos)
      << run.Err;
  // This check comes before verification: stdout stays empty and nothing is written.
  EXPECT_TRUE(run.Out.empty()) << run.Out;
  EXPECT_FALSE(fs::exists(In("MakeKVA/stats")));
  EXPECT_FALSE(fs::exists(In("ZareroZar.kva")));
}

TEST_F(KvtbTest, VerifyPrintsTheReportAsATree) {
  nlohmann::json salvo = Weapon("W1");
  salvo["SalvoFire"] = 1;
  Pack("mod.kvp", {{"header", {{"ModelLinks", {"Missing.kvm"}}}}, {"weapons", {salvo}}});
  // Warnings alone leave status 0. The report is a tree: each section shows its count, and each
  // group and item is indented two more spaces.
  ProgramRun run = Kvtb({"verify", In("mod.kvp").string()});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Out.find("Notes\n  "), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find(" total weapons (1 custom)\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("Warnings (2)\n"
                         "  KVM Files Not Found (1)\n"
                         "    Filespec: Missing.kvm\n"
                         "      Missing.kvm\n"
                         "      The above KVM file was not found in KVTB's MakeKVA directory.\n"
                         "  Invalid salvo-fire settings (1)\n"
                         "    Weapon: Weapon W1\n"
                         "      This weapon fires one shot per salvo.  It will be compiled as a "
                         "single-fire weapon.\n"
                         "Errors (0)\n"),
            std::string::npos)
      << run.Out;

  nlohmann::json vtol = Weapon("VTOLIND");
  vtol["VTOLSalvoes"] = 2;
  vtol["FlightPath"] = 3;
  // FlightPath 3 on a VTOL weapon is an error, so verify returns status 1.
  Pack("bad.kvp", {{"weapons", {vtol}}});
  run = Kvtb({"verify", In("bad.kvp").string()});
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Out.find("Errors (1)\n"
                         "  Invalid flight path for weapon (1)\n"
                         "    Weapon: Weapon VTOLIND\n"
                         "      This weapon uses a homing-indirect flight path.\n"),
            std::string::npos)
      << run.Out;

  // A project that cannot be loaded gives status 2 with nothing on stdout.
  run = Kvtb({"verify", In("none.kvp").string()});
  EXPECT_EQ(run.Status, 2);
  EXPECT_TRUE(run.Out.empty());
}

TEST_F(KvtbTest, DiffPrintsWhatTheDemoProjectChangesAgainstStock) {
  // diff with one project compares the demo example with the stock standard.
  fs::copy_file(SourceFolder() / "examples/demo.kvp", In("demo.kvp"));
  const ProgramRun run = Kvtb({"diff", In("demo.kvp").string()});
  ASSERT_EQ(run.Status, 0) << run.Err;
  // Each line reads kind ID (Name): field old -> new, or new, or left out of the archive. Within
  // weapons the items run in ID order, and weapons come before warheads.
  EXPECT_EQ(run.Out,
            "weapons Cannon-Medium (Medium Cannon): Cost 120 -> 105\n"
            "weapons Cannon-Medium (Medium Cannon): BodyPts 320 -> 360\n"
            "weapons Flame-Plasma (Plasma Torch): left out of the archive\n"
            "weapons Laser-Arc (Arc Laser): new\n"
            "weapons MG-Heavy (Heavy Machinegun (Reworked)): Name \"Heavy Machinegun\" -> "
            "\"Heavy Machinegun (Reworked)\"\n"
            "weapons MG-Heavy (Heavy Machinegun (Reworked)): LongRange 960 -> 1088\n"
            "weapons MG-Heavy (Heavy Machinegun (Reworked)): ShotReload 5 -> 4\n"
            "weapons MG-Heavy (Heavy Machinegun (Reworked)): Firepower 20 -> 26\n"
            "weapons Rocket-Pod-Mk2 (Rocket Pod Mk2): new\n"
            "warheads B.BST (BUNKER BUSTER): LEGS 40 -> 45\n"
            "warheads B.BST (BUNKER BUSTER): TRAX 60 -> 65\n"
            "warheads B.BST (BUNKER BUSTER): JUMP 40 -> 45\n"
            "warheads B.BST (BUNKER BUSTER): SOFT 150 -> 160\n"
            "warheads B.BST (BUNKER BUSTER): MEDM 180 -> 200\n"
            "warheads B.BST (BUNKER BUSTER): HARD 210 -> 240\n"
            "warheads B.BST (BUNKER BUSTER): BNKR 250 -> 300\n");
  // The same again: a stable order.
  EXPECT_EQ(Kvtb({"diff", In("demo.kvp").string()}).Out, run.Out);
}

TEST_F(KvtbTest, DiffReachesListsInsideRecordsAndTheTerrainTable) {
  // Each project has one chassis with Armor {9, armour} and terrain row 2 whose cell 5 is set to
  // cell while its other cells are 100.
  const auto project = [this](const std::string& name, int armour, int cell) {
    nlohmann::json terrain = nlohmann::json::array();
    for (int row = 0; row < 9; ++row) {
      if (row != 2) {  // the rows that are not enabled follow the standard
        terrain.push_back({{"Enabled", false}});
        continue;
      }
      nlohmann::json cells = nlohmann::json::array();
      for (int c = 0; c < 13; ++c) cells.push_back(c == 5 ? cell : 100);
      terrain.push_back({{"Enabled", true}, {"Cells", cells}});
    }
    Pack(name, {{"chassis", {{{"ID", "Body1REC"}, {"Name", "Scout"}, {"Armor", {9, armour}}}}},
                {"terrain", terrain}});
  };
  project("a.kvp", 7, 100);
  project("b.kvp", 8, 150);
  const ProgramRun run = Kvtb({"diff", In("a.kvp").string(), In("b.kvp").string()});
  ASSERT_EQ(run.Status, 0) << run.Err;
  // The second Armor value is reported as Armor[2], counting from 1. The terrain cell is named by
  // labels rather than indexes.
  EXPECT_EQ(run.Out,
            "chassis Body1REC (Scout): Armor[2] 7 -> 8\n"
            "terrain HF-TX: Brush 100 -> 150\n");
}

TEST_F(KvtbTest, DiffBetweenTwoProjectsListsSettingsThenItems) {
  nlohmann::json changed = Weapon("W2");
  changed["Firepower"] = 45;
  Pack("a.kvp", {{"weapons", {Weapon("W1"), Weapon("W2")}}});
  Pack("b.kvp", {{"header", {{"Priority", 510}}}, {"weapons", {changed, Weapon("W3")}}});
  ProgramRun run = Kvtb({"diff", In("a.kvp").string(), In("b.kvp").string()});
  ASSERT_EQ(run.Status, 0) << run.Err;
  // a.kvp has no header, yet its Priority shows as 500. Settings come first, then removed, changed
  // and new items in ID order.
  EXPECT_EQ(run.Out,
            "project: Priority 500 -> 510\n"
            "weapons W1 (Weapon W1): removed\n"
            "weapons W2 (Weapon W2): Firepower 30 -> 45\n"
            "weapons W3 (Weapon W3): new\n");
  run = Kvtb({"diff", In("a.kvp").string(), In("a.kvp").string()});
  EXPECT_EQ(run.Status, 0);
  // A project compared with itself prints nothing and returns 0.
  EXPECT_TRUE(run.Out.empty());

  // diff with no projects is a usage error, as is a second project that cannot be loaded.
  EXPECT_EQ(Kvtb({"diff"}).Status, 2);
  run = Kvtb({"diff", In("a.kvp").string(), In("none.kvp").string()});
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Err.find("could not load"), std::string::npos);
  EXPECT_NE(Kvtb({"--help"}).Out.find("diff A.kvp B.kvp"), std::string::npos);
}

// Sensors and ECM systems, repair and construction systems and commanders go through dump and
// pack unchanged, and the compile writes their tables.
TEST_F(KvtbTest, TurretSystemsRoundTripAndCompile) {
  // Two sensors: Kind 0 and Kind 1. The second gives only a few fields.
  const nlohmann::json sensors = {
      {{"ID", "Radar-X"},
       {"Name", "Radar X"},
       {"Kind", 0},
       {"Type", 2},
       {"TechLevel", 3},
       {"Range", 2048},
       {"Power", 900},
       {"DesignWindow", true},
       {"TurretGFX", "SNX.KVM"}},
      {{"ID", "ECM-Jammer"}, {"Name", "Better jammer"}, {"Kind", 1}, {"Type", 1}, {"Power", 999}}};
  // Two maintenance records with Kind 0 and Kind 1. Only the second sets Type.
  const nlohmann::json maintenance = {
      {{"ID", "Spade-Truck"},
       {"Name", "Fast truck"},
       {"Kind", 0},
       {"SkillRate", 12},
       {"DesignWindow", true}},
      {{"ID", "Arm-X"}, {"Name", "Arm X"}, {"Kind", 1}, {"Type", 1}, {"RepairMisc", 4}}};
  // A commander refers to a weapon by WeaponID. The compile needs that weapon's values from the
  // standard.
  const nlohmann::json commanders = {{{"ID", "Cmdr-X"},
                                      {"Name", "Commander X"},
                                      {"WeaponID", "MG-Heavy"},
                                      {"Cost", 90},
                                      {"BuildTime", 700},
                                      {"Weight", 400},
                                      {"TechLevel", 1}}};
  Pack("mod.kvp", {{"header", {{"ArchiveFile", "Alpha.kva"}, {"Priority", 120}}},
                   {"sensors", sensors},
                   {"maintenance", maintenance},
                   {"commanders", commanders}});
  const ProgramRun dumped = Kvtb({"dump", "--json", In("mod.kvp").string()});
  ASSERT_EQ(dumped.Status, 0) << dumped.Err;
  const auto json = nlohmann::json::parse(dumped.Out);
  // 0x2 | 0x4 | 0x10 is 0x16, that is 22: one flag for each of the three kinds the project holds.
  EXPECT_EQ(json["header"]["LoadedKinds"], 0x2 | 0x4 | 0x10);
  EXPECT_EQ(json["sensors"][1]["Kind"], 1);
  EXPECT_EQ(json["maintenance"][0]["SkillRate"], 12);
  EXPECT_EQ(json["commanders"][0]["Cost"], 90);
  WriteFile(In("again.json"), dumped.Out);
  ASSERT_EQ(Kvtb({"pack", In("again.json").string(), "-o", In("again.kvp").string()}).Status, 0);
  EXPECT_EQ(ReadFile(In("again.kvp")), ReadFile(In("mod.kvp")));

  const ProgramRun run = Kvtb({"compile", In("mod.kvp").string()});
  ASSERT_EQ(run.Status, 0) << run.Out << run.Err;
  // Both sensors in the project count as custom.
  EXPECT_NE(run.Out.find(" total sensors (2 custom)\n"), std::string::npos) << run.Out;
  EXPECT_NE(
      ReadFile(In("MakeKVA/stats/Sensor.txt"))
          .find("\r\nRadar-X,Level One-Two,0,0,0,0,0,0,SNX.KVM,,2048,TURRET,INDIRECT CB,0,900,"
                "1\r\n"),
      std::string::npos);
  // The ECM record goes to ECM.txt, not Sensor.txt, so Kind decides the file.
  EXPECT_NE(ReadFile(In("MakeKVA/stats/ECM.txt")).find("\r\nECM-Jammer,Don't Display,"),
            std::string::npos);
  EXPECT_NE(ReadFile(In("MakeKVA/stats/Construction.txt")).find("\r\nSpade-Truck,"),
            std::string::npos);
  EXPECT_NE(ReadFile(In("MakeKVA/stats/Repair.txt")).find("\r\nArm-X,"), std::string::npos);
  // MG-Heavy of the 1.11 standard: build power 60, build points 600, weight 350.
  EXPECT_NE(ReadFile(In("MakeKVA/stats/Brain.txt"))
                .find("\r\nCmdr-X,Level One,30,100,50,0,0,MG-Heavy,0\r\n"),
            std::string::npos);
  EXPECT_NE(ReadFile(In("MakeKVA/stats/Names.txt")).find("\r\nCmdr-X\t\t\"Commander X\""),
            std::string::npos);
}

TEST_F(KvtbTest, PackRefusesWhatTurretRecordsCannotHold) {
  nlohmann::json many = nlohmann::json::array();
  // 256 sensors, one more than a project may hold.
  for (int i = 0; i < 256; ++i) {
    many.push_back({{"ID", "S" + std::to_string(i)}, {"Name", "Sensor " + std::to_string(i)}});
  }
  struct Case {
    nlohmann::json Json;
    std::string Named;
  };
  // Kind and Type have separate ranges for each list. A WeaponID of 64 characters is over the 63
  // that fit.
  const Case cases[] = {
      {{{"sensors", many}}, "project: holds 256 sensors; a project holds at most 255"},
      {{{"sensors", {{{"ID", "A"}, {"Name", "A"}, {"Kind", 2}}}}},
       "sensors[0].Kind: 2 is outside 0..1"},
      {{{"maintenance", {{{"ID", "A"}, {"Name", "A"}, {"Type", 3}}}}},
       "maintenance[0].Type: 3 is outside 0..1"},
      {{{"commanders", {{{"ID", "A"}, {"Name", "A"}, {"TechLevel", 8}}}}},
       "commanders[0].TechLevel: 8 is outside 0..7"},
      {{{"commanders", {{{"ID", "A"}, {"Name", "A"}, {"WeaponID", std::string(64, 'W')}}}}},
       "commanders[0].WeaponID: holds 64 characters; at most 63 fit"},
  };
  // All cases share bad.json and bad.kvp, so no refused case may leave bad.kvp behind.
  for (const auto& c : cases) {
    WriteFile(In("bad.json"), c.Json.dump());
    const ProgramRun run = Kvtb({"pack", In("bad.json").string(), "-o", In("bad.kvp").string()});
    EXPECT_NE(run.Status, 0);
    EXPECT_NE(run.Err.find(c.Named), std::string::npos) << run.Err;
    EXPECT_FALSE(fs::exists(In("bad.kvp")));
  }
}

TEST_F(KvtbTest, ImportStatsTakesEachTurretKind) {
  // CrLf builds the file text from its lines. One sensor and one ECM line are enough for the
  // sensors kind.
  WriteFile(In("game/Sensor.txt"),
            CrLf({"Radar-Y,Level One,30,400,200,60,20,150,SN.KVM,MT.KVM,1536,TURRET,SUPER,0,1000,"
                  "1"}));
  WriteFile(In("game/ECM.txt"), CrLf({"Jam-Y,Level All,80,700,250,60,20,150,0,0,TURRET,600,1"}));
  WriteFile(In("game/Names.txt"), "\r\nRadar-Y\t\"Radar Y\"\r\nJam-Y\t\"Jam Y\"\r\n");
  ProgramRun run = Kvtb(
      {"import-stats", In("new.kvp").string(), "--from", In("game").string(), "--kind", "sensors"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  // The sensors kind reads both Sensor.txt and ECM.txt, so the count is 2.
  EXPECT_NE(run.Out.find("Imported 2 sensor and ECM systems into"), std::string::npos) << run.Out;
  const auto json = nlohmann::json::parse(Kvtb({"dump", "--json", In("new.kvp").string()}).Out);
  ASSERT_EQ(json["sensors"].size(), 2u);
  EXPECT_EQ(json["sensors"][0]["Name"], "Radar Y");
  // The test expects the imported sensor's Type to be 5, and the ECM record to get Kind 1.
  EXPECT_EQ(json["sensors"][0]["Type"], 5);
  EXPECT_EQ(json["sensors"][1]["Kind"], 1);

  // A Construction.txt line the import cannot read gives status 1. The message names the file and
  // the ID of the line.
  WriteFile(In("game/Construction.txt"), CrLf({"Spade-Y,Level One,1,1,1,1,1,1,0,0,5"}));
  run = Kvtb({"import-stats", In("new.kvp").string(), "--from", In("game").string(), "--kind",
              "construction"});
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Err.find("Construction.txt, the line of Spade-Y: Subscript out of range"),
            std::string::npos)
      << run.Err;

  // An unknown kind gives status 2 and a message listing the accepted kinds.
  run = Kvtb(
      {"import-stats", In("new.kvp").string(), "--from", In("game").string(), "--kind", "bodies"});
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Err.find("weapons|commanders|sensors|ecm|repair|construction|chassis"),
            std::string::npos)
      << run.Err;
}

}  // namespace
}  // namespace tb::test
