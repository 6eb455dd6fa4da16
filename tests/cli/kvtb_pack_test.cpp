// kvtb pack refuses what the project file or the game's files cannot carry, naming the field,
// the value and what fits, instead of silently writing something else.

#include <gtest/gtest.h>

#include "data/binary_io.h"
#include "kvtb_fixture.h"

namespace tb::test {
namespace {

// Each test writes its JSON to in.json and packs it into out.kvp in the program folder.
class KvtbPackTest : public KvtbFixture {
 protected:
  // Packs the JSON text; the exit status and what stderr said.
  ProgramRun PackText(const std::string& text) {
    WriteFile(In("in.json"), text);
    // Removing out.kvp first keeps an earlier successful pack from making a later refused one look
    // as if it had written a file.
    fs::remove(In("out.kvp"));
    return Kvtb({"pack", In("in.json").string(), "-o", In("out.kvp").string()});
  }
  // A valid weapon W1 with one field overwritten, as the project's only record; pack completes
  // everything else with defaults.
  static nlohmann::json With(const std::string& field, const nlohmann::json& value) {
    nlohmann::json weapon = Weapon("W1");
    weapon[field] = value;
    return {{"weapons", {weapon}}};
  }
};

TEST_F(KvtbPackTest, ValuesTheRecordCannotHoldAreRefused) {
  struct Case {
    nlohmann::json Json;
    std::string Said;
  };
  // The ranges are 0..7 for TechLevel, 0..3 for Targets and -32768..32767 for BodyPts; names take
  // at most 63 characters, and 60 'a's plus ".kva" make the 64 that ArchiveFile refuses.
  const Case cases[] = {
      {With("TechLevel", 9), "weapons[0].TechLevel: 9 is outside 0..7"},
      {With("Targets", 12), "weapons[0].Targets: 12 is outside 0..3"},
      {With("WeaponClass", 5), "weapons[0].WeaponClass: 5 is outside 0..1"},
      {With("Warhead", -1), "weapons[0].Warhead: -1 is outside 0..5"},
      {With("BodyPts", 40000), "weapons[0].BodyPts: 40000 is outside -32768..32767"},
      {With("Name", std::string(64, 'n')), "weapons[0].Name: holds 64 characters; at most 63 fit"},
      {With("SystemPoints", 5),
       "weapons[0].SystemPoints: is not kept in a project file; only 0 is"},
      {With("RadiusHit", 50),
       "weapons[0]: RadiusHit 50 is not kept in a project file while BlastRadius is 0"},
      {With("ID", "MG,1"), "weapons[0].ID: holds a comma, which the game's files cannot carry"},
      {With("Name", "Big \"Gun\""),
       "weapons[0].Name: holds a double quote, which the game's files cannot carry"},
      {With("FiringSoundFX", "a\r\nb"), "weapons[0].FiringSoundFX: holds a carriage return"},
      {With("ID", ""), "weapons[0].ID: is empty"},
      {{{"header", {{"ArchiveFile", std::string(60, 'a') + ".kva"}}}},
       "header.ArchiveFile: holds 64 characters; at most 63 fit"},
      {{{"warheads", {{{"ID", "XX"}}}}}, "warheads[0].ID: is not kept in a project file"},
      {{{"warheads", {{{"Enabled", false}, {"Modifiers", std::vector<int>(13, 7)}}}}},
       "warheads[0].Modifiers: a row that is not enabled holds the standard's values"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = PackText(c.Json.dump());
    // A refusal exits with status 1 and writes no out.kvp.
    EXPECT_EQ(run.Status, 1) << c.Said;
    EXPECT_NE(run.Err.find(c.Said), std::string::npos) << run.Err;
    EXPECT_FALSE(fs::exists(In("out.kvp"))) << c.Said;
  }
  // At the limits everything fits.
  nlohmann::json edge = Weapon("W1");
  // Each value is the last one inside its range: 7, 3, -32768, and 63 characters against the 64
  // that were refused.
  edge["TechLevel"] = 7;
  edge["Targets"] = 3;
  edge["BodyPts"] = -32768;
  edge["Name"] = std::string(63, 'n');
  const ProgramRun run = PackText(nlohmann::json{{"weapons", {edge}}}.dump());
  EXPECT_EQ(run.Status, 0) << run.Err;
  // An enabled row keeps its own values.
  const ProgramRun row = PackText(
      nlohmann::json{{"warheads", {{{"Enabled", true}, {"Modifiers", std::vector<int>(13, 7)}}}}}
          .dump());
  // With Enabled true, the same thirteen 7s that were refused for a disabled row are packed.
  EXPECT_EQ(row.Status, 0) << row.Err;
}

TEST_F(KvtbPackTest, AKeyGivenTwiceIsRefused) {
  ProgramRun run = PackText(R"({"weapons": [{"ID": "W1", "Name": "a"}], "weapons": []})");
  EXPECT_EQ(run.Status, 1);
  // The duplicate "weapons" at the top level is named as project.weapons.
  EXPECT_NE(run.Err.find("project.weapons: the key appears twice"), std::string::npos) << run.Err;
  run = PackText(R"({"weapons": [{"ID": "W1", "Name": "a", "Cost": 1, "Cost": 2}]})");
  // A duplicate key inside a weapon is named with "[]" and no index.
  EXPECT_NE(run.Err.find("project.weapons[].Cost: the key appears twice"), std::string::npos)
      << run.Err;
  // Hostile JSON: nested far deeper than a project.
  run = PackText(std::string(5000, '[') + std::string(5000, ']'));
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Err.find("nested deeper than a project is"), std::string::npos) << run.Err;
  EXPECT_FALSE(fs::exists(In("out.kvp")));
}

TEST_F(KvtbPackTest, AProjectHoldsAtMost255Weapons) {
  nlohmann::json weapons = nlohmann::json::array();
  // W1 to W256 is one more than the limit.
  for (int i = 1; i <= 256; ++i) weapons.push_back(Weapon("W" + std::to_string(i)));
  ProgramRun run = PackText(nlohmann::json{{"weapons", weapons}}.dump());
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Err.find("holds 256 weapons; a project holds at most 255"), std::string::npos)
      << run.Err;
  // Dropping the last weapon leaves 255, which is exactly the limit and packs.
  weapons.erase(weapons.size() - 1);
  run = PackText(nlohmann::json{{"weapons", weapons}}.dump());
  EXPECT_EQ(run.Status, 0) << run.Err;
}

// Nothing packed changes on the way into the project file or the game's files: what would be
// dropped, merged, replaced or cut is refused, for every kind, with the field and the reason.
TEST_F(KvtbPackTest, WhatTheFileWouldChangeIsRefused) {
  using nlohmann::json;
  const json named = {{"ID", "X1"}, {"Name", "x"}};
  // Wraps the given GfxList entries in a single propulsion P1, so each case tests just its list.
  const auto gfx = [](json entries) {
    return json{{"propulsion", {{{"ID", "P1"}, {"Name", "p"}, {"GfxList", std::move(entries)}}}}};
  };
  json terrain = json::array();
  // Terrain row 0 is disabled but carries thirteen 7s of its own; eight empty rows follow, for
  // nine rows in all.
  terrain.push_back({{"Enabled", false}, {"Cells", std::vector<int>(13, 7)}});
  for (int row = 1; row < 9; ++row) terrain.push_back(json::object());
  json features = json::array();
  // F1 to F256 is one over the limit; the same array, cut to 255, is used again in the accepted
  // project.
  for (int i = 1; i <= 256; ++i) {
    features.push_back({{"ID", "F" + std::to_string(i)}, {"Name", "f"}});
  }
  struct Case {
    json Json;
    std::string Said;
  };
  // Body1REC against body1rec shows that BodyIDs are matched without regard to case; a backslash
  // "..", an absolute path and a drive prefix such as "C:" all count as leaving the build folder.
  const Case cases[] = {
      {With("ID", "MG 1"), "weapons[0].ID: holds a blank"},
      {With("ID", "MG\x01"), "weapons[0].ID: holds a control character"},
      {With("Name", "Heavy\tGun"), "weapons[0].Name: holds a tab"},
      {{{"structures", {{{"ID", "S1"}, {"Name", "a\tb"}}}}}, "structures[0].Name: holds a tab"},
      {{{"weapons", {Weapon("W1"), Weapon("W2"), Weapon("W1")}}},
       "weapons[2].ID: \"W1\" is the ID of weapons[0] too; two weapons cannot share an ID"},
      {{{"topics", {named, named}}}, "topics[1].ID: \"X1\" is the ID of topics[0] too"},
      {{{"features", features}}, "holds 256 features; a project holds at most 255"},
      {{{"chassis", {{{"ID", "B1"}, {"Name", "b"}, {"IndexHint", 3}}}}},
       "chassis[0].IndexHint: is not kept in a project file; only 0 is"},
      {{{"sensors", {{{"ID", "S1"}, {"Name", "s"}, {"IndexHint", 1}}}}},
       "sensors[0].IndexHint: is not kept in a project file"},
      {{{"terrain", terrain}},
       "terrain[0].Cells: a row that is not enabled holds the standard's values"},
      {gfx({{{"BodyID", ""}, {"LeftGFX", "a.kvm"}}}),
       "propulsion[0].GfxList[0].BodyID: names no chassis"},
      {gfx({{{"BodyID", "Body1REC"}, {"LeftGFX", "a.kvm"}},
            {{"BodyID", "body1rec"}, {"LeftGFX", "b.kvm"}}}),
       "propulsion[0].GfxList[1].BodyID: \"body1rec\" has an entry before this one"},
      {gfx({{{"BodyID", "NoSuchBody"}, {"LeftGFX", "a.kvm"}}}),
       "propulsion[0].GfxList[0].BodyID: \"NoSuchBody\" is neither a chassis of the project nor "
       "of the standard"},
      {gfx({{{"BodyID", "Body1REC"}, {"LeftGFX", "0"}, {"RightGFX", "0"}}}),
       "propulsion[0].GfxList[0]: has no model"},
      {{{"header", {{"ArchiveFile", "..\\up.kva"}}}},
       "header.ArchiveFile: leaves the build folder"},
      {{{"header", {{"ArchiveFile", "/tmp/x.kva"}}}},
       "header.ArchiveFile: leaves the build folder"},
      {{{"header", {{"InternalName", "My,Mod"}}}}, "header.InternalName: holds a comma"},
      {{{"header", {{"Corequisites", {{{"ArchiveFile", "C:x.kva"}}}}}}},
       "header.Corequisites[0].ArchiveFile: leaves the build folder"},
      {{{"header", {{"Corequisites", {{{"InternalName", "a\"b"}}}}}}},
       "header.Corequisites[0].InternalName: holds a double quote"},
      {{{"header", {{"ModelLinks", {"models\\a\nb.kvm"}}}}},
       "header.ModelLinks[0]: holds a line feed"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = PackText(c.Json.dump());
    // As above, each refusal must exit 1, name its field and leave no out.kvp.
    EXPECT_EQ(run.Status, 1) << c.Said;
    EXPECT_NE(run.Err.find(c.Said), std::string::npos) << run.Err;
    EXPECT_FALSE(fs::exists(In("out.kvp"))) << c.Said;
  }
  // A sensor and an ECM system may share an ID (the kinds differ; verification warns), and a
  // propulsion may carry graphics for the project's own chassis.
  json sensors = {{{"ID", "S1"}, {"Name", "s"}}, {{"ID", "S1"}, {"Name", "e"}, {"Kind", 1}}};
  json fine = gfx({{{"BodyID", "MyBody"}, {"LeftGFX", "a.kvm"}}});
  fine["chassis"] = {{{"ID", "MyBody"}, {"Name", "b"}}};
  fine["sensors"] = sensors;
  // With the last feature removed, 255 features go into one project together with the shared
  // sensor ID and the project-chassis graphics, and all of it must pack.
  features.erase(features.size() - 1);
  fine["features"] = features;
  const ProgramRun run = PackText(fine.dump());
  EXPECT_EQ(run.Status, 0) << run.Err;
}

// What pack refuses can still come from elsewhere (a project another tool wrote): every
// printout of kvtb shows its control characters written out, as `archive list` does.
TEST_F(KvtbPackTest, PrintoutsShowControlCharactersWrittenOut) {
  nlohmann::json weapon = Weapon("W1");
  weapon["Name"] = "Heavy_Gun";
  Pack("tab.kvp", {{"weapons", {weapon}}});
  // The name as the project file keeps it (each byte scrambled), its "_" turned into a TAB.
  std::string bytes = ReadFile(In("tab.kvp"));
  std::string stored = "Heavy_Gun";
  // Each character is scrambled the same way the project file stores it, so the stored name can be
  // found in the raw bytes.
  for (char& c : stored) c = static_cast<char>(c ^ kNameTextScramble);
  const auto at = bytes.find(stored);
  ASSERT_NE(at, std::string::npos);
  // Offset 5 is the "_" right after "Heavy"; writing a scrambled tab there puts a byte into the
  // file that pack would have refused.
  bytes[at + 5] = static_cast<char>('\t' ^ kNameTextScramble);
  WriteFile(In("tab.kvp"), bytes);

  ProgramRun run = Kvtb({"verify", In("tab.kvp").string()});
  // verify exits 1 on this project, and it still shows the name with the tab written out as <x09>.
  EXPECT_EQ(run.Status, 1) << run.Err;
  EXPECT_NE(run.Out.find("    Weapons: Heavy<x09>Gun\n"), std::string::npos) << run.Out;
  // No raw tab may appear anywhere in the output.
  EXPECT_EQ(run.Out.find('\t'), std::string::npos) << run.Out;
  run = Kvtb({"diff", In("tab.kvp").string()});
  // diff exits 0 on the same file and writes the name out in the same way.
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Out.find("Heavy<x09>Gun"), std::string::npos) << run.Out;
  EXPECT_EQ(run.Out.find('\t'), std::string::npos) << run.Out;
}

}  // namespace
}  // namespace tb::test
