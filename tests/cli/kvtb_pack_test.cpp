// kvtb pack refuses what the project file or the game's files cannot carry, naming the field,
// the value and what fits, instead of silently writing something else.

#include <gtest/gtest.h>

#include "kvtb_fixture.h"

namespace tb::test {
namespace {

class KvtbPackTest : public KvtbFixture {
 protected:
  // Packs the JSON text; the exit status and what stderr said.
  ProgramRun PackText(const std::string& text) {
    WriteFile(In("in.json"), text);
    fs::remove(In("out.kvp"));
    return Kvtb({"pack", In("in.json").string(), "-o", In("out.kvp").string()});
  }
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
    EXPECT_EQ(run.Status, 1) << c.Said;
    EXPECT_NE(run.Err.find(c.Said), std::string::npos) << run.Err;
    EXPECT_FALSE(fs::exists(In("out.kvp"))) << c.Said;
  }
  // At the limits everything fits.
  nlohmann::json edge = Weapon("W1");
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
  EXPECT_EQ(row.Status, 0) << row.Err;
}

TEST_F(KvtbPackTest, AKeyGivenTwiceIsRefused) {
  ProgramRun run = PackText(R"({"weapons": [{"ID": "W1", "Name": "a"}], "weapons": []})");
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Err.find("project.weapons: the key appears twice"), std::string::npos) << run.Err;
  run = PackText(R"({"weapons": [{"ID": "W1", "Name": "a", "Cost": 1, "Cost": 2}]})");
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
  for (int i = 1; i <= 256; ++i) weapons.push_back(Weapon("W" + std::to_string(i)));
  ProgramRun run = PackText(nlohmann::json{{"weapons", weapons}}.dump());
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Err.find("holds 256 weapons; a project holds at most 255"), std::string::npos)
      << run.Err;
  weapons.erase(weapons.size() - 1);
  run = PackText(nlohmann::json{{"weapons", weapons}}.dump());
  EXPECT_EQ(run.Status, 0) << run.Err;
}

}  // namespace
}  // namespace tb::test
