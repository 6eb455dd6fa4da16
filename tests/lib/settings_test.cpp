/*
 * Checks how user.cfg in the program folder is handled. ReadSettings returns the options and
 * refills the recent-file list, writing defaults over any file that lacks the exact header.
 * WriteSettings writes the header, an optional advanced line, the options and the numbered recent
 * files, and AddRecentFile keeps that list short and free of repeats. The fixture reads into a
 * list that starts with a stale entry, so each test can see whether it was replaced.
 */
#include "core/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_folder_fixture.h"

namespace tb::test {
namespace {

// What a first start or an unrecognised file leaves behind, CRLF line ends included.
const std::string kDefaultFile =
    CrLf({"[KVTB 2.0]", "[Options]", "AutoSave=300", "ShowNull=0", "KeepLog=0",
          "Kervane=", "KVAExplorer=", "KvmSlicer=", "MaxFiles=9"});

class SettingsTest : public ProgramFolderTest {
 protected:
  Settings Read(bool debugMode = false) { return ReadSettings(folder_, ui_, recent_, debugMode); }
  std::string File() const { return ReadFile(In("user.cfg")); }

  RecentFileList recent_{"stale entry"};
};

// With no file yet, the warning is shown and the defaults are written; the second read finds the
// file, so no warning follows.
TEST_F(SettingsTest, FirstStartWarnsOnceAndWritesTheDefaults) {
  const Settings settings = Read();

  ASSERT_EQ(ui_.Messages.size(), 1u);
  EXPECT_EQ(ui_.Messages[0].Title, "One Time Warning");
  EXPECT_EQ(ui_.Messages[0].Icon, MessageIcon::Information);
  EXPECT_EQ(ui_.Messages[0].Text,
            "You are entering the new Kervane Tinkerbay!\r\n\r\n"
            "If an option is highlighted in red text, use it at your own risk.  KVTB and the "
            "Halvorn Group (aka Ostrel 2) cannot be held responsible if any crashes or damages "
            "occur from the use of unsupported options.\r\n\r\n"
            "You have been warned.  Now go out there and have fun!");
  EXPECT_EQ(File(), kDefaultFile);
  EXPECT_EQ(settings.AutoSave, 300);
  EXPECT_EQ(settings.MaxFiles, 9);
  EXPECT_FALSE(settings.KeepLog);
  EXPECT_TRUE(recent_.empty());

  Read();
  EXPECT_EQ(ui_.Messages.size(), 1u);  // one time only
}

// Anything but the exact header line is replaced by the defaults with no message: another version,
// other letter case, trailing text, no header, an empty file or stray bytes.
TEST_F(SettingsTest, UnrecognisedFileIsReplacedByDefaultsWithoutAWord) {
  const std::vector<std::string> contents = {
      CrLf({"[KVTB 2.1]", "[Options]", "KeepLog=1"}),
      CrLf({"[kvtb 2.0]", "[Options]", "KeepLog=1"}),
      CrLf({"[KVTB 2.0]x", "[Options]", "KeepLog=1"}),
      CrLf({"KeepLog=1"}),
      "",
      "\x01\x02\xff\r\n\"",
  };
  for (const auto& content : contents) {
    SCOPED_TRACE(content);
    WriteFile(In("user.cfg"), content);
    const Settings settings = Read();
    EXPECT_FALSE(settings.KeepLog);
    EXPECT_TRUE(recent_.empty());
    EXPECT_TRUE(ui_.Messages.empty());
    EXPECT_EQ(File(), kDefaultFile);
  }
}

// A comma in a path is written as is and reads back unchanged. Advanced being set writes the
// advanced line, and recent files are numbered from File1 in list order.
TEST_F(SettingsTest, WrittenSettingsReadBackTheSame) {
  Settings settings;
  settings.GamePath = "C:\\Games\\Kervane\\";
  settings.ArchiveExplorerPath = "C:\\Tools\\Explorer\\";
  settings.ModelSlicerPath = "C:\\Tools\\Slicer, new\\";
  settings.AutoSave = 120;
  settings.MaxFiles = 5;
  settings.Advanced = true;
  settings.ShowNull = true;
  settings.KeepLog = true;
  const RecentFileList recent = {"C:\\Mods\\a.kvp", "C:\\Mods\\b.kvp"};

  ASSERT_EQ(WriteSettings(folder_, settings, recent, false), 0);
  EXPECT_EQ(File(), CrLf({"[KVTB 2.0]", "[Advanced]", "[Options]", "AutoSave=120", "ShowNull=1",
                          "KeepLog=1", "Kervane=C:\\Games\\Kervane\\",
                          "KVAExplorer=C:\\Tools\\Explorer\\", "KvmSlicer=C:\\Tools\\Slicer, new\\",
                          "MaxFiles=5", "File1=C:\\Mods\\a.kvp", "File2=C:\\Mods\\b.kvp"}));

  const Settings back = Read();
  EXPECT_EQ(back.GamePath, settings.GamePath);
  EXPECT_EQ(back.ArchiveExplorerPath, settings.ArchiveExplorerPath);
  EXPECT_EQ(back.ModelSlicerPath, settings.ModelSlicerPath);
  EXPECT_EQ(back.AutoSave, 120);
  EXPECT_EQ(back.MaxFiles, 5);
  EXPECT_TRUE(back.Advanced);
  EXPECT_TRUE(back.ShowNull);
  EXPECT_TRUE(back.KeepLog);
  EXPECT_EQ(recent_, recent);
  EXPECT_TRUE(ui_.Messages.empty());
}

// With debugMode true, the advanced line is written for the default settings too.
TEST_F(SettingsTest, DebugModeWritesTheAdvancedLine) {
  ASSERT_EQ(WriteSettings(folder_, DefaultSettings(), {}, true), 0);
  EXPECT_EQ(File(), CrLf({"[KVTB 2.0]", "[Advanced]", "[Options]", "AutoSave=300", "ShowNull=0",
                          "KeepLog=0", "Kervane=", "KVAExplorer=", "KvmSlicer=", "MaxFiles=9"}));
}

// LogFile is read like KeepLog, and 1 or True turn a flag on while perhaps does not. AutoSave is
// rounded, so 90.6 gives 91, and a value that is not a number keeps the default.
TEST_F(SettingsTest, OptionLinesAreReadByTheirExactKeys) {
  struct Case {
    std::string line;
    float autoSave;
    bool keepLog;
    bool showNull;
    int maxFiles;
  };
  const std::vector<Case> cases = {
      {"KeepLog=1", 300, true, false, 9},
      {"LogFile=1", 300, true, false, 9},
      {"KeepLog=True", 300, true, false, 9},
      {"keeplog=1", 300, false, false, 9},  // keys are case-sensitive
      {"KeepLog=perhaps", 300, false, false, 9},
      {"ShowNull=1", 300, false, true, 9},
      {"AutoSave=90.6", 91, false, false, 9},
      {"AutoSave=0", 0, false, false, 9},
      {"AutoSave=soon", 300, false, false, 9},
      {"MaxFiles=4", 300, false, false, 4},
      {"MaxFiles=many", 300, false, false, 9},
      {"Unknown=1", 300, false, false, 9},
      {"no equals sign", 300, false, false, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    WriteFile(In("user.cfg"), CrLf({"[KVTB 2.0]", "[Options]", c.line}));
    const Settings settings = Read();
    EXPECT_EQ(settings.AutoSave, c.autoSave);
    EXPECT_EQ(settings.KeepLog, c.keepLog);
    EXPECT_EQ(settings.ShowNull, c.showNull);
    EXPECT_EQ(settings.MaxFiles, c.maxFiles);
  }
  EXPECT_TRUE(ui_.Messages.empty());
}

// A key counts when it sorts as text between File1 and File9, so File10 is taken and File0 and
// FileA are not. Entries keep their file order, giving four, and MaxFiles is raised from 1 to that
// count.
TEST_F(SettingsTest, RecentFileKeysSortBetweenFile1AndFile9) {
  WriteFile(In("user.cfg"),
            CrLf({"[KVTB 2.0]", "[Options]", "MaxFiles=1", "File0=zero", "File1=one", "File10=ten",
                  "File2=two", "FileA=letter", "File9=nine"}));
  const Settings settings = Read();
  EXPECT_EQ(recent_, (RecentFileList{"one", "ten", "two", "nine"}));
  EXPECT_EQ(settings.MaxFiles, 4);  // raised to the list's length
}

// Eleven entries are given and reading stops after nine, so File10 and File11 are dropped.
TEST_F(SettingsTest, AtMostNineRecentFilesAreRead) {
  std::vector<std::string> lines = {"[KVTB 2.0]", "[Options]"};
  for (int n = 1; n <= 11; ++n)
    lines.push_back("File" + std::to_string(n) + "=p" + std::to_string(n));
  std::string content;
  for (const auto& line : lines) content += line + "\r\n";
  WriteFile(In("user.cfg"), content);
  const Settings settings = Read();
  EXPECT_EQ(recent_, (RecentFileList{"p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9"}));
  EXPECT_EQ(settings.MaxFiles, 9);
}

// The older layout gives the path count after [paths], the autosave value on the line after
// [environment], and the file count after [files]. That count becomes MaxFiles even though only
// two files follow, and [ADVANCED] in upper case sets Advanced.
TEST_F(SettingsTest, OlderLayoutsAreStillRead) {
  WriteFile(In("user.cfg"), CrLf({"[KVTB 2.0]", "[paths]2", "\"C:\\Game\\\",\"C:\\Explorer\\\"",
                                  "\"C:\\Slicer\\\"", "[environment]", "120", "[files]3",
                                  "C:\\Mods\\a.kvp", "C:\\Mods\\b.kvp", "[ADVANCED]"}));
  Settings settings = Read();
  EXPECT_EQ(settings.GamePath, "C:\\Game\\");
  EXPECT_EQ(settings.ArchiveExplorerPath, "C:\\Explorer\\");
  EXPECT_EQ(settings.ModelSlicerPath, "C:\\Slicer\\");
  EXPECT_EQ(settings.AutoSave, 120);
  EXPECT_EQ(settings.MaxFiles, 3);
  EXPECT_EQ(recent_, (RecentFileList{"C:\\Mods\\a.kvp", "C:\\Mods\\b.kvp"}));
  EXPECT_TRUE(settings.Advanced);

  // With one path set the slicer's folder is not part of the section.
  WriteFile(In("user.cfg"),
            CrLf({"[KVTB 2.0]", "[paths]1", "\"C:\\Game\\\"", "\"C:\\Explorer\\\"", "[advanced]"}));
  // [advanced] in lower case is accepted as well.
  settings = Read();
  EXPECT_EQ(settings.ArchiveExplorerPath, "C:\\Explorer\\");
  EXPECT_EQ(settings.ModelSlicerPath, "");
  EXPECT_TRUE(settings.Advanced);
  EXPECT_TRUE(ui_.Messages.empty());
}

// The list holds eight, newest first, so mod1 and mod2 have dropped off.
TEST_F(SettingsTest, RecentFilesKeepEightWithoutDuplicates) {
  RecentFileList recent;
  for (int n = 1; n <= 10; ++n) AddRecentFile(recent, "C:\\Mods\\mod" + std::to_string(n) + ".kvp");
  EXPECT_EQ(recent,
            (RecentFileList{"C:\\Mods\\mod10.kvp", "C:\\Mods\\mod9.kvp", "C:\\Mods\\mod8.kvp",
                            "C:\\Mods\\mod7.kvp", "C:\\Mods\\mod6.kvp", "C:\\Mods\\mod5.kvp",
                            "C:\\Mods\\mod4.kvp", "C:\\Mods\\mod3.kvp"}));

  // A path matching a listed one in any letter case moves to the front with the new spelling,
  // leaving no duplicate.
  AddRecentFile(recent, "c:\\MODS\\MOD6.KVP");
  EXPECT_EQ(recent,
            (RecentFileList{"c:\\MODS\\MOD6.KVP", "C:\\Mods\\mod10.kvp", "C:\\Mods\\mod9.kvp",
                            "C:\\Mods\\mod8.kvp", "C:\\Mods\\mod7.kvp", "C:\\Mods\\mod5.kvp",
                            "C:\\Mods\\mod4.kvp", "C:\\Mods\\mod3.kvp"}));

  // An empty path changes nothing.
  AddRecentFile(recent, "");
  EXPECT_EQ(recent.size(), 8u);
  EXPECT_EQ(recent.front(), "c:\\MODS\\MOD6.KVP");
}

}  // namespace
}  // namespace tb::test
