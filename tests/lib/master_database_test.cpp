/*
 * Tests how the master file, data files and standard definition files are read into a session. The
 * fixture starts a log in the test's program folder. Its helpers flush that log and read it back,
 * count texts in it, and list the loaded weapon IDs and graphic file names. Each test writes its
 * input files with CRLF line ends and calls one loader: ReadMasterFile, LoadAnyDTB,
 * ReadStandardHeaderFile or ReadFormatName. It then checks the icon table, the standard info, the
 * data sets, the FindGraphic and FindSound lookups, or the log text. The log text is RTF-like, so
 * expected log strings carry escaped control words such as \\cf12 and \\par.
 */
#include "data/master_database.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/activity_log.h"
#include "data/resource_sections.h"
#include "program_folder_fixture.h"

namespace tb::test {
namespace {

class MasterDatabaseTest : public ProgramFolderTest {
 protected:
  // The log writes into the program folder using the fixture's clock. It is started here so that
  // every load in a test writes to one log file, which Log() then reads.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    session_.Log.Configure(folder_, true, &clock_);
    session_.Log.StartLog();
  }

  // Flushes first so that text the session still buffers reaches the file before the file is read.
  std::string Log() {
    session_.Log.FlushLog();
    return ReadFile(In(kLogFileName));
  }
  bool Logged(const std::string& text) { return Log().find(text) != std::string::npos; }
  // Counts overlapping matches, because each search resumes one character after the last hit. For
  // example, "aa" is counted twice in "aaa".
  int Logs(const std::string& text) {
    const std::string log = Log();
    int count = 0;
    for (auto at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
    return count;
  }

  // Includes slot 0. A data set with no ZNULLWEAPON row read therefore shows a leading "" here.
  std::vector<std::string> WeaponIds() const {
    std::vector<std::string> ids;
    for (const auto& weapon : session_.StandardSet.Weapons.Items) ids.push_back(weapon.ID);
    return ids;
  }
  std::vector<std::string> GraphicNames() const {
    std::vector<std::string> names;
    for (const auto& entry : session_.Master.Graphics.Entries()) names.push_back(entry.FileName);
    return names;
  }
};

// Each set line fills one icon table entry, with the key matched in any letter case. A lone value
// sets only the base and a second value sets the max, so "weps=0,16" gives base 0, max 16, min 0.
// "null" sets NullIcon. An unknown key is skipped without a message. Reading stops at the load
// line, which loads that definition and returns 1.
TEST_F(MasterDatabaseTest, MasterFileFillsTheIconTableAndLoadsItsStandard) {
  WriteFile(In("Test.sdb"), CrLf({"KVTB 2.0.Text", "id=1.11"}));
  WriteFile(In("standard.dtb"),
            CrLf({"KVTB 2.0", "set weps=0,16", "set null=79", "SET Snsr=5,3,1", "set tertyp=40",
                  "set bogus=1,2,3", "; a comment", "load Test.sdb", "set prop=9,9,9"}));

  EXPECT_EQ(ReadMasterFile(session_, In("standard.dtb")), 1);

  const IconTable& icons = session_.Master.Icons;
  EXPECT_EQ(icons.NullIcon, 79);
  ASSERT_EQ(icons.Entries.size(), 13u);
  // Checks one kind against its set line. For example, "Snsr=5,3,1" must give base 5, max 3 and
  // min 1 at kind 1.
  auto expectRange = [&](int kind, int base, int max, int min) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(icons.Entries[static_cast<std::size_t>(kind)].IconBase, base);
    EXPECT_EQ(icons.Entries[static_cast<std::size_t>(kind)].IconMax, max);
    EXPECT_EQ(icons.Entries[static_cast<std::size_t>(kind)].IconMin, min);
  };
  expectRange(6, 0, 16, 0);
  expectRange(1, 5, 3, 1);
  expectRange(12, 40, 0, 0);
  expectRange(9, 0, 0, 0);  // the line after "load" is not read
  EXPECT_EQ(session_.Master.StandardDefinitionName, "Test.sdb");
  EXPECT_EQ(session_.StandardInfo.StandardID, "1.11");
  EXPECT_EQ(session_.StandardInfo.DefinitionFile, "Test.sdb");
  EXPECT_TRUE(ui_.Messages.empty());
}

// Both shipped standards must load without a UI message or any problem word in the log. Each must
// have at least 41 weapons with ZNULLWEAPON first, unique IDs after it, 17 weapon types and 13
// target types.
TEST_F(MasterDatabaseTest, ShippedDatabaseLoadsBothStandards) {
  CopyShippedData();
  ASSERT_EQ(ReadMasterFile(session_, In("standard.dtb")), 1);
  EXPECT_TRUE(ui_.Messages.empty());
  for (const std::string definition : {"Version110.sdb", "Version111.sdb"}) {
    SCOPED_TRACE(definition);
    // Clearing before each load keeps the counts for one standard from mixing with the other's.
    session_.StandardSet.Weapons.Clear();
    LoadAnyDTB(session_, definition);
    const auto& weapons = session_.StandardSet.Weapons.Items;
    ASSERT_GE(weapons.size(), 41u);
    EXPECT_EQ(weapons[0].ID, "ZNULLWEAPON");
    std::set<int> types;
    std::set<std::string> ids;
    // Starts at 1 so the null weapon is not counted among the types or the IDs.
    for (std::size_t i = 1; i < weapons.size(); ++i) {
      types.insert(weapons[i].Type);
      EXPECT_TRUE(ids.insert(weapons[i].ID).second) << weapons[i].ID;
    }
    EXPECT_EQ(types.size(), 17u);
    EXPECT_EQ(session_.Master.TargetTypes.size(), 13u);
    EXPECT_FALSE(session_.StandardSet.Warheads.Rows[6].Name.empty());
    EXPECT_GT(session_.Master.Graphics.Size(), 0u);
    EXPECT_GT(session_.Master.Sounds.Size(), 0u);
  }
  for (const char* problem : {"Error", "Warning", "Ignoring", "Skipping"}) {
    EXPECT_EQ(Logs(problem), 0) << problem;
  }
}

// Each master file failure returns its own code and shows exactly one "Fatal Error!" message. A
// missing file gives -1. A bad signature (trailing space, lower case, or a blank first line) gives
// -2. A valid signature that leads to no standard ID gives -3.
TEST_F(MasterDatabaseTest, MasterFileProblemsGiveTheirResults) {
  WriteFile(In("NoId.sdb"), CrLf({"KVTB 2.0.Text", "name=Nameless"}));
  struct Case {
    std::string content;  // empty: no file
    int result;
  };
  const std::vector<Case> cases = {
      {"", -1},
      {CrLf({"KVTB 2.0 ", "load NoId.sdb"}), -2},
      {CrLf({"kvtb 2.0"}), -2},
      {CrLf({"", "KVTB 2.0"}), -2},
      {CrLf({"KVTB 2.0", "set weps=0,16"}), -3},
      {CrLf({"KVTB 2.0", "load Missing.sdb"}), -3},
      {CrLf({"KVTB 2.0", "load NoId.sdb"}), -3},
      {CrLf({"KVTB 2.0", "load "}), -3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    // Removing the file first lets the case with empty content find no file at all.
    std::filesystem::remove(In("standard.dtb"));
    if (!c.content.empty()) WriteFile(In("standard.dtb"), c.content);
    ui_.Messages.clear();
    // Reset so that an ID read in one case cannot hide the failure in the next.
    session_.StandardInfo = {};
    EXPECT_EQ(ReadMasterFile(session_, In("standard.dtb")), c.result);
    ASSERT_EQ(ui_.Messages.size(), 1u);
    EXPECT_EQ(ui_.Messages[0].Title, "Fatal Error!");
  }
}

// Only "KVTB 2.<digit>.Text" at the start of the first line is accepted, and anything after it is
// allowed. The two digits of the version are logged joined, so "KVTB 2.5.Text" logs File Version
// 25. A rejected file logs "Invalid database" and loads nothing.
TEST_F(MasterDatabaseTest, DataFileSignatureGivesTheFileVersion) {
  struct Case {
    std::string firstLine;
    bool loads;
    std::string version;
  };
  const std::vector<Case> cases = {
      {"KVTB 2.5.Text", true, "25"}, {"KVTB 2.0.Text written by hand", true, "20"},
      {"KVTB 3.1.Text", false, ""},  {"KVTB.2.0.Text", false, ""},
      {"KVTB 2.0.Tex", false, ""},   {"kvtb 2.0.Text", false, ""},
      {"KVTB 2.x.Text", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firstLine);
    WriteFile(In("data.dtb"), CrLf({c.firstLine, "New.Weps", WeaponRow("ZNULLWEAPON"),
                                    WeaponRow("GUN"), "End.Weps"}));
    // ClearDataSet leaves a single weapon slot. That is why 1u below means nothing was read, while
    // 2u means both rows were read.
    ClearDataSet(session_, session_.StandardSet);
    session_.Log.StartLog();
    // Deleting the old log file keeps earlier cases' log lines out of the Logged checks.
    std::filesystem::remove(In(kLogFileName));

    LoadAnyDTB(session_, "data.dtb");

    EXPECT_EQ(session_.StandardSet.Weapons.Items.size(), c.loads ? 2u : 1u);
    if (c.loads) {
      EXPECT_TRUE(Logged("- File Version {\\cf2 " + c.version + "}\\par\r\n"));
    } else {
      EXPECT_TRUE(
          Logged("- Loading data from {\\cf2 data.dtb}\\par\r\n"
                 "{\\cf12 Error!  Invalid database, cannot load}\\par\\li0</UL>\\par\r\n"));
    }
  }
}

// A missing file, or an empty name, is only logged as not found. It never raises a UI message.
TEST_F(MasterDatabaseTest, MissingDataFileIsOnlyLogged) {
  for (const std::string name : {"absent.dtb", ""}) {
    SCOPED_TRACE(name);
    std::filesystem::remove(In(kLogFileName));
    session_.Log.StartLog();
    LoadAnyDTB(session_, name);
    EXPECT_TRUE(Logged("modDTBs.LoadAnyDTB\\par<UL>\\par\\li270- Loading data from {\\cf2 " + name +
                       "}\\par\r\n{\\cf12 Error: File not found}\\par\\li0</UL>\\par\r\n"));
  }
  EXPECT_TRUE(ui_.Messages.empty());
}

// The file name is matched whatever its letter case. Slot 0 stays empty because no ZNULLWEAPON row
// was read.
TEST_F(MasterDatabaseTest, DataFilesAreFoundWhateverTheirLetterCase) {
  WriteFile(In("Weapons.DTB"), CrLf({"KVTB 2.0.Text", "New.Weps", WeaponRow("GUN"), "End.Weps"}));
  LoadAnyDTB(session_, "weapons.dtb");
  EXPECT_EQ(WeaponIds(), (std::vector<std::string>{"", "GUN"}));
}

// The record version comes from the number after the section tag, not from the file signature.
// "KVTB 2.5.Text" and a tag ending in ".200" still use the old one-line rows. A tag ending in
// ".201" or ".210", in any letter case, uses category lines. Both row forms give MUZZL as category
// 2.
TEST_F(MasterDatabaseTest, SectionLineGivesTheRecordVersion) {
  // Above version 200 a "Graphix" section names its categories on lines of their own.
  struct Case {
    std::string firstLine;
    std::string sectionLine;
    std::vector<std::string> rows;
  };
  const std::vector<std::string> oldRows = {"\"MUZZL\",\"g1.kvm\",\"Gun one\""};
  const std::vector<std::string> newRows = {".MUZZL", "\"g1.kvm\",\"Gun one\""};
  const std::vector<Case> cases = {
      {"KVTB 2.0.Text", "New.Graphix", oldRows},     {"KVTB 2.5.Text", "New.Graphix", oldRows},
      {"KVTB 2.0.Text", "New.Graphix.200", oldRows}, {"KVTB 2.0.Text", "New.Graphix.210", newRows},
      {"KVTB 2.0.Text", "new.graphix.201", newRows},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sectionLine);
    // The rows are appended with CRLF because CrLf builds only the first two lines here.
    std::string file = CrLf({c.firstLine, c.sectionLine});
    for (const auto& row : c.rows) file += row + "\r\n";
    WriteFile(In("graphics.dtb"), file + "End.Graphix\r\n");
    LoadAnyDTB(session_, "graphics.dtb");
    ASSERT_EQ(session_.Master.Graphics.Size(), 1u);
    const GraphicEntry& entry = session_.Master.Graphics.Entries()[0];
    EXPECT_EQ(entry.Category, 2);
    EXPECT_EQ(entry.FileName, "g1.kvm");
    EXPECT_EQ(entry.Description, "Gun one");
  }
}

// Free text and a stray End tag before any section are passed over. A New section replaces the
// weapons, then the Edit and Remove sections insert by anchor: GUN2 goes after GUN1, and GUN3 goes
// before GUN2. END.FILE stops reading, so LATE is never loaded.
TEST_F(MasterDatabaseTest, SectionsAreFoundAmongOtherLines) {
  WriteFile(In("data.dtb"),
            CrLf({"KVTB 2.0.Text", "Written for the tests", "End.Weps",
                  // the row reader ends the section at "end"; the next section is still read
                  "New.Weps", WeaponRow("ZNULLWEAPON"), WeaponRow("GUN1"), "end",
                  // an unknown section is skipped up to the first line holding "end"
                  "New.Bogus", "\"a\",\"Legendary\"", "Edit.Weps", "\"GUN2\",\"GUN1\",\"\"",
                  WeaponRow("x").substr(4), "End.Weps", "Remove.Weps", "\"GUN3\",\"\",\"GUN2\"",
                  WeaponRow("x").substr(4), "End.Weps", "END.FILE", "New.Weps", WeaponRow("LATE"),
                  "End.Weps"}));

  LoadAnyDTB(session_, "data.dtb");

  EXPECT_EQ(WeaponIds(), (std::vector<std::string>{"ZNULLWEAPON", "GUN1", "GUN3", "GUN2"}));
  // The unrecognized-section warning appears once, right after the tag it names.
  EXPECT_EQ(Logs("{\\cf12 Section tag not recognized.  Ignoring...}\\par\r\n"), 1);
  EXPECT_TRUE(Logged("New.Bogus\\par\r\n{\\cf12 Section tag not recognized.  Ignoring...}"));
  EXPECT_TRUE(Logged("Edit.Weps\\par\r\n"));
}

// The unknown tag swallows the first New.Weps and its row up to End.Weps. Only GUN2 loads, into an
// otherwise empty set.
TEST_F(MasterDatabaseTest, UnknownSectionSwallowsEverythingUpToALineHoldingEnd) {
  WriteFile(In("data.dtb"), CrLf({"KVTB 2.0.Text", "New.Bogus", "New.Weps", WeaponRow("GUN1"),
                                  "End.Weps", "New.Weps", WeaponRow("GUN2"), "End.Weps"}));
  LoadAnyDTB(session_, "data.dtb");
  EXPECT_EQ(WeaponIds(), (std::vector<std::string>{"", "GUN2"}));
}

// Header keys are matched in any letter case. The id is trimmed, and notes are joined with CRLF. A
// preq line gives name, size and archive, with absent fields empty or 0. A kvr line opens a list
// of colon lines that ends at a line starting "end". Lines without a colon are dropped, and a
// repeated list name replaces its earlier list in place. An sref line loads that file. After
// "data=" the header is over, so "id=9.99" leaves the ID at 1.11, and the graphics section is
// loaded.
TEST_F(MasterDatabaseTest, DefinitionHeaderDescribesTheStandard) {
  WriteFile(In("weapons.dtb"), CrLf({"KVTB 2.0.Text", "New.Weps", WeaponRow("ZNULLWEAPON"),
                                     WeaponRow("REFGUN"), "End.Weps"}));
  WriteFile(In("Test.sdb"), CrLf({"KVTB 2.0.Text",
                                  "id= 1.11 ",
                                  "Name=Kervane 1.11",
                                  "note=First note",
                                  "NOTE=Second note",
                                  "preq=Core Data, 100 ,core.kva",
                                  "preq=Extra",
                                  "nref=names.txt",
                                  "kvr=stats.kvr",
                                  "weapons.txt:stats\\weapons.txt",
                                  "no colon here",
                                  "End.kvr",
                                  "kvr=Cam*T.kvr",
                                  "camtech.slo:script\\camtech.slo",
                                  "end.x",
                                  "kvr=stats.kvr",
                                  "brain.txt:stats\\brain.txt",
                                  "End.",
                                  "unknown=thing",
                                  "sref=weapons.dtb",
                                  "data=",
                                  "id=9.99",
                                  "New.Graphix.210",
                                  ".ICON",
                                  "\"icon.kvm\",\"Icon\"",
                                  "End.Graphix"}));

  LoadAnyDTB(session_, "Test.sdb");

  const StandardInfo& info = session_.StandardInfo;
  EXPECT_EQ(info.StandardID, "1.11");
  EXPECT_EQ(info.StandardName, "Kervane 1.11");
  EXPECT_EQ(info.DefinitionFile, "Test.sdb");
  EXPECT_EQ(info.Notes, "First note\r\nSecond note\r\n");
  EXPECT_EQ(info.Corequisites,
            (std::vector<CorequisiteArchive>{{"core.kva", "Core Data", 100}, {"", "Extra", 0}}));
  EXPECT_EQ(info.NamesReference, "names.txt");
  ASSERT_EQ(info.ResourceLists.size(), 2u);
  EXPECT_EQ(info.ResourceLists[0].Name, "stats.kvr");
  EXPECT_EQ(info.ResourceLists[0].Lines, std::vector<std::string>{"brain.txt:stats\\brain.txt"});
  EXPECT_EQ(info.ResourceLists[1].Name, "Cam*T.kvr");
  EXPECT_EQ(info.ResourceLists[1].Lines,
            std::vector<std::string>{"camtech.slo:script\\camtech.slo"});
  EXPECT_EQ(WeaponIds(), (std::vector<std::string>{"ZNULLWEAPON", "REFGUN"}));
  EXPECT_EQ(GraphicNames(), std::vector<std::string>{"icon.kvm"});

  // Read for the standard dialog: the header only, nothing loaded.
  ClearDataSet(session_, session_.StandardSet);
  // Reading the header alone fills a separate StandardInfo and loads no records. The lower-case
  // file name is still found. The call returns false when the file is absent.
  StandardInfo shown;
  ASSERT_TRUE(ReadStandardHeaderFile(session_, "test.sdb", shown));
  EXPECT_EQ(shown.StandardName, "Kervane 1.11");
  EXPECT_EQ(shown.Notes, "First note\r\nSecond note\r\n");
  EXPECT_EQ(WeaponIds(), std::vector<std::string>{""});
  EXPECT_FALSE(ReadStandardHeaderFile(session_, "absent.sdb", shown));
}

// A "begin" line in either case ends the header just as "data=" does. A "Begin." tag opens a
// weapons section as a New tag does.
TEST_F(MasterDatabaseTest, BeginLineEndsTheDefinitionHeader) {
  for (const std::string begin : {"begin", "BEGIN"}) {
    SCOPED_TRACE(begin);
    WriteFile(In("Test.sdb"), CrLf({"KVTB 2.0.Text", "id=1.11", begin, "New.Weps",
                                    WeaponRow("ZNULLWEAPON"), WeaponRow("GUN"), "End.Weps"}));
    LoadAnyDTB(session_, "Test.sdb");
    EXPECT_EQ(WeaponIds(), (std::vector<std::string>{"ZNULLWEAPON", "GUN"}));
  }
  WriteFile(In("Test.sdb"), CrLf({"KVTB 2.0.Text", "id=1.11", "Begin.Weps",
                                  WeaponRow("ZNULLWEAPON"), WeaponRow("BEGUN"), "End.Weps"}));
  LoadAnyDTB(session_, "Test.sdb");
  EXPECT_EQ(WeaponIds(), (std::vector<std::string>{"ZNULLWEAPON", "BEGUN"}));
}

// A definition that references itself, in any letter case, is skipped with a "names itself" log
// line. In the chain A to B to A, B's reference back to A is skipped the same way, giving two such
// lines in all. The ID stays A's because B has none. FilesBeingLoaded must be empty once the chain
// has unwound.
TEST_F(MasterDatabaseTest, DefinitionsThatNameThemselvesAreNotLoadedAgain) {
  WriteFile(In("Self.sdb"), CrLf({"KVTB 2.0.Text", "id=S", "sref=self.sdb", "data=", "New.Weps",
                                  WeaponRow("SELFGUN"), "End.Weps"}));
  WriteFile(In("A.sdb"), CrLf({"KVTB 2.0.Text", "id=A", "sref=B.sdb", "data="}));
  WriteFile(In("B.sdb"), CrLf({"KVTB 2.0.Text", "sref=a.SDB", "data=", "New.Weps",
                               WeaponRow("BGUN"), "End.Weps"}));

  LoadAnyDTB(session_, "Self.sdb");
  EXPECT_EQ(WeaponIds(), (std::vector<std::string>{"", "SELFGUN"}));
  LoadAnyDTB(session_, "A.sdb");
  EXPECT_EQ(WeaponIds(), (std::vector<std::string>{"", "BGUN"}));
  EXPECT_EQ(session_.StandardInfo.StandardID, "A");
  EXPECT_EQ(Logs("names itself"), 2);
  EXPECT_TRUE(session_.FilesBeingLoaded.empty());
}

// The same file named twice, in different cases, is not treated as a self-reference. It is loaded
// twice, so the log shows three loads including Test.sdb itself. The second edit matches the entry
// the first one added, so only one extra.kvm remains.
TEST_F(MasterDatabaseTest, SameFileNamedTwiceIsLoadedTwice) {
  WriteFile(In("graphics.dtb"), CrLf({"KVTB 2.0.Text", "Edit.Graphix.210", ".MOUNT",
                                      "\"extra.kvm\",\"\",\"\",\"Extra\"", "End.Graphix"}));
  WriteFile(In("Test.sdb"),
            CrLf({"KVTB 2.0.Text", "id=T", "sref=graphics.dtb", "sref=Graphics.dtb", "data="}));
  LoadAnyDTB(session_, "Test.sdb");
  EXPECT_EQ(Logs("- Loading data from {\\cf2 "), 3);
  EXPECT_EQ(Logs("names itself"), 0);
  EXPECT_EQ(GraphicNames(), std::vector<std::string>{"extra.kvm"});
}

// A name is found only when "{" + prefix + number + "}" starts a line other than the first, and
// the prefix's case must match. The name is the rest of that line. "{Wp1}" does not match the
// "{Wp12}" line because the closing brace is part of the match. A tag in mid-line does not count,
// and an LF-only last line is still read.
TEST_F(MasterDatabaseTest, FormatNamesAreFoundAtTheStartOfALine) {
  WriteFile(In("format.dtb"),
            "{Wp5}Only on the first line\r\n{Wp12}Twelve\r\n{Wp1}Weapon ID\r\n"
            "{Cr3}Brain three\r\n{Wp7}Seven}and more\r\n{Wp8}\r\nlast line{Wp9}x\n");
  struct Case {
    std::string prefix;
    int number;
    std::string name;
  };
  const std::vector<Case> cases = {
      {"Wp", 5, "<unknown>"},  {"Wp", 12, "Twelve"},
      {"Wp", 1, "Weapon ID"},  {"Cr", 3, "Brain three"},
      {"cr", 3, "<unknown>"},  {"Wp", 7, "Seven}and more"},
      {"Wp", 8, ""},           {"Wp", 9, "<unknown>"},
      {"Wp", 99, "<unknown>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadFormatName(session_, c.prefix, c.number), c.name) << c.prefix << c.number;
  }
  std::filesystem::remove(In("format.dtb"));
  // Once the file is gone, even a name found earlier comes back as "<unknown>".
  EXPECT_EQ(ReadFormatName(session_, "Wp", 12), "<unknown>");
}

// A section with no End line still loads its rows up to the end of the file, in both the old and
// the category forms. A trailing blank line adds no row.
TEST_F(MasterDatabaseTest, SectionsMayRunToTheEndOfTheFile) {
  struct Case {
    std::string section;
    std::size_t graphics;
    std::size_t sounds;
  };
  const std::vector<Case> cases = {
      {CrLf({"New.Graphix", "\"MOUNT\",\"a.kvm\",\"A\""}), 1, 0},
      {CrLf({"New.Graphix.210", ".MOUNT", "\"a.kvm\",\"A\""}), 1, 0},
      {CrLf({"New.SoundFX", "\"a.wav\",\"A\""}), 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    session_.Master.Graphics.Clear();
    session_.Master.Sounds.Clear();
    WriteFile(In("open.dtb"), "KVTB 2.0.Text\r\n" + c.section + "\r\n\r\n");
    LoadAnyDTB(session_, "open.dtb");
    EXPECT_EQ(session_.Master.Graphics.Size(), c.graphics);
    EXPECT_EQ(session_.Master.Sounds.Size(), c.sounds);
  }
}

// A second New section replaces the graphics from the first, and the blank row is skipped. In
// edit.dtb, B.KVM matches b.kvm in any case and replaces it in place, taking EXPLO as category 5.
// n1 goes before C.kvm. n2's before-anchor zzz.kvm is not found, so it goes after a.kvm. n3 has no
// anchor and is appended. hum.wav goes before boom.wav.
TEST_F(MasterDatabaseTest, ResourceListsAreBuiltAndEditedByAnchors) {
  WriteFile(In("base.dtb"),
            CrLf({"KVTB 2.0.Text", "New.Graphix.210", ".BODY",
                  "\"gone.kvm\",\"Replaced by the "
                  "next add section\"",
                  "End.Graphix", "New.Graphix.210", ".MOUNT", "\"a.kvm\",\"A\"", "",
                  "\"b.kvm\",\"B\"", "\"c.kvm\",\"C\"", "End.Graphix", "New.SoundFX",
                  "\"fire.wav\",\"Fire\"", "\"boom.wav\",\"Boom\"", "End.SoundFX"}));
  WriteFile(
      In("edit.dtb"),
      CrLf({"KVTB 2.0.Text", "Edit.Graphix.210", ".EXPLO", "\"B.KVM\",\"\",\"\",\"B replaced\"",
            "\"n1.kvm\",\"a.kvm\",\"C.kvm\",\"Before c\"",
            "\"n2.kvm\",\"a.kvm\",\"zzz.kvm\",\"After a\"", "\"n3.kvm\",\"\",\"\",\"At the end\"",
            "\"KILL\",\"c.kvm\"", "End.Graphix", "Remove.SoundFX",
            "\"hum.wav\",\"\",\"BOOM.WAV\",\"Hum\"", "\"KILL\",\"fire.wav\"", "End.SoundFX"}));

  LoadAnyDTB(session_, "base.dtb");
  EXPECT_EQ(GraphicNames(), (std::vector<std::string>{"a.kvm", "b.kvm", "c.kvm"}));
  // Lookups ignore letter case and give the 0-based index.
  EXPECT_EQ(FindGraphic(session_, "C.KVM"), 2);
  EXPECT_EQ(FindSound(session_, "boom.wav"), 1);

  LoadAnyDTB(session_, "edit.dtb");
  EXPECT_EQ(GraphicNames(),
            (std::vector<std::string>{"a.kvm", "n2.kvm", "B.KVM", "n1.kvm", "c.kvm", "n3.kvm"}));
  const GraphicEntry& replaced = session_.Master.Graphics.Entries()[2];
  EXPECT_EQ(replaced.Category, 5);
  EXPECT_EQ(replaced.Description, "B replaced");
  EXPECT_EQ(session_.Master.Graphics.Entries()[0].Category, 1);
  // The remembered answers went with the change.
  EXPECT_EQ(FindGraphic(session_, "C.KVM"), 4);
  EXPECT_EQ(FindSound(session_, "boom.wav"), 2);
  EXPECT_EQ(FindSound(session_, "hum.wav"), 1);

  LoadAnyDTB(session_, "base.dtb");
  EXPECT_EQ(FindGraphic(session_, "C.KVM"), 2);
  session_.Master.Sounds.Clear();
  EXPECT_EQ(FindSound(session_, "boom.wav"), -1);
}

}  // namespace
}  // namespace tb::test
