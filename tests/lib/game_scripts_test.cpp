// The generated game scripts byte for byte: the component enabler from the project's
// auto-enabled items, the research jump from the compile set's topics, and their checks.

#include <gtest/gtest.h>

#include <filesystem>

#include "compiler/auto_enable_script.h"
#include "compiler/build_folder.h"
#include "compiler/compile_report.h"
#include "compiler/message_catalogue.h"
#include "compiler/research_jump_script.h"
#include "compiler/resource_lists.h"
#include "compiler/script_checks.h"
#include "data/data_set.h"
#include "program_folder_fixture.h"

namespace tb::test {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string_view> kEnablerHead = {"/* ************************** */",
                                                    "/*                            */",
                                                    "/*      Component Enabler     */",
                                                    "/*   Compiled by KVTB 2.0RE   */",
                                                    "/*                            */",
                                                    "/* ************************** */",
                                                    "",
                                                    "// Variables"};

// Each line gets a CRLF ending, the last one included, so an empty vector yields an empty string
// and {"a", ""} yields "a\r\n\r\n". Every expected file below is built this way, so the writers
// must end every line, the closing brace too, with "\r\n".
std::string Lines(std::vector<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// Builds a minimal record whose Name is derived from the ID (for example "W-1" gives "W-1 name").
// The requires-expression inside if constexpr assigns DesignWindow only for record types that have
// that member; for the others the argument is ignored, so one helper serves every kind.
template <class Record>
Record Item(const std::string& id, bool autoEnable, bool designWindow = true) {
  Record r;
  r.ID = id;
  r.Name = id + " name";
  r.AutoEnable = autoEnable;
  if constexpr (requires { r.DesignWindow; }) r.DesignWindow = designWindow;
  return r;
}

// AutoResearch is narrowed to std::int16_t with a cast; the tests use the values 0 to 5.
ResearchTopicData Topic(const std::string& id, int autoResearch, bool autoEnable = false) {
  ResearchTopicData t = Item<ResearchTopicData>(id, autoEnable);
  t.AutoResearch = static_cast<std::int16_t>(autoResearch);
  return t;
}

// Every test starts with the standard, project and compile sets reset and the build folders
// created. The ASSERT stops a test before anything is written into a folder that failed to appear.
class GameScriptsTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ResetDataSet(session_, session_.StandardSet);
    ResetDataSet(session_, session_.ProjectSet);
    ResetDataSet(session_, session_.CompileSet);
    ASSERT_EQ(CreateBuildFolders(session_), 0);
  }

  // Assigning Items replaces the whole vector, so a default record is put in front first. The
  // given topics then follow it, as they would after push_back onto a reset set. The topic kind is
  // marked changed once the vector is in place.
  void SetTopics(std::vector<ResearchTopicData> topics) {
    topics.insert(topics.begin(), ResearchTopicData{});
    session_.ProjectSet.Topics.Items = std::move(topics);
    MarkChanged(session_, session_.ProjectSet, KindNumber(ComponentKind::Topic), 2);
  }

  // Both helpers look only in the stats folder, where the enabler and research jump files are
  // written.
  std::string Stats(std::string_view name) const {
    return ReadFile(StatsFolder(session_) / std::string(name));
  }
  bool Exists(std::string_view name) const {
    return fs::exists(StatsFolder(session_) / std::string(name));
  }
  // The mask starts at -1, so a writer that never sets it fails the caller's comparison. EXPECT
  // rather than ASSERT is used because the helper must still return a value. Each call also checks
  // the operation label the writer leaves in the session.
  int JumpMask() {
    int mask = -1;
    EXPECT_EQ(WriteResearchJumpScript(session_, mask), 0);
    EXPECT_EQ(session_.CurrentOperation, "CompileKVA: AutoComplete Script");
    return mask;
  }
};

