/*
 * Checks how help entries are found in the help database text, which panel text each kind of topic
 * number gets, the colour of the panel's fade, and when the database file is read again. The
 * lookup cases feed raw strings straight to HelpText. The panel cases go through a HelpDatabase
 * that is either filled by Assign or left empty. The refresh case writes and removes TBHelp.dtb in
 * the fixture's program folder.
 */
#include "core/help_texts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "program_folder_fixture.h"

namespace tb::test {
namespace {

// There are two sections, each opened by a lower-case marker, and an entry is "<number>" followed
// by its text up to "}". In entry 12, "]" splits the text that is always shown from the part shown
// only in easter-egg mode, and entry 9 has no closing "}".
const std::string kDatabase =
    "<!--formweapons-->\r\n<1>Cost of the weapon.}\r\n<12>Plain part]hidden part}\r\n"
    "<!--formsensors-->\r\n<1>Range of the sensor.}\r\n<7>Only here.}\r\n<9>Runs to the end";

TEST(HelpTextTest, FindsTheEntryFromItsWindowsSection) {
  struct Case {
    const char* window;
    int number;
    bool easterEgg;
    std::string text;
  };
  // Window names match the lower-case markers regardless of case. The section only sets where the
  // search starts: formSensors with 1 gets the sensor text because its marker comes after the
  // weapons entry 1. Entry 2 is empty because "<12>" does not contain "<2>".
  const Case cases[] = {
      {"formWeapons", 1, false, "Cost of the weapon."},
      {"formSensors", 1, false, "Range of the sensor."},
      {"formWeapons", 12, false, "Plain part"},
      {"formWeapons", 12, true, "Plain parthidden part"},
      // A window without a section searches from the start of the file.
      {"formNowhere", 7, false, "Only here."},
      {"formNowhere", 1, false, "Cost of the weapon."},
      // An entry after the window's section is still found.
      {"formWeapons", 7, false, "Only here."},
      {"formWeapons", 2, false, ""},
      // A missing "}" ends the text at the end of the file.
      {"formSensors", 9, false, "Runs to the end"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HelpText(kDatabase, c.window, c.number, c.easterEgg), c.text)
        << c.window << " " << c.number;
  }
  // A section marker at the very end finds nothing after it.
  EXPECT_EQ(HelpText("<1>a}<!--formlast-->", "formLast", 1, false), "");
}

// A database filled by Assign counts as present. Number -1 gives no panel text at all, while -438
// and other negative numbers get fixed messages, -5 quoting its number. A positive number without
// an entry gets a message ending in its topic ID, and 0 gets an empty text.
TEST(HelpTextTest, ThePanelTextForEachKindOfNumber) {
  HelpDatabase database;
  database.Assign(kDatabase);
  struct Case {
    int number;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {1, "Cost of the weapon."},
      {-1, std::nullopt},
      {-438,
       "I am sorry; but I have not yet been programmed to describe options for this KVTB "
       "module.  This will be fixed in a future release of KVTB 2.0, so keep an eye out!"},
      {-5,
       "An internal error #5 has occured within my programming.  I don't know what "
       "happened, but please inform my programmer (Morrow of Halvorn) about this message so "
       "he can look into it."},
      {44,
       "Something's wrong... I can't locate this option in my database.  Please inform "
       "Morrow of Halvorn about this.\r\n\r\nTopic ID: 44"},
      {0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HelpPanelText(database, "formWeapons", c.number, false), c.text) << c.number;
  }
  // A default-constructed database counts as missing, so even -1, which otherwise has no panel
  // text, gets the missing-file message.
  const HelpDatabase missing;
  for (int number : {1, -1, -438}) {
    EXPECT_EQ(HelpPanelText(missing, "formWeapons", number, false),
              "Forgive me if I cannot help you; I cannot locate my database file.  Please "
              "re-install \"TBHelp.dtb\" and place it in your KVTB directory.");
  }
  // HelpText on a missing database does not search anything; it answers with kHelpNotToldText.
  EXPECT_EQ(HelpText(missing, "formWeapons", 1, false), kHelpNotToldText);
}

TEST(HelpTextTest, TheFadeGoesFromBlackTowardsPaleYellow) {
  // At 64, red and green read 0x40 and blue half that, 0x20. At 256, red and green stop at 0xFF
  // while blue reaches 0x80.
  EXPECT_EQ(HelpFadeColour(0), 0x000000u);
  EXPECT_EQ(HelpFadeColour(64), 0x404020u);
  EXPECT_EQ(HelpFadeColour(256), 0xFFFF80u);
}

class HelpDatabaseTest : public ProgramFolderTest {};

// Refresh reports false while there is no file, and true after each write, whose content differs
// in text and length from the one before, serving the new text. Removing the file turns Refresh
// false again and clears Present.
TEST_F(HelpDatabaseTest, IsReadAgainOnlyWhenTheFileChanged) {
  HelpDatabase database;
  EXPECT_FALSE(database.Refresh(folder_));
  WriteFile(In("TBHelp.dtb"), "<1>one}");
  ASSERT_TRUE(database.Refresh(folder_));
  // Window "x" has no section, so the search runs from the start of the file.
  EXPECT_EQ(HelpText(database, "x", 1, false), "one");
  WriteFile(In("TBHelp.dtb"), "<1>longer}");
  ASSERT_TRUE(database.Refresh(folder_));
  EXPECT_EQ(HelpText(database, "x", 1, false), "longer");
  std::filesystem::remove(In("TBHelp.dtb"));
  EXPECT_FALSE(database.Refresh(folder_));
  EXPECT_FALSE(database.Present());
}

}  // namespace
}  // namespace tb::test
