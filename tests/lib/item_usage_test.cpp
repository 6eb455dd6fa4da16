// The fields that name other items: who uses an item, renaming the references with it, the
// wording of the questions, and a rename with its references undone and redone as one step.

#include <gtest/gtest.h>

#include "data/data_set.h"
#include "data/edit_history.h"
#include "program_folder_fixture.h"
#include "research/item_usage.h"
#include "research/research_choices.h"

namespace tb::test {
namespace {

class ItemUsageTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ResetDataSet(session_, session_.StandardSet);
    ResetDataSet(session_, session_.ProjectSet);
    DataSet& p = session_.ProjectSet;
    CommanderData commander;
    commander.ID = "Cmdr";
    commander.Name = "Commander";
    commander.WeaponID = "Gun";
    p.Commanders.Items = {{}, commander};
    UnitTemplateData unit;
    unit.ID = "Tank";
    unit.Name = "Tank";
    unit.TurretType = 6;
    unit.Turret = "Gun";
    unit.Body = "Hull";
    unit.Sensor = "Eye";
    UnitTemplateData sensorUnit = unit;
    sensorUnit.ID = "Scout";
    sensorUnit.Name = "Scout";
    sensorUnit.TurretType = 1;
    sensorUnit.Turret = "Eye";  // the sensor twice: as turret and as its own system
    p.Templates.Items = {{}, unit, sensorUnit};
    StructureData tower;
    tower.ID = "Tower";
    tower.Name = "Tower";
    tower.TurretType = 6;  // as the editor stores a weapon turret
    tower.Turret = "Gun";
    tower.Function = "Fn";
    StructureData radar = tower;
    radar.ID = "Radar";
    radar.Name = "Radar";
    radar.TurretType = 1;
    radar.Turret = "Gun";  // a sensor turret slot naming "Gun" is no use of the weapon
    radar.Function = "0";
    p.Structures.Items = {{}, tower, radar};
    PropulsionData wheels;
    wheels.ID = "Wheels";
    wheels.Name = "Wheels";
    wheels.GfxList = {{"Hull", 0, "a", "b"}, {"Other", 0, "c", "d"}};
    p.Propulsion.Items = {{}, wheels};
    ResearchTopicData topic;
    topic.ID = "R-Gun";
    topic.Name = "Gun research";
    topic.Results = {{6, "Gun", "0"}, {6, "Big", "Gun"}, {1, "Gun", "0"}};
    topic.MenuIconKind = 6;
    topic.MenuIconItem = "Gun";
    topic.CompletionMessage = "MSG";
    topic.Function = "Fn";
    topic.Prerequisites = {{0, "R-Base"}, {1, "Tower"}};
    ResearchTopicData next;
    next.ID = "R-Next";
    next.Name = "Next";
    next.Prerequisites = {{0, "R-Gun"}};
    p.Topics.Items = {{}, topic, next};
  }

  static std::vector<std::string> Named(const std::vector<ItemUser>& users) {
    std::vector<std::string> names;
    for (const ItemUser& user : users) {
      names.push_back(user.ID + "x" + std::to_string(user.Fields) + (user.Stock ? " stock" : ""));
    }
    return names;
  }
};

TEST_F(ItemUsageTest, EveryFieldThatNamesAnItemOfItsKind) {
  struct Case {
    int Kind;
    const char* ID;
    std::vector<std::string> Users;
    const char* Text;
  };
  const Case cases[] = {
      // A result of another kind and a sensor turret naming the same ID do not count.
      {6,
       "Gun",
       {"Tankx1", "Towerx1", "Cmdrx1", "R-Gunx3"},
       "1 unit template, 1 structure, 1 commander, 1 research topic"},
      {1, "Eye", {"Tankx1", "Scoutx2"}, "2 unit templates"},
      {1, "Gun", {"Radarx1", "R-Gunx1"}, "1 structure, 1 research topic"},
      {8, "Hull", {"Tankx1", "Scoutx1", "Wheelsx1"}, "2 unit templates, 1 propulsion system"},
      {7, "Tower", {"R-Gunx1"}, "1 research topic"},
      {13, "R-Gun", {"R-Nextx1"}, "1 research topic"},
      {14, "MSG", {"R-Gunx1"}, "1 research topic"},
      {15, "Fn", {"Towerx1", "R-Gunx1"}, "1 structure, 1 research topic"},
      {6, "ZNULLWEAPON", {}, ""},
      {6, "0", {}, ""},
  };
  for (const Case& c : cases) {
    const auto users = ProjectUsers(session_.ProjectSet, c.Kind, c.ID);
    EXPECT_EQ(Named(users), c.Users) << c.Kind << " " << c.ID;
    EXPECT_EQ(UsersText(users), c.Text) << c.Kind << " " << c.ID;
  }
  // The item itself is not its own user.
  session_.ProjectSet.Topics.Items[2].Prerequisites.push_back({0, "R-Next"});
  EXPECT_TRUE(ProjectUsers(session_.ProjectSet, 13, "R-Next", 2).empty());
  EXPECT_EQ(Named(ProjectUsers(session_.ProjectSet, 13, "R-Next")),
            (std::vector<std::string>{"R-Nextx1"}));
}