// Of four weapons only W-Auto survives: W-NoDesign is off the design window, W-Plain is not
// auto-enabled and W-Ignored is ignored. All three chassis join despite DesignWindow false. The
// lone propulsion item is left out, and its list then gets no declaration or loop at all. Both
// topics join whatever their AutoResearch value.
TEST_F(GameScriptsTest, TheEnablerListsEachKindInTableOrder) {
  DataSet& p = session_.ProjectSet;
  p.Weapons.Items.push_back(Item<WeaponData>("W-Auto", true));
  p.Weapons.Items.push_back(Item<WeaponData>("W-NoDesign", true, false));
  p.Weapons.Items.push_back(Item<WeaponData>("W-Plain", false));
  WeaponData ignored = Item<WeaponData>("W-Ignored", true);
  ignored.Ignore = true;
  p.Weapons.Items.push_back(ignored);
  // Chassis need no design-window flag; propulsion does.
  for (const char* id : {"B-1", "B-2", "B-3"}) {
    p.Chassis.Items.push_back(Item<ChassisData>(id, true, false));
  }
  p.Propulsion.Items.push_back(Item<PropulsionData>("P-NoDesign", true, false));
  p.Topics.Items.push_back(Topic("R-One", 0, true));
  p.Topics.Items.push_back(Topic("R-Two", 5, true));

  // written starts false, so the EXPECT_TRUE proves that the writer set it.
  bool written = false;
  ASSERT_EQ(WriteEnablerScript(session_, written), 0);
  EXPECT_TRUE(written);
  EXPECT_EQ(session_.CurrentOperation, "CompileKVA: AutoEnable Script");

  // The expected script is the header, then a count and an array sized to its entries for each
  // non-empty list, then the shared counter, then one loop per list in the same order as the
  // declarations.
  std::vector<std::string_view> program = kEnablerHead;
  program.insert(program.end(), {"private  INT  numWeps;",
                                 "private  WEAPON  Weps[1];",
                                 "private  INT  numBodys;",
                                 "private  BODY  Bodys[3];",
                                 "private  INT  numTopics;",
                                 "private  RESEARCHSTAT  Topics[2];",
                                 "private  INT  count;",
                                 "",
                                 "// Game initialization",
                                 "event AutoEnable(CALL_GAMEINIT)",
                                 "{",
                                 "  count = 0;",
                                 "  while (count < numWeps)",
                                 "  {",
                                 "    makeComponentAvailable(Weps[count], selectedPlayer);",
                                 "    count = count + 1;",
                                 "  }",
                                 "  count = 0;",
                                 "  while (count < numBodys)",
                                 "  {",
                                 "    makeComponentAvailable(Bodys[count], selectedPlayer);",
                                 "    count = count + 1;",
                                 "  }",
                                 "  count = 0;",
                                 "  while (count < numTopics)",
                                 "  {",
                                 "    enableResearch(Topics[count], selectedPlayer);",
                                 "    count = count + 1;",
                                 "  }",
                                 "}"});
  EXPECT_EQ(Stats("AutoEnable.slo"), Lines(program));
  // The value file gives each count and array entry in the order of the declarations; the entry
  // indexes run from 0 within each list.
  EXPECT_EQ(
      Stats("AutoEnable.vlo"),
      Lines({"// Values for KVTB Component Enabler", "script \"AutoEnable.slo\"", "run", "{",
             "  numWeps  INT  1", "  Weps[0]  WEAPON  \"W-Auto\"", "  numBodys  INT  3",
             "  Bodys[0]  BODY  \"B-1\"", "  Bodys[1]  BODY  \"B-2\"", "  Bodys[2]  BODY  \"B-3\"",
             "  numTopics  INT  2", "  Topics[0]  RESEARCHSTAT  \"R-One\"",
             "  Topics[1]  RESEARCHSTAT  \"R-Two\"", "}"}));
}

