// What the research and functions editors work out: cost and time, result texts, the upgrade
// descriptions, the parameter grid's texts, and the items that refer to a component.

#include <gtest/gtest.h>

#include "data/data_set.h"
#include "program_folder_fixture.h"
#include "research/item_references.h"
#include "research/research_editing.h"
#include "research/research_message_data.h"
#include "research_samples.h"
#include "turrets/weapon_upgrades.h"

namespace tb::test {
namespace {

TEST(ResearchEditing, CostAndTime) {
  struct Case {
    std::int32_t Points;
    int Rate;
    int Cost;
    const char* Time;
  };
  const Case cases[] = {
      {16, 14, 0, "1.1 sec"},  // half a cost unit rounds to the even 0
      {48, 14, 2, "3.4 sec"},  // 1.5 rounds to 2
      {14400, 14, 450, "1037.6 sec"}, {1000, 96, 31, "11.0 sec"},
      {40000, 14, 450, "2866.1 sec"},  // the cost stops at 450, in the time too
      {0, 26, 0, "0.0 sec"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Points);
    EXPECT_EQ(ResearchCost(c.Points), c.Cost);
    EXPECT_EQ(ResearchTimeText(c.Points, c.Rate), c.Time);
  }
}

TEST(ResearchEditing, TopicListTextAndIcon) {
  EXPECT_EQ(TopicListText("Cannon"), " Cannon");
  EXPECT_EQ(TopicListText("*Hidden"), "*Hidden");
  EXPECT_EQ(TopicIconVariant("Cannon Mk3"), 3);
  EXPECT_EQ(TopicIconVariant("Cannon Mk2"), 2);
  EXPECT_EQ(TopicIconVariant("Cannon mk3"), 1);
  EXPECT_EQ(TopicIconVariant("Mk"), 1);
}

TEST(ResearchEditing, ResultTexts) {
  const std::pair<ResultEntry, const char*> cases[] = {
      {{0, "A", "B"}, "New Result"}, {{6, "A", "B"}, "Replace B With A"},
      {{6, "0", "B"}, "Remove B"},   {{6, "A", ""}, "Add A"},
      {{6, "0", "0"}, "(Ignore)"},
  };
  for (const auto& [result, text] : cases) EXPECT_EQ(ResultText(result), text);
}

FunctionData Function(int type, std::vector<std::string> params) {
  FunctionData f;
  f.ID = "F";
  f.Type = static_cast<std::int16_t>(type);
  InitFunctionParams(f);
  for (std::size_t i = 0; i < params.size() && i < f.Params.size(); ++i) f.Params[i] = params[i];
  return f;
}

TEST(ResearchEditing, UpgradeDescriptions) {
  struct Case {
    FunctionData F;
    const char* Title;
    const char* Detail;
  };
  const Case cases[] = {
      {Function(8, {"25"}), "Power Generators Upgrade", "Efficiency +25%"},
      {Function(10, {"1", "0", "1", "30"}), "Tank/VTOL Factories Upgrade", "Production Speed +30%"},
      {Function(10, {"0", "0", "0", "5"}), " Factories Upgrade", "Production Speed +5%"},
      {Function(13, {"10", "20"}), "Walls/Defenses Upgrade",
       "Armor Strength +10%\r\nDurability +20%"},
      {Function(14, {"0", "5", "0"}), "Structures Upgrade", "Durability +5%"},
      {Function(15, {"1", "0"}), "Tank/VTOL Units Upgrade", ""},
      {Function(15, {"1", "1", "0", "0", "0", "7"}), "Tank/VTOL/Cyborg Units Upgrade",
       "Armor +0% (Kinetic), +7% (Thermal)"},
      {Function(15, {"0", "1", "4", "6"}), "Cyborg Units Upgrade", "Speed +4%\r\nDurability +6%"},
      {Function(18, {"0", "12"}), "Sensors Upgrade", "All Sensor Ranges +12%"},
      {Function(19, {}), "ECM Upgrade", ""},
      {Function(20, {"8", "0", "0", "0", "25"}), "Machine Gun Weapons Upgrade", "Firepower +25%"},
      {Function(20, {"40", "10", "3", "4", "0"}), "Weapons Upgrade",
       " Accuracy +4% (SR), +3% (LR)\r\n Rate of Fire +10%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Title);
    const UpgradeDescription d = DescribeUpgrade("F", &c.F);
    EXPECT_EQ(d.Title, c.Title);
    EXPECT_EQ(d.Detail, c.Detail);
    EXPECT_EQ(d.Colour, UpgradeTitleColour::Blue);
  }
  // Nothing chosen, a missing function, a base function, an unknown type.
  EXPECT_EQ(DescribeUpgrade("0", nullptr).Title, "");
  EXPECT_EQ(DescribeUpgrade("", nullptr).Colour, UpgradeTitleColour::None);
  const UpgradeDescription missing = DescribeUpgrade("Gone", nullptr);
  EXPECT_EQ(missing.Title, "Function type \"Gone\" not found");
  EXPECT_EQ(missing.Colour, UpgradeTitleColour::Red);
  const FunctionData base = Function(3, {"1"});
  EXPECT_EQ(DescribeUpgrade("F", &base).Title, "Selected function is not a research upgrade");
  // An imported line of an unknown type, with no parameters at all, keeps the labels.
  FunctionData unknown;
  unknown.Type = 0;
  EXPECT_TRUE(DescribeUpgrade("F", &unknown).KeepTexts);
  // Parameters cut short (as an import may leave them) read as empty, never past the end.
  FunctionData cut = Function(20, {});
  cut.Params.clear();
  EXPECT_EQ(DescribeUpgrade("F", &cut).Title, "Weapons Upgrade");
}

TEST(ResearchEditing, ParameterGridTexts) {
  struct Case {
    int Type;
    char Signature;
    const char* Value;
    const char* Shown;
  };
  const Case cases[] = {
      {8, '#', "15", "+15%"},
      {3, '#', "15", "15"},
      {5, '!', "0", "No"},
      {5, '!', "2", "Yes"},
      {4, '@', "3", "Super Heavy"},
      {4, '@', "4", ""},
      {20, '@', "16", "EMP"},
      {20, '@', "0", "Cannon"},
      {20, '@', "-1", ""},
      {7, '$', "Wall", "Wall"},
      {7, '-', "9", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Shown);
    EXPECT_EQ(FunctionParamShown(c.Type, c.Signature, c.Value), c.Shown);
  }
  // The list the grid opens for a class shows the class the grid shows.
  const auto classes = FunctionChoiceNames(20);
  ASSERT_EQ(classes.size(), 17u);
  EXPECT_EQ(classes[16], FunctionParamShown(20, '@', "16"));
  EXPECT_EQ(FunctionChoiceNames(4).size(), 4u);
  EXPECT_TRUE(FunctionChoiceNames(9).empty());
}

// What the grid's box does with a typed text, by the parameter's slot.
TEST(ResearchEditing, TypedParametersAreStoredOnlyWhenTheyFitTheSlot) {
  struct Case {
    int Type;
    int Index;
    std::string Text;
    ParamTyping Typing;
  };
  const Case cases[] = {
      {9, 0, "15", ParamTyping::Store},         {9, 0, "-15", ParamTyping::Store},
      {9, 0, "99999", ParamTyping::Store},      {9, 0, "", ParamTyping::Wait},
      {9, 0, "-", ParamTyping::Wait},           {9, 0, "a", ParamTyping::Refuse},
      {9, 0, "12.5", ParamTyping::Refuse},      {9, 0, "123456", ParamTyping::Refuse},
      {7, 0, "WallCorner", ParamTyping::Store}, {7, 0, "Wall,Corner", ParamTyping::Refuse},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TypedParam(c.Type, c.Index, c.Text), c.Typing) << c.Type << " " << c.Text;
  }
}

TEST(ResearchEditing, MessageBoxJoinsTheFourLines) {
  ResearchMessageData m = SampleMessage();
  EXPECT_EQ(MessageBoxText(m),
            "The first line, with a comma\r\nA second line that runs on well past the "
            "sixty-three characters a name keeps\r\nThird\r\n");
}

class ItemReferencesTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ResetDataSet(session_, session_.StandardSet);
    ResetDataSet(session_, session_.ProjectSet);
    WeaponData null;
    null.ID = "ZNULLWEAPON";
    WeaponData gun;
    gun.ID = "Gun";
    session_.StandardSet.Weapons.Items = {null, gun};
    session_.StandardSet.Topics.Items = {
        {}, Topic("R-Stock", {{6, "Gun", "0"}}), Topic("R-Over", {{6, "Gun", "0"}})};
    session_.StandardSet.Topics.Items[1].Prerequisites = {{0, "R-Base"}, {1, "A0Lab"}};
    session_.ProjectSet.Topics.Items = {{},
                                        Topic("R-Over", {{6, "Gun", "0"}, {6, "X", "Gun"}}),
                                        Topic("R-Mine", {{1, "Gun", "0"}})};
    session_.ProjectSet.Topics.Items[2].Prerequisites = {{0, "R-Base"}};
  }
  static ResearchTopicData Topic(const std::string& id, std::vector<ResultEntry> results) {
    ResearchTopicData t;
    t.ID = id;
    t.Name = id + " name";
    t.Results = std::move(results);
    return t;
  }
  std::vector<std::string> Texts(int kind, const std::string& id) {
    std::vector<std::string> texts;
    for (const ItemReference& ref : ListItemRefs(session_, kind, id)) {
      texts.push_back(ref.Text + (ref.Stock ? " [stock " : " [") + ref.Tag + "]");
    }
    return texts;
  }
};