TEST_F(ItemUsageTest, StockUsersThatTheProjectDoesNotHoldFollowEachKind) {
  CommanderData stock;
  stock.ID = "StockCmdr";
  stock.WeaponID = "Gun";
  CommanderData overridden = stock;
  overridden.ID = "Cmdr";  // the project holds it: its own version counts
  session_.StandardSet.Commanders.Items = {{}, stock, overridden};
  EXPECT_EQ(
      Named(ItemUsers(session_, 6, "Gun")),
      (std::vector<std::string>{"Tankx1", "Towerx1", "Cmdrx1", "StockCmdrx1 stock", "R-Gunx3"}));
}

TEST_F(ItemUsageTest, RenamingChangesOnlyTheFieldsThatNameTheItem) {
  const DataSet before = session_.ProjectSet;
  const RenamedUses renamed = RenameItemUses(session_.ProjectSet, 6, "Gun", "Cannon");
  EXPECT_EQ(renamed.Fields, 6);
  EXPECT_EQ(renamed.Kinds, (std::vector<int>{10, 7, 5, 13}));
  const DataSet& p = session_.ProjectSet;
  EXPECT_EQ(p.Commanders.Items[1].WeaponID, "Cannon");
  EXPECT_EQ(p.Templates.Items[1].Turret, "Cannon");
  EXPECT_EQ(p.Structures.Items[1].Turret, "Cannon");
  EXPECT_EQ(p.Structures.Items[2].Turret, "Gun");  // a sensor turret slot
  EXPECT_EQ(p.Topics.Items[1].Results,
            (std::vector<ResultEntry>{{6, "Cannon", "0"}, {6, "Big", "Cannon"}, {1, "Gun", "0"}}));
  EXPECT_EQ(p.Topics.Items[1].MenuIconItem, "Cannon");
  EXPECT_TRUE(ProjectUsers(p, 6, "Gun").empty());
  // Back again: the project is as it was; a null ID or the same ID renames nothing.
  RenameItemUses(session_.ProjectSet, 6, "Cannon", "Gun");
  EXPECT_EQ(session_.ProjectSet.Topics.Items, before.Topics.Items);
  EXPECT_EQ(RenameItemUses(session_.ProjectSet, 8, "Hull", "Hull").Fields, 0);
  EXPECT_EQ(RenameItemUses(session_.ProjectSet, 8, "ZNULLBODY", "X").Fields, 0);
  EXPECT_EQ(RenameItemUses(session_.ProjectSet, 8, "Hull", "Hull2").Kinds,
            (std::vector<int>{10, 9}));
  EXPECT_EQ(session_.ProjectSet.Propulsion.Items[1].GfxList[0].BodyID, "Hull2");
}