// Sensor kind 0 fills SENSOR and kind 1 fills ECM. A turret type of 0 or a hidden design window
// keeps a sensor out. For maintenance, kind 1 with type 0 stays out of REPAIR, while kind 0 joins
// CONSTRUCT with type 0. C-Plain stays out because it is not auto-enabled.
TEST_F(GameScriptsTest, TurretSystemsJoinTheEnablerByKindAndTurretType) {
  DataSet& p = session_.ProjectSet;
  p.Commanders.Items.push_back(Item<CommanderData>("C-Auto", true));
  p.Commanders.Items.push_back(Item<CommanderData>("C-Plain", false));
  auto sensor = [](const std::string& id, int kind, int type, bool designWindow = true) {
    SensorData s = Item<SensorData>(id, true, designWindow);
    s.Kind = static_cast<std::int16_t>(kind);
    s.Type = static_cast<std::int16_t>(type);
    return s;
  };
  // A sensor or ECM system that is no turret (type 0) or not on the design screen stays out.
  p.Sensors.Items = {{},
                     sensor("S-Turret", 0, 2),
                     sensor("S-Default", 0, 0),
                     sensor("S-Hidden", 0, 1, false),
                     sensor("E-Turret", 1, 1)};
  auto maintenance = [](const std::string& id, int kind, int type) {
    RepairData r = Item<RepairData>(id, true);
    r.Kind = static_cast<std::int16_t>(kind);
    r.Type = static_cast<std::int16_t>(type);
    return r;
  };
  // A construction system needs no turret type; a repair system does.
  p.Maintenance.Items = {{},
                         maintenance("R-Turret", 1, 1),
                         maintenance("R-Internal", 1, 0),
                         maintenance("T-Spade", 0, 0)};

  // CollectEnablerLists also returns lists with no IDs, so only the non-empty ones are kept, in
  // the returned order, for the comparison.
  std::vector<std::pair<std::string, std::vector<std::string>>> present;
  for (const EnablerList& list : CollectEnablerLists(p)) {
    if (!list.Ids.empty()) present.emplace_back(std::string(list.TypeWord), list.Ids);
  }
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
      {"BRAIN", {"C-Auto"}},
      {"SENSOR", {"S-Turret"}},
      {"ECM", {"E-Turret"}},
      {"REPAIR", {"R-Turret"}},
      {"CONSTRUCT", {"T-Spade"}}};
  EXPECT_EQ(present, expected);
  // The CONSTRUCT list is written under the variable name Trucks, so the value text is searched
  // for that exact entry.
  EXPECT_NE(
      EnablerValuesText(CollectEnablerLists(p)).find("  Trucks[0]  CONSTRUCT  \"T-Spade\"\r\n"),
      std::string::npos);
}

