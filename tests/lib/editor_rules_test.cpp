// What edit boxes let through while typing, the recent-file captions, and the editors' list
// operations on a kind's records.

#include <gtest/gtest.h>

#include "core/input_rules.h"
#include "core/session.h"
#include "data/data_set.h"
#include "data/record_editing.h"
#include "data/text_box_rules.h"
#include "program_folder_fixture.h"

namespace tb::test {
namespace {

TEST(InputRules, NumberBoxesTakeDigitsOnePointAndALeadingMinus) {
  struct Case {
    const char* Text;
    int Start;
    int Length;
    int Key;
    const char* Refused;
    int Result;
  };
  // Each case gives the text, the selection start and length, the key typed, the characters this
  // box refuses outright, and the result: the key to accept it, or 0 to swallow it.
  const Case cases[] = {
      {"12", 2, 0, '3', "", '3'},
      {"", 0, 0, kKeyBackspace, "", 0},  // nothing to delete
      {"1", 1, 0, kKeyBackspace, "", kKeyBackspace},
      {"-5", 0, 0, '3', "", 0},    // a digit in front of the minus sign
      {"-5", 0, 1, '3', "", '3'},  // ... unless the selection covers it
      {"-5", 2, 0, '3', "", '3'},
      {"1.5", 3, 0, '.', "", 0},
      {"15", 1, 0, '.', "", '.'},
      {"15", 1, 0, '.', ".", 0},
      {"15", 0, 0, '-', "", '-'},
      {"15", 1, 0, '-', "", 0},  // only at the start
      {"-15", 0, 0, '-', "", 0},
      {"15", 0, 0, '-', "-.", 0},
      {"15", 2, 0, kKeyEnter, "", kKeyEnter},
      {"15", 2, 0, 'a', "", 0},
      {"15", 2, 0, ',', "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumericKeyFilter(c.Text, c.Start, c.Length, c.Key, c.Refused), c.Result)
        << "text \"" << c.Text << "\" key " << c.Key;
  }
}

TEST(InputRules, IdBoxesTakeLettersDigitsAndDashes) {
  for (int key : std::initializer_list<int>{'A', 'z', '0', '9', '-', '_', kKeyBackspace})
    EXPECT_EQ(IdKeyFilter(key), key);
  // A blank is not refused but turned into an underscore, the one key that IdKeyFilter changes
  // instead of passing or swallowing.
  EXPECT_EQ(IdKeyFilter(' '), '_');
  for (int key : std::initializer_list<int>{',', '.', '"', '!', 0xE9})
    EXPECT_EQ(IdKeyFilter(key), 0) << key;
}

// What a text box refuses, typed or pasted, decided by the field it edits: never changed,
// always with the reason.
TEST(InputRules, TextBoxesRefuseWhatTheFieldCannotStore) {
  // The third argument of TextBoxRuleOf sets MaxLength for fields whose length is given by the
  // caller. It is held to 255, so 300 gives 255, while a weapon name gets 63 without it.
  const TextBoxRule name = TextBoxRuleOf(ComponentKind::Weapon, "Name");
  const TextBoxRule id = TextBoxRuleOf(ComponentKind::Weapon, "ID");
  const TextBoxRule topicName = TextBoxRuleOf(ComponentKind::Topic, "Name");
  const TextBoxRule messageText = TextBoxRuleOf(ComponentKind::Message, "Text", 127);
  const TextBoxRule model = TextBoxRuleOf(ComponentKind::Topic, "MenuModel1", 31);
  EXPECT_EQ(name.MaxLength, 63u);
  EXPECT_EQ(name.Form, GameTextForm::Quoted);  // Names.txt quotes it on a line of its own
  EXPECT_TRUE(id.Id);
  EXPECT_EQ(topicName.Form, GameTextForm::Quoted);
  EXPECT_EQ(messageText.Form, GameTextForm::QuotedApostrophes);
  EXPECT_EQ(model.Form, GameTextForm::Value);
  EXPECT_EQ(messageText.MaxLength, 127u);
  EXPECT_EQ(model.MaxLength, 31u);
  EXPECT_EQ(TextBoxRuleOf(ComponentKind::Topic, "ID", 300).MaxLength, 255u);

  // Every character refusal ends with this phrase after naming the character. A length refusal
  // instead names the limit.
  const std::string files = " cannot be stored here: the game's files cannot carry it";
  struct Case {
    TextBoxRule Rule;
    std::string Typed;
    std::size_t Before;
    std::size_t After;
    std::string Refusal;
  };
  // Apostrophes and commas pass in Quoted names, a comma is refused in a Value field and a blank
  // only in an ID. A double quote is refused in Quoted fields but passes in QuotedApostrophes
  // text, and tabs, line ends and control characters are refused everywhere. Length is refused
  // only when the edit grows the text past MaxLength: 63 to 64 is refused but 70 to 70 is not.
  const Case cases[] = {
      {name, "Heavy 'Gun'", 0, 11, ""},
      {name, "Guns, Guns", 0, 10, ""},
      {model, ",", 5, 6, "4|A comma" + files},
      {name, "\"", 5, 6, "4|A double quote" + files},
      {name, "a\tb", 0, 3, "4|A tab" + files},
      {name, "a\r\n", 0, 3, "4|A carriage return" + files},
      {name, "\x7f", 0, 1, "4|A control character" + files},
      {name, "Gun Mk 2", 0, 8, ""},
      {id, "MG 2", 0, 4, "4|A blank" + files},
      {id, "MG,2", 0, 4, "4|A comma" + files},
      {topicName, "Guns, Guns", 0, 10, ""},
      {topicName, "\"Guns\"", 0, 6, "4|A double quote" + files},
      {messageText, "Say \"yes\", sir", 0, 14, ""},
      {messageText, "Yes\tsir", 0, 7, "4|A tab" + files},
      {name, "x", 63, 64, "4|This box holds at most 63 characters, as many as the project keeps"},
      {name, "x", 70, 70, ""},  // a longer stored text may be edited without growing
      {model, "abc", 30, 33,
       "4|This box holds at most 31 characters, as many as the project keeps"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TypedTextRefusal(c.Rule, c.Typed, c.Before, c.After), c.Refusal) << c.Typed;
  }
}

TEST(InputRules, LongRecentPathsLoseWholeFoldersAfterTheDrive) {
  struct Case {
    std::string Path;
    std::string Shown;
  };
  // Exactly 47 characters, the longest path shown unchanged.
  const std::string folder47 = "C:\\Mods\\Kervane\\" + std::string(25, 'x') + "\\a.kvp";
  ASSERT_EQ(folder47.size(), 47u);
  // Whole folders after the drive are replaced by " ... " from the front until the path fits. The
  // 48-character path loses Mods and Kervane and becomes 41 long, because keeping Kervane would
  // give 49. With all folders gone the path stays long (58), and a path with no folder is shown
  // unchanged.
  const Case cases[] = {
      {folder47, folder47},
      {"C:\\Mods\\Kervane\\" + std::string(26, 'x') + "\\a.kvp",
       "C:\\ ... \\" + std::string(26, 'x') + "\\a.kvp"},
      {"C:\\A\\B\\C\\" + std::string(45, 'x') + ".kvp",
       "C:\\ ... \\" + std::string(45, 'x') + ".kvp"},
      {"C:\\" + std::string(60, 'y') + ".kvp", "C:\\" + std::string(60, 'y') + ".kvp"},
      {"/home/modder/projects/kervane/balance/weapons/heavy/mod.kvp",
       "/ ... /kervane/balance/weapons/heavy/mod.kvp"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShortenRecentPath(c.Path), c.Shown) << c.Path;
}

class RecordEditingTest : public ProgramFolderTest {
 protected:
  // Rebuilds the project weapons as an empty element 0 followed by one record for each ID, each
  // named "Name of " plus its ID.
  void Project(std::initializer_list<const char*> ids) {
    auto& items = session_.ProjectSet.Weapons.Items;
    items.assign(1, WeaponData{});
    for (const char* id : ids) {
      WeaponData weapon;
      weapon.ID = id;
      weapon.Name = std::string("Name of ") + id;
      items.push_back(weapon);
    }
  }
  // Lists the IDs of the records only, leaving out element 0.
  std::vector<std::string> Ids() {
    std::vector<std::string> ids;
    for (std::size_t i = 1; i < session_.ProjectSet.Weapons.Items.size(); ++i) {
      ids.push_back(session_.ProjectSet.Weapons.Items[i].ID);
    }
    return ids;
  }
  static constexpr ComponentKind kWeapon = ComponentKind::Weapon;
};

TEST_F(RecordEditingTest, RemoveMovesTheFollowingRecordsDown) {
  Project({"A", "B", "C", "D"});
  // Removing element 2 (B) moves C and D down, so only three records remain and element 4 no
  // longer exists.
  EXPECT_TRUE(RemoveRecord(session_.ProjectSet, kWeapon, 2));
  EXPECT_EQ(Ids(), (std::vector<std::string>{"A", "C", "D"}));
  EXPECT_FALSE(RemoveRecord(session_.ProjectSet, kWeapon, 0));  // the empty element stays
  EXPECT_FALSE(RemoveRecord(session_.ProjectSet, kWeapon, 4));
}

TEST_F(RecordEditingTest, DuplicateTakesTheFirstFreeNumberUpToTheCapacity) {
  // A copy takes the first free number from 2 on: W1_2 is taken, so W1 gets W1_3 and the name
  // suffix " (3)". Copying W1_3 then gives W1_3_2.
  Project({"W1", "W1_2"});
  EXPECT_EQ(DuplicateRecord(session_.ProjectSet, kWeapon, 1, 255), 3);
  EXPECT_EQ(session_.ProjectSet.Weapons.Items[3].ID, "W1_3");
  EXPECT_EQ(session_.ProjectSet.Weapons.Items[3].Name, "Name of W1 (3)");
  EXPECT_EQ(DuplicateRecord(session_.ProjectSet, kWeapon, 3, 255), 4);
  EXPECT_EQ(session_.ProjectSet.Weapons.Items[4].ID, "W1_3_2");
  // Four records already fill a capacity of 4, and element 9 does not exist, so both copies fail
  // with -1.
  EXPECT_EQ(DuplicateRecord(session_.ProjectSet, kWeapon, 1, 4), -1);
  EXPECT_EQ(DuplicateRecord(session_.ProjectSet, kWeapon, 9, 255), -1);
}

TEST_F(RecordEditingTest, ResetCopiesTheStockRecordWithItsIndex) {
  auto& stock = session_.StandardSet.Weapons.Items;
  stock.assign(1, WeaponData{});
  stock.push_back(WeaponData{});
  stock.back().ID = "B";
  stock.back().Name = "Stock B";
  Project({"A", "B"});
  // StockIndexOf finds the stock record with the same ID: B is stock element 1, and A has none, so
  // -1. A reset copies the stock fields and stores that index in DefaultIndex.
  EXPECT_EQ(StockIndexOf(session_, kWeapon, 2), 1);
  EXPECT_EQ(StockIndexOf(session_, kWeapon, 1), -1);
  EXPECT_TRUE(ResetRecordToStock(session_, kWeapon, 2));
  EXPECT_EQ(session_.ProjectSet.Weapons.Items[2].Name, "Stock B");
  EXPECT_EQ(session_.ProjectSet.Weapons.Items[2].DefaultIndex, 1);
  EXPECT_FALSE(ResetRecordToStock(session_, kWeapon, 1));
}

TEST_F(RecordEditingTest, FieldSettersAndLookUps) {
  Project({"A", "B"});
  // IdUsedElsewhere leaves out the given element, so B counts as used when asked for element 1 but
  // not for its own element 2.
  EXPECT_TRUE(IdUsedElsewhere(session_.ProjectSet, kWeapon, "B", 1));
  EXPECT_FALSE(IdUsedElsewhere(session_.ProjectSet, kWeapon, "B", 2));
  EXPECT_TRUE(SetRecordId(session_.ProjectSet, kWeapon, 2, "C"));
  EXPECT_TRUE(SetRecordName(session_.ProjectSet, kWeapon, 2, "Cee"));
  EXPECT_TRUE(SetRecordIgnore(session_.ProjectSet, kWeapon, 2, true));
  const auto row = SummarizeRecord(session_.ProjectSet, kWeapon, 2);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->ID, "C");
  EXPECT_EQ(row->Name, "Cee");
  EXPECT_TRUE(row->Ignore);
  EXPECT_FALSE(SummarizeRecord(session_.ProjectSet, kWeapon, 3));
  // SummarizeRecord returns nothing for an element past the last record and for the Terrain kind.
  EXPECT_FALSE(SummarizeRecord(session_.ProjectSet, ComponentKind::Terrain, 1));
  ClearRecords(session_.ProjectSet, kWeapon);
  EXPECT_TRUE(Ids().empty());
}

}  // namespace
}  // namespace tb::test
