// The archive options the compile wizard's first page edits: file name and activity, internal
// name, priority, required archives read from real archive files, model files and flags, each
// stored into the project with its change stamp.

#include "compiler/archive_options.h"

#include <gtest/gtest.h>

#include <limits>

#include "compiler/kva_archive.h"
#include "core/session.h"
#include "program_folder_fixture.h"

namespace tb::test {
namespace {

// Every test starts from a reset project set and a standard that already requires two archives.
// Those two drive the StandardHas outcome and the first lines of the corequisite list.
class ArchiveOptionsTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ResetDataSet(session_, session_.ProjectSet);
    session_.StandardInfo.StandardName = "Kervane 1.11 (update)";
    session_.StandardInfo.Corequisites = {{"base.kva", "kvbase", 100},
                                          {"update111.kva", "kvupdate111", 110}};
  }

  // This is the project's change serial. Comparing it before and after a call shows whether a
  // setter marked the project as changed.
  std::uint64_t Serial() const { return session_.ProjectSet.Stamps[0].ChangeSerial; }

  // A mod archive file with this header and one small file in it.
  std::filesystem::path Archive(const std::string& name, const std::string& internalName,
                                std::int32_t priority, int version = 5) {
    // The file holds one STAT directory with one four-byte entry and the given header. The version
    // defaults to 5, and the path in the folder is returned.
    tb::Archive archive;
    archive.Header.Version = version;
    archive.Header.InternalName = internalName;
    archive.Header.Priority = priority;
    ArchiveEntry entry;
    entry.IdA = 1;
    entry.IdB = 2;
    entry.Data = "data";
    archive.Directories.push_back({"STAT", {}, 0, {entry}});
    const ArchiveWriteResult written = WriteArchive(archive);
    // A write failure is reported with the writer's message, but the bytes are still written so
    // the test can continue.
    EXPECT_TRUE(written.Ok()) << written.Message;
    WriteFile(In(name), written.Bytes);
    return In(name);
  }
};

TEST(ArchiveActivity, ExtensionFollowsTheChosenOption) {
  struct Case {
    std::string Name;
    bool Active;
    std::string Expected;
  };
  // The stem alone fills the box limit, so adding an extension must cut it: most - 4 characters
  // remain, plus the 4-character ".kva", giving exactly kArchiveFileBoxMost.
  const std::string longStem(kArchiveFileBoxMost, 'x');
  const std::vector<Case> cases{
      {"MyMod", true, "MyMod.kva"},
      {"MyMod.kvi", true, "MyMod.kva"},
      {"MyMod.kva", true, "MyMod.kva"},
      {"Alpha.kva", false, "Alpha.kvi"},
      {"Alpha.KVI", true, "Alpha.kva"},
      {"Mod.kvi.old", true, "Mod.kva"},
      {"Mod.kva.old", true, "Mod.kva.old"},
      {"", false, ".kvi"},
      {longStem, true, longStem.substr(0, kArchiveFileBoxMost - 4) + ".kva"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithArchiveActivity(c.Name, c.Active), c.Expected) << c.Name;
  }
  // Only the last extension counts, in any letter case: "Alpha.kva.kvi" is inactive, and a name
  // without one is Unmarked.
  EXPECT_EQ(ArchiveActivityOf("Alpha.kvi"), ArchiveActivity::Inactive);
  EXPECT_EQ(ArchiveActivityOf("Alpha.KVA"), ArchiveActivity::Active);
  EXPECT_EQ(ArchiveActivityOf("Alpha.kva.kvi"), ArchiveActivity::Inactive);
  EXPECT_EQ(ArchiveActivityOf("Alpha"), ArchiveActivity::Unmarked);
}

TEST(ArchiveActivity, InternalNameKeepsWhatTheTypingFilterLetsThrough) {
  // Blanks become "_" and other punctuation is dropped. "-" survives, tabs and quotes are removed,
  // and the result is cut at 13 characters, as "abcdefghijklm" shows.
  EXPECT_EQ(FilterInternalName("my mod!"), "my_mod");
  EXPECT_EQ(FilterInternalName("a-b_C9\t\"x\""), "a-b_C9x");
  EXPECT_EQ(FilterInternalName("abcdefghijklmnopq"), "abcdefghijklm");
}

TEST_F(ArchiveOptionsTest, NamesAreStoredAndStampedOnlyWhenTheyChange) {
  const std::uint64_t before = Serial();
  SetArchiveFile(session_, session_.ProjectSet.ArchiveFile);
  SetInternalName(session_, session_.ProjectSet.InternalName);
  // Setting the value a field already holds does not count as a change, so the serial stays.
  EXPECT_EQ(Serial(), before);
  SetArchiveFile(session_, "Alpha.kvi");
  EXPECT_EQ(session_.ProjectSet.ArchiveFile, "Alpha.kvi");
  EXPECT_GT(Serial(), before);
  const std::uint64_t renamed = Serial();
  SetInternalName(session_, "my_mod");
  EXPECT_EQ(session_.ProjectSet.InternalName, "my_mod");
  EXPECT_GT(Serial(), renamed);
}