// Every one of the eleven lists, each with an item that stays out for one of the conditions.
TEST_F(GameScriptsTest, EveryKindJoinsTheEnablerByteForByte) {
  // Every kind gets one item that joins and one that stays out, through Ignore, DesignWindow
  // false, a turret type of 0 or AutoEnable false.
  DataSet& p = session_.ProjectSet;
  // These generic lambdas take their record by value, so the item built by Item is changed and
  // returned as a copy.
  auto ignored = []<class Record>(Record r) {
    r.Ignore = true;
    return r;
  };
  auto typed = []<class Record>(Record r, int kind, int type) {
    r.Kind = static_cast<std::int16_t>(kind);
    r.Type = static_cast<std::int16_t>(type);
    return r;
  };
  p.Weapons.Items.push_back(Item<WeaponData>("W-1", true));
  p.Weapons.Items.push_back(Item<WeaponData>("W-Hidden", true, false));
  p.Commanders.Items.push_back(Item<CommanderData>("C-1", true));
  p.Commanders.Items.push_back(ignored(Item<CommanderData>("C-Ignored", true)));
  p.Sensors.Items.push_back(typed(Item<SensorData>("S-1", true), kSensorKind, 1));
  p.Sensors.Items.push_back(typed(Item<SensorData>("S-Internal", true), kSensorKind, 0));
  p.Sensors.Items.push_back(typed(Item<SensorData>("E-1", true), kEcmKind, 1));
  p.Sensors.Items.push_back(typed(Item<SensorData>("E-Hidden", true, false), kEcmKind, 1));
  p.Maintenance.Items.push_back(typed(Item<RepairData>("R-1", true), kRepairKind, 1));
  p.Maintenance.Items.push_back(typed(Item<RepairData>("R-Internal", true), kRepairKind, 0));
  p.Maintenance.Items.push_back(typed(Item<RepairData>("T-1", true), kConstructKind, 0));
  p.Maintenance.Items.push_back(
      typed(Item<RepairData>("T-Hidden", true, false), kConstructKind, 0));
  p.Chassis.Items.push_back(Item<ChassisData>("B-1", true));
  p.Chassis.Items.push_back(ignored(Item<ChassisData>("B-Ignored", true)));
  p.Propulsion.Items.push_back(Item<PropulsionData>("P-1", true));
  p.Propulsion.Items.push_back(Item<PropulsionData>("P-Hidden", true, false));
  p.Templates.Items.push_back(Item<UnitTemplateData>("U-1", true));
  p.Templates.Items.push_back(ignored(Item<UnitTemplateData>("U-Ignored", true)));
  p.Templates.Items.push_back(Item<UnitTemplateData>("U-2", true));
  p.Structures.Items.push_back(Item<StructureData>("X-Plain", false));
  p.Structures.Items.push_back(Item<StructureData>("X-1", true));
  p.Structures.Items.push_back(ignored(Item<StructureData>("X-Ignored", true)));
  p.Topics.Items.push_back(Topic("R-1", 0, true));
  p.Topics.Items.push_back(ignored(Topic("R-Ignored", 0, true)));

  bool written = false;
  ASSERT_EQ(WriteEnablerScript(session_, written), 0);
  EXPECT_TRUE(written);

  struct List {
    std::string_view Variable, TypeWord, Call;
    std::vector<std::string_view> Ids;
  };
  // This is the table order the files must follow. Units shows that the ignored template between
  // U-1 and U-2 leaves no gap: U-2 is written at index 1.
  const List lists[] = {{"Weps", "WEAPON", "makeComponentAvailable", {"W-1"}},
                        {"Brains", "BRAIN", "makeComponentAvailable", {"C-1"}},
                        {"Sensors", "SENSOR", "makeComponentAvailable", {"S-1"}},
                        {"ECMs", "ECM", "makeComponentAvailable", {"E-1"}},
                        {"Repairs", "REPAIR", "makeComponentAvailable", {"R-1"}},
                        {"Trucks", "CONSTRUCT", "makeComponentAvailable", {"T-1"}},
                        {"Bodys", "BODY", "makeComponentAvailable", {"B-1"}},
                        {"Props", "PROPULSION", "makeComponentAvailable", {"P-1"}},
                        {"Units", "TEMPLATE", "addTemplate", {"U-1", "U-2"}},
                        {"Strux", "STRUCTURESTAT", "enableStructure", {"X-1"}},
                        {"Topics", "RESEARCHSTAT", "enableResearch", {"R-1"}}};
  // The expected text is assembled per list into three parts (declarations, loops and values) and
  // then spliced between the fixed header, counter and closing lines.
  std::string declarations;
  std::string loops;
  std::string values;
  for (const List& l : lists) {
    const std::string v(l.Variable);
    // The array size and the count come from the number of IDs. For Units, "2" gives "private
    // TEMPLATE  Units[2];" and "numUnits  INT  2".
    const std::string n = std::to_string(l.Ids.size());
    declarations += Lines({"private  INT  num" + v + ";",
                           "private  " + std::string(l.TypeWord) + "  " + v + "[" + n + "];"});
    loops += Lines({"  count = 0;", "  while (count < num" + v + ")", "  {",
                    "    " + std::string(l.Call) + "(" + v + "[count], selectedPlayer);",
                    "    count = count + 1;", "  }"});
    values += Lines({"  num" + v + "  INT  " + n});
    for (std::size_t k = 0; k < l.Ids.size(); ++k) {
      values += Lines({"  " + v + "[" + std::to_string(k) + "]  " + std::string(l.TypeWord) +
                       "  \"" + std::string(l.Ids[k]) + "\""});
    }
  }
  EXPECT_EQ(Stats("AutoEnable.slo"),
            Lines(kEnablerHead) + declarations +
                Lines({"private  INT  count;", "", "// Game initialization",
                       "event AutoEnable(CALL_GAMEINIT)", "{"}) +
                loops + Lines({"}"}));
  EXPECT_EQ(Stats("AutoEnable.vlo"), Lines({"// Values for KVTB Component Enabler",
                                            "script \"AutoEnable.slo\"", "run", "{"}) +
                                         values + Lines({"}"}));
  // The two lists that were once missing, spelled out.
  EXPECT_NE(Stats("AutoEnable.slo").find("\r\n    addTemplate(Units[count], selectedPlayer);\r\n"),
            std::string::npos);
  EXPECT_NE(Stats("AutoEnable.vlo")
                .find("\r\n  numStrux  INT  1\r\n"
                      "  Strux[0]  STRUCTURESTAT  \"X-1\"\r\n"),
            std::string::npos);
}

