/*
 * Tests the rules behind the options dialog and the project information text. They cover the
 * stored auto-save delay in seconds against the minutes shown for it, the one-digit recent-file
 * count, and the folder taken from a browsed tool path. They also cover the summary listing a
 * project's file and the versions it carried, and the dotted form of the format versions written.
 * Each function works on a Settings or DataSet value, or a plain string or number, so no fixture
 * is needed.
 */
#include "core/options_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_set.h"

namespace tb::test {
namespace {

TEST(OptionsRules, TheAutoSaveBoxShowsTheStoredDelay) {
  // Seconds are divided by 60 and shown with at most two decimals and no trailing zeros: 90 gives
  // 1.5, and 100 gives 1.67.
  const std::vector<std::pair<float, std::string>> cases = {{300, "5"},    {600, "10"}, {90, "1.5"},
                                                            {100, "1.67"}, {0, "0"},    {60, "1"}};
  for (const auto& [seconds, text] : cases) {
    Settings settings;
    settings.AutoSave = seconds;
    EXPECT_EQ(AutoSaveMinutesText(settings), text) << seconds;
  }
}

TEST(OptionsRules, TickingUntickingAndTypingTheAutoSaveDelay) {
  Settings settings;
  settings.AutoSave = 600;
  // Opening and accepting keeps 600 s; ticking a box that was ticked changes nothing.
  EXPECT_EQ(SetAutoSaveTicked(settings, true), "10");
  EXPECT_EQ(settings.AutoSave, 600);
  EXPECT_EQ(SetAutoSaveTicked(settings, false), "0");
  EXPECT_EQ(settings.AutoSave, 0);
  // Ticking from 0 sets a delay of 300 s, shown as 5.
  EXPECT_EQ(SetAutoSaveTicked(settings, true), "5");  // ticked anew: five minutes
  EXPECT_EQ(settings.AutoSave, 300);

  // What is not a number of minutes leaves the delay as it was.
  const std::vector<std::pair<std::string, float>> typed = {
      {"2", 120}, {"1.5", 90}, {"0", 0}, {"", 300}, {"abc", 300}, {"-3", 300}, {"1e9", 300}};
  for (const auto& [text, seconds] : typed) {
    Settings copy;
    copy.AutoSave = 300;
    SetAutoSaveMinutes(copy, text);
    EXPECT_EQ(copy.AutoSave, seconds) << text;
  }
}

TEST(OptionsRules, RecentFileCountTakesOneDigit) {
  Settings settings;
  for (const auto& [text, count] :
       std::vector<std::pair<std::string, int>>{{"4", 4}, {"0", 0}, {"12", 0}, {"x", 0}, {"", 0}}) {
    settings.MaxFiles = 0;
    SetRecentFileCount(settings, text);
    EXPECT_EQ(settings.MaxFiles, count) << text;
  }
}

TEST(OptionsRules, BrowsingStoresTheFolderWithItsSeparator) {
  // The result keeps everything up to and including the last separator, '/' or '\\'; a bare file
  // name gives an empty folder.
  EXPECT_EQ(ToolFolderOf("/games/kervane/kervane.exe"), "/games/kervane/");
  EXPECT_EQ(ToolFolderOf("C:\\Games\\KVA Explorer\\KVA Explorer.exe"), "C:\\Games\\KVA Explorer\\");
  EXPECT_EQ(ToolFolderOf("kervane.exe"), "");
}

TEST(OptionsRules, ProjectInformationListsTheFileAndTheVersionsItCarried) {
  DataSet project;
  // A project with no file name gives no text at all.
  EXPECT_EQ(ProjectInformation(project), "");
  project.FileName = "/mods/Big Guns.kvp";
  project.FormatVersion = 264;
  project.CreatorVersion = "2.16.128";
  project.Weapons.Version = 265;
  project.Chassis.Version = 262;
  project.Propulsion.Version = 266;
  project.PropulsionGfxVersion = 260;
  project.TerrainVersion = 261;
  // The file name is shown without its folder. The propulsion line lists its data version and then
  // PropulsionGfxVersion.
  EXPECT_EQ(ProjectInformation(project),
            "Big Guns.kvp\r\nCreated using KVTB v2.16.128\r\nKVP Version 264, Binary\r\n"
            "  Weapons data:  v265\r\n  Chassis data:  v262\r\n"
            "  Propulsion data:  v266, v260\r\n  Terrain data:  v261\r\n");
  // A zero version or an empty creator version drops its line; the KVP line stays.
  project.Chassis.Version = 0;
  project.Propulsion.Version = 0;
  project.CreatorVersion.clear();
  project.Weapons.Version = 0;
  EXPECT_EQ(ProjectInformation(project),
            "Big Guns.kvp\r\nKVP Version 264, Binary\r\n  Terrain data:  v261\r\n");
}

TEST(OptionsRules, WrittenVersionsAreShownDotted) {
  // Each digit becomes one part: 265 gives v2.6.5, and 250 gives v2.5.0.
  EXPECT_EQ(DottedVersion(265), "v2.6.5");
  EXPECT_EQ(DottedVersion(250), "v2.5.0");
  std::vector<std::string> shown;
  for (const WrittenVersion& version : WrittenVersions()) {
    shown.push_back(version.Caption + " " + DottedVersion(version.Version));
  }
  EXPECT_EQ(shown,
            (std::vector<std::string>{
                "Plaintext Data version: v2.5.0", "Binary Data version: v2.6.4",
                "Weapons data: v2.6.5", "Structures data: v2.6.6", "Chassis data: v2.6.2",
                "Warheads data: v2.6.1", "Propulsions data: v2.6.6", "Terrain data: v2.6.1"}));
}

}  // namespace
}  // namespace tb::test