TEST_F(ArchiveOptionsTest, PriorityTakesWholeNumbersOfThe32BitRangeOnly) {
  session_.ProjectSet.Priority = 500;
  const std::uint64_t before = Serial();
  // Refused forms include empty, blank only, a sign, anything above 2147483647, trailing letters,
  // a decimal point and hexadecimal. None of them touches the priority or the serial.
  for (const char* refused :
       {"", "  ", "-1", "+5", "2147483648", "99999999999", "12a", "1.5", "0x10"}) {
    EXPECT_FALSE(SetPriorityText(session_, refused)) << refused;
    EXPECT_EQ(session_.ProjectSet.Priority, 500) << refused;
  }
  EXPECT_EQ(Serial(), before);
  EXPECT_TRUE(SetPriorityText(session_, "2147483647"));
  EXPECT_EQ(session_.ProjectSet.Priority, std::numeric_limits<std::int32_t>::max());
  EXPECT_GT(Serial(), before);
  EXPECT_TRUE(SetPriorityText(session_, "0"));
  EXPECT_EQ(session_.ProjectSet.Priority, 0);
}

TEST_F(ArchiveOptionsTest, CorequisiteFromAnArchiveHeaderRaisesThePriorityToTheNextTen) {
  struct Case {
    std::int32_t Project;
    std::int32_t Archive;
    std::int32_t After;
  };
  // The project's priority must end above the archive's, rounded up to the next multiple of ten.
  // 20 with 47 becomes 50; 50 with 50 becomes 60, since equal is not above; 20 with 5 stays 20; 60
  // with 59 stays 60.
  for (const Case& c : {Case{20, 47, 50}, Case{50, 50, 60}, Case{20, 5, 20}, Case{60, 59, 60}}) {
    ResetDataSet(session_, session_.ProjectSet);
    session_.ProjectSet.Priority = c.Project;
    const CorequisiteAdded added =
        AddCorequisite(session_, Archive("Other.kva", "Other", c.Archive));
    EXPECT_EQ(added.Outcome, CorequisiteOutcome::Added);
    ASSERT_EQ(session_.ProjectSet.Corequisites.size(), 1u);
    EXPECT_EQ(session_.ProjectSet.Corequisites[0],
              (CorequisiteArchive{"Other.kva", "Other", c.Archive}));
    EXPECT_EQ(session_.ProjectSet.Priority, c.After) << c.Project << " " << c.Archive;
    // PriorityRaised is true exactly when the priority moved.
    EXPECT_EQ(added.PriorityRaised, c.After != c.Project);
  }
}

TEST_F(ArchiveOptionsTest, CorequisitesThatAreNotAddedLeaveTheProjectAlone) {
  session_.ProjectSet.Priority = 20;
  WriteFile(In("notes.kva"), "just some text, no archive");
  WriteFile(In("short.kva"), "KVA5");
  struct Case {
    std::filesystem::path File;
    CorequisiteOutcome Outcome;
    bool Told;
  };
  // A version 4 file named base.kva is the base archive and is skipped silently. A negative
  // priority or non-archive text is not a mod archive. A four-byte file or a missing file is
  // unreadable; all but the first produce a message.
  const std::vector<Case> cases{
      {Archive("base.kva", "ignored", 0, 4), CorequisiteOutcome::BaseArchive, false},
      {Archive("negative.kva", "Neg", -1), CorequisiteOutcome::NotModArchive, true},
      {In("notes.kva"), CorequisiteOutcome::NotModArchive, true},
      {In("short.kva"), CorequisiteOutcome::Unreadable, true},
      {In("missing.kva"), CorequisiteOutcome::Unreadable, true},
  };
  const std::uint64_t before = Serial();
  for (const Case& c : cases) {
    const CorequisiteAdded added = AddCorequisite(session_, c.File);
    EXPECT_EQ(added.Outcome, c.Outcome) << c.File;
    EXPECT_EQ(added.Message.empty(), !c.Told) << c.File;
  }
  EXPECT_TRUE(session_.ProjectSet.Corequisites.empty());
  EXPECT_EQ(session_.ProjectSet.Priority, 20);
  // None of the refused files changed the project, so the serial is unchanged.
  EXPECT_EQ(Serial(), before);

  // The standard requires it already: not added, but the priority still has to pass it.
  const CorequisiteAdded standard =
      AddCorequisite(session_, Archive("renamed.kva", "kvupdate111", 110));
  EXPECT_EQ(standard.Outcome, CorequisiteOutcome::StandardHas);
  EXPECT_TRUE(session_.ProjectSet.Corequisites.empty());
  // The standard's archive is matched by internal name although the file name differs. Its
  // priority 110 still raises the project's to 120.
  EXPECT_EQ(session_.ProjectSet.Priority, 120);

  // The same archive twice is required once, with what the newer file says.
  AddCorequisite(session_, Archive("Other.kva", "Other", 30));
  const CorequisiteAdded again = AddCorequisite(session_, Archive("Other2.kvi", "Other", 40));
  EXPECT_EQ(again.Outcome, CorequisiteOutcome::Updated);
  // The second file replaces the first entry, taking its file name and priority 40.
  EXPECT_EQ(session_.ProjectSet.Corequisites,
            (std::vector<CorequisiteArchive>{{"Other2.kvi", "Other", 40}}));

  // No priority is left to go above the archive's: the project's stays as it was.
  session_.ProjectSet.Priority = 7;
  // Here the archive's priority is 2147483644. The next ten above it, 2147483650, does not fit in
  // 32 bits, so the priority is left at 7.
  AddCorequisite(session_, Archive("Top.kva", "Top", std::numeric_limits<std::int32_t>::max() - 3));
  EXPECT_EQ(session_.ProjectSet.Priority, 7);
}