// Each pass resets only the project set, so the first pass's template is gone in the second pass.
// The build folder is kept, so AutoEnable.vlo is rewritten. Streaming `templates` names the
// failing pass.
TEST_F(GameScriptsTest, TemplatesOrStructuresAloneWriteTheEnabler) {
  for (const bool templates : {true, false}) {
    ResetDataSet(session_, session_.ProjectSet);
    if (templates) {
      session_.ProjectSet.Templates.Items.push_back(Item<UnitTemplateData>("U-Only", true));
    } else {
      session_.ProjectSet.Structures.Items.push_back(Item<StructureData>("X-Only", true));
    }
    bool written = false;
    ASSERT_EQ(WriteEnablerScript(session_, written), 0);
    EXPECT_TRUE(written) << templates;
    const std::string values = Stats("AutoEnable.vlo");
    EXPECT_NE(values.find(templates ? "  Units[0]  TEMPLATE  \"U-Only\"\r\n"
                                    : "  Strux[0]  STRUCTURESTAT  \"X-Only\"\r\n"),
              std::string::npos)
        << values;
  }
}

// The old files are spelled with different letter case, and the folder must end up empty; the
// removal therefore does not depend on the case of the names. written starts true, so EXPECT_FALSE
// proves that the writer cleared it. The weapon stays out because it is off the design window.
TEST_F(GameScriptsTest, NothingToEnableDeletesTheOldEnabler) {
  WriteFile(StatsFolder(session_) / "AutoEnable.slo", "old");
  WriteFile(StatsFolder(session_) / "autoenable.VLO", "old");
  session_.ProjectSet.Weapons.Items.push_back(Item<WeaponData>("W-NoDesign", true, false));
  // An ID the value file cannot carry is left out, with the rest of its list.
  session_.ProjectSet.Chassis.Items.push_back(Item<ChassisData>("B-\"Quoted\"", true));
  bool written = true;
  ASSERT_EQ(WriteEnablerScript(session_, written), 0);
  EXPECT_FALSE(written);
  EXPECT_TRUE(fs::is_empty(StatsFolder(session_)));
}