TEST_F(ItemReferencesTest, ResearchTopicsThatYieldRemoveOrRequireAnItem) {
  // The project's topics first (one adding and removing the weapon), then the stock topics the
  // project does not hold; a result of another kind naming the same ID does not count.
  EXPECT_EQ(Texts(6, "Gun"),
            (std::vector<std::string>{"(Enabled by) R-Over name []", "(Removed by) R-Over name []",
                                      "(Enabled by) R-Stock name [stock New]"}));
  EXPECT_EQ(Texts(13, "R-Base"),
            (std::vector<std::string>{"(PreReq for) R-Mine name [Req]",
                                      "(PreReq for) R-Stock name [stock PR]"}));
  EXPECT_EQ(Texts(7, "A0Lab"), (std::vector<std::string>{"(PreReq for) R-Stock name [stock PR]"}));
  EXPECT_TRUE(Texts(6, "ZNULLWEAPON").empty());
  EXPECT_TRUE(Texts(11, "Gun").empty());
  EXPECT_EQ(ListItemRefs(session_, 6, "Gun").front().Key, "RsR-Over");
}

// Structures that carry an item: as their turret of the item's kind (a weapon turret is any
// turret type from 3 on, as loaded or as the editor stores it) or as their own sensor or ECM;
// the project's first, then the stock ones the project does not hold. They come before the
// unit templates and the topics.
TEST_F(ItemReferencesTest, StructuresThatCarryAnItem) {
  SensorData sensor;
  sensor.ID = "Eye";
  SensorData jammer;
  jammer.ID = "Jam";
  jammer.Kind = 1;
  session_.StandardSet.Sensors.Items = {{}, {}, sensor, jammer};
  auto structure = [](const std::string& id, int turretType, const std::string& turret,
                      const std::string& sensorId = "ZNULLSENSOR",
                      const std::string& ecm = "ZNULLECM") {
    StructureData s;
    s.ID = id;
    s.Name = id + " name";
    s.TurretType = static_cast<std::int16_t>(turretType);
    s.Turret = turret;
    s.Sensor = sensorId;
    s.ECM = ecm;
    return s;
  };
  StructureData demolish;
  demolish.ID = std::string(kDemolishStructureId);
  session_.StandardSet.Structures.Items = {
      demolish, structure("StockTower", 3, "Gun"), structure("Overridden", 3, "Gun"),
      structure("StockRadar", 1, "Eye"), structure("Bunker", 0, "", "Eye", "Jam")};
  session_.ProjectSet.Structures.Items = {{},
                                          structure("Overridden", 6, "Other"),
                                          structure("MyTower", 6, "Gun"),
                                          structure("GunAsSensor", 1, "Gun")};
  struct Case {
    int Kind;
    const char* ID;
    std::vector<std::string> Texts;
  };
  const Case cases[] = {
      {6,
       "Gun",
       {"MyTower name []", "StockTower name [stock ]", "(Enabled by) R-Over name []",
        "(Removed by) R-Over name []", "(Enabled by) R-Stock name [stock New]"}},
      {1, "Eye", {"StockRadar name [stock ]", "Bunker name [stock ]"}},
      {2, "Jam", {"Bunker name [stock ]"}},
      {7, "A0ADemolishStructure", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Texts(c.Kind, c.ID), c.Texts) << c.Kind << " " << c.ID;
  }
  EXPECT_EQ(ListItemRefs(session_, 6, "Gun").front().Key, "SxMyTower");
  EXPECT_EQ(ReferenceKindText("SxMyTower"), "Structure");
}

TEST_F(ItemReferencesTest, WeaponUpgradesComeFromTheFunctions) {
  FunctionData stock = Function(20, {"8", "10", "0", "0", "40"});
  stock.ID = "Upg-MG";
  FunctionData project = stock;
  project.Params[4] = "60";
  session_.StandardSet.Functions.Items = {{}, stock};
  EXPECT_EQ(WeaponUpgradesFor(session_, 8).Damage, 40);
  // A project function of the same ID takes the stock one's place.
  session_.ProjectSet.Functions.Items = {{}, project};
  EXPECT_EQ(WeaponUpgradesFor(session_, 8).Damage, 60);
  EXPECT_EQ(WeaponUpgradesFor(session_, 8).RateOfFire, 10);
  EXPECT_EQ(WeaponUpgradesFor(session_, 7).Damage, 0);
  EXPECT_EQ(DescribeUpgrade(session_, "Upg-MG").Detail, "Firepower +60%\r\n Rate of Fire +10%");
}

}  // namespace
}  // namespace tb::test