TEST_F(ArchiveOptionsTest, CorequisiteListShowsTheStandardsArchivesFirstAndKeepsThem) {
  session_.ProjectSet.Corequisites = {{"old.kva", "ZareroZAR", 300}, {"x.kvi", "Xmod", 12}};
  const std::vector<CorequisiteLine> lines = CorequisiteLines(session_);
  ASSERT_EQ(lines.size(), 4u);
  // The standard's two archives come first, marked FromStandard, followed by the project's own in
  // stored order.
  EXPECT_EQ(lines[0].Archive->ArchiveFile, "base.kva");
  EXPECT_TRUE(lines[1].FromStandard);
  EXPECT_EQ(lines[2].Archive->ArchiveFile, "old.kva");
  // Info gives the file name, then a description line (the standard's name for a standard entry),
  // then "Internal ID - name#priority". The last entry has no description line.
  EXPECT_EQ(CorequisiteInfo(session_, lines[1]),
            "update111.kva\r\nKervane 1.11 (update)\r\nInternal ID - kvupdate111#110");
  EXPECT_EQ(CorequisiteInfo(session_, lines[2]),
            "old.kva\r\nKVTB1.2 Weapons mod\r\nInternal ID - ZareroZAR#300");
  EXPECT_EQ(CorequisiteInfo(session_, lines[3]), "x.kvi\r\nInternal ID - Xmod#12");

  const std::uint64_t before = Serial();
  // A line from the standard cannot be removed: the call returns false and the serial is
  // unchanged.
  EXPECT_FALSE(RemoveCorequisite(session_, lines[0]));
  EXPECT_EQ(Serial(), before);
  EXPECT_TRUE(RemoveCorequisite(session_, lines[2]));
  EXPECT_EQ(session_.ProjectSet.Corequisites,
            (std::vector<CorequisiteArchive>{{"x.kvi", "Xmod", 12}}));
  EXPECT_GT(Serial(), before);
}

TEST_F(ArchiveOptionsTest, ModelFilesAndFlags) {
  const std::uint64_t before = Serial();
  // AddModelLink returns the new link's index.
  EXPECT_EQ(AddModelLink(session_), 0u);
  EXPECT_EQ(AddModelLink(session_), 1u);
  SetModelLink(session_, 0, "models\\Gun.kvm");
  SetModelLink(session_, 1, std::string(80, 'a'));
  // Text longer than the box is cut to kModelLinkBoxMost characters, and an index past the end is
  // ignored.
  SetModelLink(session_, 5, "nowhere.kvm");
  EXPECT_EQ(session_.ProjectSet.ModelLinks,
            (std::vector<std::string>{"models\\Gun.kvm", std::string(kModelLinkBoxMost, 'a')}));
  RemoveModelLink(session_, 0);
  EXPECT_EQ(session_.ProjectSet.ModelLinks.size(), 1u);
  EXPECT_GT(Serial(), before);

  // The flags are not saved with the project: setting them leaves it unchanged.
  const std::uint64_t flagged = Serial();
  SetCompileFlag(session_, kFlagRegister, true);
  SetCompileFlag(session_, kFlagSortedFunctions, true);
  SetCompileFlag(session_, kFlagSortedFunctions, false);
  // The sorted-functions flag was set and then cleared, so only the register flag's bit remains.
  EXPECT_EQ(session_.ProjectSet.CompileFlags, 0x8u);
  EXPECT_TRUE(CompileFlag(session_.ProjectSet, kFlagRegister));
  EXPECT_EQ(Serial(), flagged);

  EXPECT_FALSE(CompanionAvailable(session_));
  WriteFile(In("MakeKVA/ShellKVA"), "");
  WriteFile(In("MakeKVA/ShellKVA.exe"), "");
  // The check turns true once these companion files exist in the program folder's MakeKVA
  // subfolder.
  EXPECT_TRUE(CompanionAvailable(session_));
}

}  // namespace
}  // namespace tb::test