// The standard set's topic appears in no file, so only project topics are written. In the T1 file
// the topic with AutoResearch 5 sits under No Bases and the one with 3 under Full Bases. The
// indexes continue across the groups, and the counts add up: clean 1, small 1+0=1, full 1+0+1=2.
TEST_F(GameScriptsTest, TheResearchJumpGroupsByAutoResearch) {
  session_.StandardSet.Topics.Items.push_back(Topic("R-Stock", 0));
  SetTopics({Topic("R-Always", 5), Topic("R-Full", 3)});
  EXPECT_EQ(JumpMask(), 0b100101);

  EXPECT_EQ(
      Stats("cam1Tech.vlo"),
      Lines({"// Values for KVTB Research Jumper (T1 version)", "script \"camTech.slo\"", "run",
             "{", "", "  // Tech 1, No Bases Auto Research",
             "  Topics[0]  RESEARCHSTAT  \"R-Always\"       // R-Always name", "",
             "  // Tech 1, Small Bases Auto Research", "", "  // Tech 1, Full Bases Auto Research",
             "  Topics[1]  RESEARCHSTAT  \"R-Full\"       // R-Full name", "  numCleanTech  INT  1",
             "  numSomeTech  INT  1", "  numFullTech  INT  2", "  numTech2  INT  0", "}"}));
  // The T2 and T3 files list both topics under one heading, and all three counts equal 2. Each
  // entry puts seven spaces between the quoted ID and a comment with the topic's name.
  for (int level : {2, 3}) {
    const std::string digit = std::to_string(level);
    const std::string first = "// Values for KVTB Research Jumper (T" + digit + " version)";
    const std::string comment = "  // Tech " + digit + " Auto Research";
    EXPECT_EQ(Stats("cam" + digit + "Tech.vlo"),
              Lines({first, "script \"camTech.slo\"", "run", "{", comment,
                     "  Topics[0]  RESEARCHSTAT  \"R-Always\"       // R-Always name",
                     "  Topics[1]  RESEARCHSTAT  \"R-Full\"       // R-Full name",
                     "  numCleanTech  INT  2", "  numSomeTech  INT  2", "  numFullTech  INT  2",
                     "  numTech2  INT  0", "}"}));
  }
  // The script text is fixed, whatever the topics. Its arrays hold 250 entries each, which is why
  // the 251st topic moves to Topics2 further on.
  EXPECT_EQ(Stats("camTech.slo"), Lines({"/* ************************* */",
                                         "/*                           */",
                                         "/*   Research Jump Script    */",
                                         "/*  Compiled by KVTB 2.0RE   */",
                                         "/*                           */",
                                         "/* ************************* */",
                                         "",
                                         "// Variables",
                                         "private  INT  numCleanTech, numSomeTech, numFullTech;",
                                         "private  INT  numTech;",
                                         "private  RESEARCHSTAT  Topics[250];",
                                         "private  INT  numTech2;",
                                         "private RESEARCHSTAT  Topics2[250];",
                                         "private  INT  count, player;",
                                         "",
                                         "// Game initialization (do this for all players)",
                                         "event AutoComplete(CALL_GAMEINIT)",
                                         "{",
                                         "  player = 0;",
                                         "  if(multiPlayerBaseType == CAMP_CLEAN)",
                                         "  {",
                                         "    numTech = numCleanTech;",
                                         "  }",
                                         "  else if(multiPlayerBaseType == CAMP_BASE)",
                                         "  {",
                                         "    numTech = numSomeTech;",
                                         "  }",
                                         "  else",
                                         "  {",
                                         "    numTech = numFullTech;",
                                         "  }",
                                         "",
                                         "  while (player < 8)",
                                         "  {",
                                         "    count = 0;",
                                         "    while (count < numTech)",
                                         "    {",
                                         "      completeResearch(Topics[count], player);",
                                         "      count = count + 1;",
                                         "    }",
                                         "",
                                         "    count = 0;",
                                         "    while (count < numTech2)",
                                         "    {",
                                         "      completeResearch(Topics2[count], player);",
                                         "      count = count + 1;",
                                         "    }",
                                         "",
                                         "    player = player + 1;",
                                         "  }",
                                         "}"}));
}