TEST_F(ItemUsageTest, QuestionsAndStatusLines) {
  const auto users = ProjectUsers(session_.ProjectSet, 6, "Gun");
  EXPECT_EQ(RemoveUsedQuestion("Gauss Repeater", users, false),
            "The Gauss Repeater is used by: 1 unit template, 1 structure, 1 commander, 1 research "
            "topic. Remove it anyway?");
  EXPECT_EQ(RemoveUsedQuestion("Gauss Repeater", users, true),
            "The Gauss Repeater is used by: 1 unit template, 1 structure, 1 commander, 1 research "
            "topic. They will use its stock version instead. Remove it anyway?");
  EXPECT_EQ(RenameUsesQuestion("Gun", "Cannon", users),
            "The project names \"Gun\" in 6 references (1 unit template, 1 structure, 1 "
            "commander, 1 research topic). Change them to \"Cannon\" as well?");
  const auto one = ProjectUsers(session_.ProjectSet, 14, "MSG");
  EXPECT_EQ(RenameUsesQuestion("MSG", "MSG2", one),
            "The project names \"MSG\" in 1 reference (1 research topic). Change it to \"MSG2\" as "
            "well?");
  EXPECT_EQ(RenamedUsesStatus("Cannon", 6), "1|Changed 6 references to \"Cannon\"");
  EXPECT_EQ(KeptUsesStatus("MSG", one, ""),
            "4|Kept 1 reference to \"MSG\": it now points at nothing");
  EXPECT_EQ(KeptUsesStatus("Gun", users, "Gauss Repeater"),
            "4|Kept 6 references to \"Gun\": they now point at the stock Gauss Repeater");
}

// A rename and the references it changed in other kinds are one step: undoing it from either
// side takes the other along, and so does redoing it.
TEST_F(ItemUsageTest, ARenameWithItsReferencesIsOneUndoStep) {
  WeaponData gun;
  gun.ID = "Gun";
  session_.ProjectSet.Weapons.Items = {{}, gun};
  EditHistory& history = session_.History;
  history.Clear(session_.ProjectSet);
  session_.ProjectSet.Weapons.Items[1].ID = "Cannon";
  MarkChanged(session_, session_.ProjectSet, 6, 2);
  {
    const JoinedSteps joined(history, 6);
    for (int kind : RenameItemUses(session_.ProjectSet, 6, "Gun", "Cannon").Kinds) {
      MarkChanged(session_, session_.ProjectSet, kind, 1);
    }
  }
  const DataSet renamed = session_.ProjectSet;
  // Undone from the research side: the weapon's ID and every reference go back.
  const std::vector<int> research{13};
  ASSERT_TRUE(history.Undo(session_, research).has_value());
  EXPECT_EQ(history.AlsoReverted().size(), 4u);
  EXPECT_EQ(session_.ProjectSet.Weapons.Items[1].ID, "Gun");
  EXPECT_EQ(session_.ProjectSet.Commanders.Items[1].WeaponID, "Gun");
  EXPECT_EQ(session_.ProjectSet.Topics.Items[1].MenuIconItem, "Gun");
  // Redone from the weapons side.
  const std::vector<int> weapons{6};
  ASSERT_TRUE(history.Redo(session_, weapons).has_value());
  EXPECT_EQ(session_.ProjectSet.Weapons.Items, renamed.Weapons.Items);
  EXPECT_EQ(session_.ProjectSet.Templates.Items, renamed.Templates.Items);
  EXPECT_EQ(session_.ProjectSet.Topics.Items, renamed.Topics.Items);
  // A change made on top of one of them keeps that kind's part where it is.
  session_.ProjectSet.Topics.Items[2].Name = "Changed";
  MarkChanged(session_, session_.ProjectSet, 13, 1);
  ASSERT_TRUE(history.Undo(session_, weapons).has_value());
  EXPECT_EQ(session_.ProjectSet.Weapons.Items[1].ID, "Gun");
  EXPECT_EQ(session_.ProjectSet.Commanders.Items[1].WeaponID, "Gun");
  EXPECT_EQ(session_.ProjectSet.Topics.Items[1].MenuIconItem, "Cannon");
  // Changes after the join are steps of their own.
  session_.ProjectSet.Commanders.Items[1].Name = "Other";
  MarkChanged(session_, session_.ProjectSet, 5, 1);
  ASSERT_TRUE(history.Undo(session_, std::vector<int>{5}).has_value());
  EXPECT_TRUE(history.AlsoReverted().empty());
}

TEST_F(ItemUsageTest, ATopicIsNotOfferedAsItsOwnPrerequisite) {
  auto keys = [this](std::string_view own) {
    std::vector<std::string> found;
    for (const ItemChoice& choice : PrerequisiteChoices(session_, false, own)) {
      found.push_back(choice.Key);
    }
    return found;
  };
  EXPECT_EQ(keys(""), (std::vector<std::string>{"Rs0", "RsR-Gun", "RsR-Next"}));
  EXPECT_EQ(keys("R-Gun"), (std::vector<std::string>{"Rs0", "RsR-Next"}));
}

}  // namespace
}  // namespace tb::test
