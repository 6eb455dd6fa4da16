// kvtb with research topics, messages and functions: their JSON keys, what pack refuses, a
// compile that writes the research files, and importing them into a project.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

#include "kvtb_fixture.h"

namespace tb::test {
namespace {

namespace fs = std::filesystem;

class KvtbResearchTest : public KvtbFixture {
 protected:
  // Writes the JSON to name + ".json" and runs pack with -o name, so Pack("res.kvp", j) leaves
  // res.kvp.json beside the output res.kvp. The ProgramRun it returns carries Status, Out and Err
  // for the caller to check. Calling it again with the same name overwrites both files.
  ProgramRun Pack(const std::string& name, const nlohmann::json& json) {
    WriteFile(In(name + ".json"), json.dump());
    return Kvtb({"pack", In(name + ".json").string(), "-o", In(name).string()});
  }

  // Builds a fresh project on each call: the topic names MSG_BETTER as its CompletionMessage and
  // Upg-Better as its Function, so the three lists refer to each other. Tests change one field of
  // a copy and expect pack to name exactly that field. The refusal cases show the limits this
  // record sits inside: function type 20 takes 8 Params, and a message holds exactly 4 Slots.
  static nlohmann::json Research() {
    return {{"header", {{"ArchiveFile", "Res.kva"}, {"InternalName", "Res"}, {"Priority", 120}}},
            {"topics",
             {{{"ID", "R-Wpn-Cannon2"},
               {"Name", "Better Medium Cannon"},
               {"TechLevel", 7},
               {"AutoEnable", true},
               {"ResearchPoints", 1500},
               {"LeftIcon", "IMAGE_RES_WEAPONTECH"},
               {"RightIcon", "0"},
               {"MenuModel1", "0"},
               {"MenuModel2", "0"},
               {"MenuIconKind", 6},
               {"MenuIconItem", "Cannon-Medium"},
               {"CompletionMessage", "MSG_BETTER"},
               {"Function", "Upg-Better"},
               {"Prerequisites", {{{"Kind", 0}, {"ID", "R-Wpn-Cannon1"}}}},
               {"Results",
                {{{"Kind", 6}, {"NewItem", "Cannon-Medium"}, {"OldItem", "Cannon-Light"}}}}}}},
            {"messages",
             {{{"ID", "MSG_BETTER"},
               {"Movie", "res_weapons.rpl"},
               {"Slots",
                {{{"Key", ""}, {"Text", "Better cannons."}},
                 {{"Key", ""}, {"Text", ""}},
                 {{"Key", ""}, {"Text", ""}},
                 {{"Key", ""}, {"Text", ""}}}}}}},
            {"functions",
             {{{"ID", "Upg-Better"},
               {"Type", 20},
               {"Params", {"0", "10", "0", "0", "20", "0", "0", "0"}}}}}};
  }
};

// Round trip: pack, dump as JSON, then pack the dump again. Equal bytes at the end show that dump
// keeps everything pack stored.
TEST_F(KvtbResearchTest, DumpAndPackKeepTheResearchKinds) {
  const ProgramRun packed = Pack("res.kvp", Research());
  ASSERT_EQ(packed.Status, 0) << packed.Err;
  const ProgramRun dumped = Kvtb({"dump", "--json", In("res.kvp").string()});
  ASSERT_EQ(dumped.Status, 0) << dumped.Err;
  const auto json = nlohmann::json::parse(dumped.Out);
  EXPECT_EQ(json["topics"][0]["AutoEnable"], true);
  EXPECT_EQ(json["topics"][0]["Results"][0]["OldItem"], "Cannon-Light");
  EXPECT_EQ(json["messages"][0]["Slots"][0]["Text"], "Better cannons.");
  // Research() gives no Signature key, so this value is one pack filled in for type 20.
  EXPECT_EQ(json["functions"][0]["Signature"], "@#######");
  WriteFile(In("again.json"), dumped.Out);
  ASSERT_EQ(Kvtb({"pack", In("again.json").string(), "-o", In("again.kvp").string()}).Status, 0);
  // The dump carries the Signature that the input never had, yet it packs to the same bytes, so a
  // signature matching the type is stored the same way as one left out.
  EXPECT_EQ(ReadFile(In("again.kvp")), ReadFile(In("res.kvp")));
}

TEST_F(KvtbResearchTest, PackRefusesWhatTheRecordsCannotHold) {
  struct Case {
    // Spoil breaks one rule in a fresh copy of Research(). Named is a substring that must appear
    // on stderr, giving the JSON path of the field and the limit it broke.
    std::function<void(nlohmann::json&)> Spoil;
    std::string Named;
  };
  // Worked limits from these cases: erasing one of 8 Params leaves 7; a Name of 70 characters is
  // over the 63 that fit; slot Text may have 255 characters; Kind is 0..255 and TechLevel is 0..7;
  // a parameter is a whole number of at most 5 characters, and Params[0] must lie in 0..16.
  const Case cases[] = {
      {[](auto& j) { j["functions"][0]["Params"].erase(0); },
       "functions[0].Params: type 20 takes 8 parameters"},
      {[](auto& j) { j["topics"][0]["Name"] = std::string(70, 'n'); },
       "topics[0].Name: holds 70 characters; at most 63 fit"},
      {[](auto& j) { j["topics"][0]["Results"][0]["Kind"] = 300; },
       "topics[0].Results[0].Kind: 300 is outside 0..255"},
      {[](auto& j) { j["topics"][0]["Prerequisites"][0]["Level"] = 1; },
       "topics[0].Prerequisites[0].Level: unknown field"},
      {[](auto& j) { j["topics"][0]["TechLevel"] = 8; }, "topics[0].TechLevel: 8 is outside 0..7"},
      {[](auto& j) { j["messages"][0]["Slots"].erase(3); },
       "messages[0].Slots: expected a list of 4 slots"},
      {[](auto& j) { j["messages"][0]["Slots"][1]["Text"] = std::string(256, 't'); },
       "messages[0].Slots[1].Text: holds 256 characters; at most 255 fit"},
      // What would split or end a line of the game's files.
      {[](auto& j) { j["topics"][0]["ID"] = "R-Wpn,2"; },
       "topics[0].ID: holds a comma, which the game's files cannot carry"},
      {[](auto& j) { j["topics"][0]["Name"] = "The \"Big\" Cannon"; },
       "topics[0].Name: holds a double quote"},
      {[](auto& j) { j["messages"][0]["ID"] = ""; }, "messages[0].ID: is empty"},
      {[](auto& j) { j["messages"][0]["Slots"][0]["Text"] = "two\nlines"; },
       "messages[0].Slots[0].Text: holds a line feed"},
      // A parameter that does not fit its slot, a signature that is not the type's.
      {[](auto& j) { j["functions"][0]["Params"][1] = "1,0"; },
       "functions[0].Params[1]: \"1,0\" is not a whole number"},
      {[](auto& j) { j["functions"][0]["Params"][1] = "abc"; },
       "functions[0].Params[1]: \"abc\" is not a whole number"},
      {[](auto& j) { j["functions"][0]["Params"][1] = "123456"; },
       "functions[0].Params[1]: \"123456\" is longer than 5 characters"},
      {[](auto& j) { j["functions"][0]["Params"][0] = "17"; },
       "functions[0].Params[0]: \"17\" is not one of 0..16"},
      {[](auto& j) { j["functions"][0]["Signature"] = "########"; },
       "functions[0].Signature: \"########\" is not the signature of type 20, \"@#######\""},
  };
  // Each case starts again from Research(), so only one fault is present at a time and the message
  // must name that one.
  for (const Case& c : cases) {
    nlohmann::json json = Research();
    c.Spoil(json);
    const ProgramRun run = Pack("bad.kvp", json);
    EXPECT_NE(run.Status, 0);
    EXPECT_NE(run.Err.find(c.Named), std::string::npos) << run.Err;
    // All cases share the output name bad.kvp, so this also checks that no earlier refused case
    // left a file behind.
    EXPECT_FALSE(fs::exists(In("bad.kvp")));
  }
  // A signature left out is the type's.
  nlohmann::json unsigned_ = Research();
  unsigned_["functions"][0].erase("Signature");
  ASSERT_EQ(Pack("unsigned.kvp", unsigned_).Status, 0);
  const auto dumped =
      nlohmann::json::parse(Kvtb({"dump", "--json", In("unsigned.kvp").string()}).Out);
  // Dump reports the type's own signature for a function packed without one.
  EXPECT_EQ(dumped["functions"][0]["Signature"], "@#######");
  // Names and text lines are quoted in their files: a comma is fine there.
  nlohmann::json commas = Research();
  commas["topics"][0]["Name"] = "Cannons, Better";
  commas["messages"][0]["Slots"][0]["Text"] = "Better cannons, sooner.";
  const ProgramRun run = Pack("commas.kvp", commas);
  // The same Name field that refused 70 characters and a double quote accepts a comma, so the
  // comma rule depends on the field.
  EXPECT_EQ(run.Status, 0) << run.Err;
}

TEST_F(KvtbResearchTest, ACommaInATopicsTextStopsTheCompile) {
  nlohmann::json json = Research();
  // RightIcon is not quoted in the game's files, unlike Name and message text, so pack refuses a
  // comma here.
  json["topics"][0]["RightIcon"] = "IMAGE,RES";
  // pack refuses the comma itself; a project written elsewhere can still hold one.
  ASSERT_NE(Pack("res.kvp", json).Status, 0);
  json["topics"][0]["RightIcon"] = "IMAGE_RES";
  // Packing the comma-free name gives a valid file whose bytes the test can then edit.
  ASSERT_EQ(Pack("res.kvp", json).Status, 0);
  // Names are stored scrambled (each byte XOR 0x5A): put the comma in place of the '_'.
  std::string scrambled = "IMAGE_RES";
  for (char& c : scrambled) c = static_cast<char>(c ^ 0x5A);
  std::string bytes = ReadFile(In("res.kvp"));
  // The scrambled form is searched as raw bytes; the assertion stops the test if it is not found.
  const std::size_t at = bytes.find(scrambled);
  ASSERT_NE(at, std::string::npos);
  // Offset 5 is the '_' in "IMAGE_RES" (I=0, M=1, A=2, G=3, E=4, _=5). Writing the scrambled comma
  // there makes the stored name read back as IMAGE,RES.
  bytes[at + 5] = static_cast<char>(',' ^ 0x5A);
  WriteFile(In("res.kvp"), bytes);
  // Res.kva is the header's ArchiveFile. Known contents let the test see that the failed compile
  // left it as it was.
  WriteFile(In("Res.kva"), "KVA5 the last good archive");
  const ProgramRun run = Kvtb({"compile", In("res.kvp").string()});
  // As with the other verification errors, status is 1 and the report goes to stdout.
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Out.find("Comma in a game-file text"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("The right icon \"IMAGE,RES\" holds a comma"), std::string::npos);
  EXPECT_EQ(ReadFile(In("Res.kva")), "KVA5 the last good archive");
  // No Research.txt exists, so the check stopped the compile before any stats file was written.
  EXPECT_FALSE(fs::exists(In("MakeKVA/stats/Research.txt")));
}

// ResStrings.txt writes a message line's double quote as two apostrophes; Names.txt quotes a
// name, which may then hold a comma but not a double quote.
TEST_F(KvtbResearchTest, ADoubleQuoteInAMessageLineCompilesAsTwoApostrophes) {
  nlohmann::json json = Research();
  // The text has double quotes and a comma, and the Name has a comma. Both must pass pack and
  // verify and reach the compiled files.
  json["messages"][0]["Slots"][0]["Text"] = "Say \"yes\", sir";
  json["topics"][0]["Name"] = "Cannons, Better";
  ASSERT_EQ(Pack("res.kvp", json).Status, 0);
  const ProgramRun verified = Kvtb({"verify", In("res.kvp").string()});
  EXPECT_EQ(verified.Status, 0) << verified.Out;
  const ProgramRun compiled = Kvtb({"compile", In("res.kvp").string()});
  ASSERT_EQ(compiled.Status, 0) << compiled.Out << compiled.Err;
  // Slot 0 of MSG_BETTER is written as MSG_BETTER_MSG1, a tab, then the text in double quotes with
  // each inner double quote turned into two apostrophes, on a CRLF line.
  EXPECT_NE(ReadFile(In("MakeKVA/stats/ResStrings.txt"))
                .find("\r\nMSG_BETTER_MSG1\t\"Say ''yes'', sir\"\r\n"),
            std::string::npos);
  // Names.txt holds the ID, two tabs, then the quoted name with its comma kept.
  EXPECT_NE(
      ReadFile(In("MakeKVA/stats/Names.txt")).find("\r\nR-Wpn-Cannon2\t\t\"Cannons, Better\""),
      std::string::npos);
  // The project keeps the text as typed.
  const auto dumped = nlohmann::json::parse(Kvtb({"dump", "--json", In("res.kvp").string()}).Out);
  // Only the compiled files rewrite the quotes; the project still holds the original double
  // quotes.
  EXPECT_EQ(dumped["messages"][0]["Slots"][0]["Text"], "Say \"yes\", sir");
}

// A loop of twelve topics, past the wizard's deepest search: kvtb finds it unless told to
// search only as deep as the wizard's box.
TEST_F(KvtbResearchTest, VerifyAndCompileFindPrerequisiteLoopsOfAnyLength) {
  nlohmann::json json = Research();
  // Topic i requires topic (i + 1) % 12, so R-Loop11 requires R-Loop0 and the twelve form one
  // ring.
  for (int i = 0; i < 12; ++i) {
    json["topics"].push_back(
        {{"ID", "R-Loop" + std::to_string(i)},
         {"Name", "Loop " + std::to_string(i)},
         {"TechLevel", 7},
         {"ResearchPoints", 100},
         {"Prerequisites", {{{"Kind", 0}, {"ID", "R-Loop" + std::to_string((i + 1) % 12)}}}}});
  }
  ASSERT_EQ(Pack("loop.kvp", json).Status, 0);
  const std::string circular = "One of this topic's prerequisites requires this topic itself";
  // Counts each place the circular message appears by searching again from one past each hit.
  auto loopsIn = [&](const std::string& out) {
    std::size_t count = 0;
    for (std::size_t at = out.find(circular); at != std::string::npos;
         at = out.find(circular, at + 1)) {
      ++count;
    }
    return count;
  };
  for (const char* command : {"verify", "compile"}) {
    SCOPED_TRACE(command);
    const ProgramRun full = Kvtb({command, In("loop.kvp").string()});
    // One report for each of the 12 topics on the ring.
    EXPECT_EQ(loopsIn(full.Out), 12u) << full.Out;
    // The report traces the loop by topic Name, so one step reads " -> Loop 10".
    EXPECT_NE(full.Out.find(" -> Loop 10\n"), std::string::npos) << full.Out;
    // A depth of 9 is shorter than the 12-topic ring, so no loop is found. The exit status is
    // still the same as in the full run.
    const ProgramRun limited = Kvtb({command, "--research-depth", "9", In("loop.kvp").string()});
    EXPECT_EQ(loopsIn(limited.Out), 0u) << limited.Out;
    EXPECT_EQ(limited.Status, full.Status);
  }
  // Only 0 to 9 is accepted: a number too large, a word and a negative number each give status 2,
  // and the message quotes the bad value.
  for (const char* bad : {"10", "x", "-1"}) {
    const ProgramRun run = Kvtb({"verify", "--research-depth", bad, In("loop.kvp").string()});
    EXPECT_EQ(run.Status, 2) << bad;
    EXPECT_NE(
        run.Err.find("--research-depth takes a number 0 to 9, not \"" + std::string(bad) + "\""),
        std::string::npos)
        << run.Err;
  }
  // The flag placed last with no value after it is also a usage error.
  EXPECT_EQ(Kvtb({"verify", In("loop.kvp").string(), "--research-depth"}).Status, 2);
}

TEST_F(KvtbResearchTest, CompiledResearchImportsIntoANewProject) {
  ASSERT_EQ(Pack("res.kvp", Research()).Status, 0);
  const ProgramRun compiled = Kvtb({"compile", In("res.kvp").string()});
  ASSERT_EQ(compiled.Status, 0) << compiled.Out << compiled.Err;
  // A compile with research writes all eight of these stats files.
  for (const char* file :
       {"Research.txt", "PRResearch.txt", "ResultComponent.txt", "ResearchFunctions.txt",
        "ResMessagesAll.txt", "ResStrings.txt", "Functions.txt", "Names.txt"}) {
    EXPECT_TRUE(fs::exists(In("MakeKVA/stats") / file)) << file;
  }
  // The topic's line holds its ID, LeftIcon, CompletionMessage, MenuIconItem and ResearchPoints of
  // 1500 among its comma-separated fields, on a CRLF line.
  EXPECT_NE(ReadFile(In("MakeKVA/stats/Research.txt"))
                .find("\r\nR-Wpn-Cannon2,Level All,0,1,IMAGE_RES_WEAPONTECH,0,0,MSG_BETTER,0,"
                      "Cannon-Medium,WEAPON,1500,0,1,1,0,0,0,0,1\r\n"),
            std::string::npos);

  const std::string stats = In("MakeKVA/stats").string();
  // Counts '\n', so each CRLF line counts once. The test expects one topic per Research.txt line,
  // one function per Functions.txt line and one message per six ResStrings.txt lines.
  auto lines = [&](const char* file) {
    const std::string text = ReadFile(In("MakeKVA/stats") / file);
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  };
  // new.kvp was never packed; the import makes the project from the compiled stats folder.
  ProgramRun run =
      Kvtb({"import-stats", In("new.kvp").string(), "--from", stats, "--kind", "research"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(
      run.Out.find("Imported " + std::to_string(lines("Research.txt")) + " research topics into"),
      std::string::npos)
      << run.Out;
  const auto json = nlohmann::json::parse(Kvtb({"dump", "--json", In("new.kvp").string()}).Out);
  EXPECT_EQ(json["topics"].size(), lines("Research.txt"));
  EXPECT_EQ(json["messages"].size(), lines("ResStrings.txt") / 6);
  EXPECT_EQ(json["functions"].size(), lines("Functions.txt"));

  // A kind that import-stats does not know is a usage error with status 2.
  run = Kvtb({"import-stats", In("new.kvp").string(), "--from", stats, "--kind", "recipes"});
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Err.find("unknown kind \"recipes\""), std::string::npos);
}

}  // namespace
}  // namespace tb::test