// The T3 file keeps its heading and has every count at 0 with no entries, and the shared script is
// still written.
TEST_F(GameScriptsTest, TopicsThatNeverAutoResearchStillWriteEmptyFiles) {
  SetTopics({Topic("R-Never", 0), Topic("", 5)});
  // The topic without an ID counts for the mask but is not written.
  EXPECT_EQ(JumpMask(), 0b100001);
  EXPECT_EQ(Stats("cam3Tech.vlo"),
            Lines({"// Values for KVTB Research Jumper (T3 version)", "script \"camTech.slo\"",
                   "run", "{", "  // Tech 3 Auto Research", "  numCleanTech  INT  0",
                   "  numSomeTech  INT  0", "  numFullTech  INT  0", "  numTech2  INT  0", "}"}));
  EXPECT_TRUE(Exists("camTech.slo"));
}

// A standard-set topic with AutoResearch 5 does not count, so the mask is 0. Every old jump file
// is removed, CAM2TECH.vlo too, despite its case.
TEST_F(GameScriptsTest, AProjectWithoutTopicsDeletesTheJumpFiles) {
  session_.StandardSet.Topics.Items.push_back(Topic("R-Stock", 5));
  for (const char* name : {"camTech.slo", "cam1Tech.vlo", "CAM2TECH.vlo", "cam3Tech.vlo"}) {
    WriteFile(StatsFolder(session_) / name, "old");
  }
  EXPECT_EQ(JumpMask(), 0);
  EXPECT_TRUE(fs::is_empty(StatsFolder(session_)));
}

// The compile set keeps the merge's order (topics sorted by ID, last first).
TEST_F(GameScriptsTest, The251stEntryGoesIntoTheSecondArray) {
  // All 251 topics have AutoResearch 1. With the compile order last ID first, R-1250 down to
  // R-1001 fill Topics[0..249], and R-1000 becomes Topics2[0]. The three counts stop at 250 and
  // numTech2 is 1. The fragment also pins the two blank lines before the second array.
  std::vector<ResearchTopicData> topics;
  for (int i = 0; i < 251; ++i) topics.push_back(Topic("R-" + std::to_string(1000 + i), 1));
  SetTopics(topics);
  EXPECT_EQ(JumpMask(), 0b010000);
  const std::string cam3 = Stats("cam3Tech.vlo");
  EXPECT_NE(cam3.find("\r\n  Topics[249]  RESEARCHSTAT  \"R-1001\"       // R-1001 name\r\n"
                      "  numCleanTech  INT  250\r\n  numSomeTech  INT  250\r\n"
                      "  numFullTech  INT  250\r\n\r\n\r\n"
                      "  Topics2[0]  RESEARCHSTAT  \"R-1000\"       // R-1000 name\r\n"
                      "  numTech2  INT  1\r\n}\r\n"),
            std::string::npos);
  // T3-only topics are not part of the T2 file.
  EXPECT_EQ(Stats("cam2Tech.vlo").find("R-1"), std::string::npos);
}

// Each case starts from 250 topics with AutoResearch 5. Topics with 4 are added after them, then
// topics with 1. Warnings are compared in the order the report holds them.
TEST_F(GameScriptsTest, ChecksNameTheOverfullFilesAndTheirGroups) {
  struct Case {
    int smallBases;
    int t3Only;
    std::vector<std::string> errorFiles;
    std::vector<std::string> warningFiles;
  };
  const Case cases[] = {
      // 250 no-base entries alone: every T1 game may complete them all.
      {0, 0, {}, {}},
      // Small-base topics past the first array: no-base games would complete them.
      {1, 0, {"cam1Tech.vlo"}, {"cam3Tech.vlo", "cam2Tech.vlo"}},
      // T3-only topics spill harmlessly into the second array, past 500 they overflow it.
      {0, 10, {}, {"cam3Tech.vlo"}},
      {0, 251, {"cam3Tech.vlo"}, {}},
  };
  for (const Case& c : cases) {
    std::vector<ResearchTopicData> topics;
    // 250 topics fill the first array exactly: 250 alone gives no message, while one small-base
    // topic makes 251 in the T1 file and is an error there. Ten T3-only topics spill into the
    // second array as a warning, and 251 of them give 250+251=501, more than the 500 two arrays
    // hold.
    for (int i = 0; i < 250; ++i) topics.push_back(Topic("R-A" + std::to_string(i), 5));
    for (int i = 0; i < c.smallBases; ++i) topics.push_back(Topic("R-S" + std::to_string(i), 4));
    for (int i = 0; i < c.t3Only; ++i) topics.push_back(Topic("R-T" + std::to_string(i), 1));
    SetTopics(topics);
    // CheckGameScripts reads the compile set, and no merge runs here, so the project's topics are
    // copied across by hand.
    session_.CompileSet.Topics = session_.ProjectSet.Topics;
    CompileReport report;
    CheckGameScripts(session_, report);
    std::vector<std::string> errorFiles;
    std::vector<std::string> warningFiles;
    // For these messages Item1 carries the file name, which is what the cases list.
    for (const auto& m : report.Errors) errorFiles.push_back(m.Item1);
    for (const auto& m : report.Warnings) warningFiles.push_back(m.Item1);
    EXPECT_EQ(errorFiles, c.errorFiles) << c.smallBases << " " << c.t3Only;
    EXPECT_EQ(warningFiles, c.warningFiles) << c.smallBases << " " << c.t3Only;
  }
  // The short text takes the file from the message and the count from the last argument, giving
  // "(251 topics)". The long text names the games affected.
  const CompileMessage error = MakeMessage(kMsgResearchJumpOverflow, "cam1Tech.vlo",
                                           "Always: 250\nT1 (Small Bases), T2, T3: 1\n"
                                           "T1 (Full Bases), T2, T3: 0",
                                           1, "251");
  EXPECT_EQ(MessageText(error, true), "Script: cam1Tech.vlo (251 topics)");
  EXPECT_NE(MessageText(error, false).find("games without bases or with small bases"),
            std::string::npos);
}

// A double quote in a weapon ID and a line break in a topic ID each give one warning and no error.
// The weapon's warning comes first and equals the whole message built from its code and ID.
TEST_F(GameScriptsTest, AnIdTheScriptsCannotCarryIsAWarning) {
  session_.ProjectSet.Weapons.Items.push_back(Item<WeaponData>("W-\"1\"", true));
  SetTopics({Topic("R-Line\r\nBreak", 5)});
  session_.CompileSet.Topics = session_.ProjectSet.Topics;
  CompileReport report;
  CheckGameScripts(session_, report);
  ASSERT_EQ(report.Warnings.size(), 2u);
  EXPECT_EQ(report.Warnings[0], MakeMessage(kMsgUnscriptableId, "W-\"1\""));
  EXPECT_EQ(report.Warnings[1].Item1, "R-Line\r\nBreak");
  EXPECT_TRUE(report.Errors.empty());
}

// Every .kvr file is deleted whatever the case of its extension and whatever it holds, and files
// with other extensions stay.
TEST_F(GameScriptsTest, ACompileStartsWithoutTheOldResourceLists) {
  WriteFile(BuildFolder(session_) / "stale.kvr", "file\tTEXT\t\"secret.txt\"\r\n");
  WriteFile(BuildFolder(session_) / "Other.KVR", "");
  WriteFile(BuildFolder(session_) / "keep.txt", "");
  ASSERT_EQ(DeleteOldResourceLists(session_), 0);
  EXPECT_FALSE(fs::exists(BuildFolder(session_) / "stale.kvr"));
  EXPECT_FALSE(fs::exists(BuildFolder(session_) / "Other.KVR"));
  EXPECT_TRUE(fs::exists(BuildFolder(session_) / "keep.txt"));
}

}  // namespace
}  // namespace tb::test
