/*
 * Tests choosing the project's standard: listing the .sdb definitions in a folder, reading a
 * definition's header for display, and switching standards. SwitchProjectStandard loads the new
 * standard into the session, points the project at it, marks the project changed and refreshes the
 * editors. Each test starts with Old.sdb loaded and its weapons in the session, and counts editor
 * refreshes through the RefreshEditors hook. A refused switch shows a message and must leave the
 * loaded standard, its stamp and the project's stamps as they were.
 */
#include "core/standard_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/activity_log.h"
#include "core/standards.h"
#include "program_folder_fixture.h"

namespace tb::test {
namespace {

// A weapon data file whose first row is ZNULLWEAPON, so the named weapon lands at Items[1].
std::string WeaponFile(const std::string& id) {
  return CrLf({"KVTB 2.0.Text", "New.Weps", WeaponRow("ZNULLWEAPON"), WeaponRow(id), "End.Weps"});
}

class StandardChoiceTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    session_.Log.Configure(folder_, true, &clock_);
    session_.Log.StartLog();
    WriteFile(In("Old.sdb"), CrLf({"KVTB 2.0.Text", "id=1.10", "name=The old game",
                                   "note=First line.", "note=Second line.", "sref=old.dtb"}));
    WriteFile(In("old.dtb"), WeaponFile("OLDGUN"));
    WriteFile(In("New.sdb"),
              CrLf({"KVTB 2.0.Text", "id=1.11", "name=The new game", "sref=new.dtb"}));
    WriteFile(In("new.dtb"), WeaponFile("NEWGUN"));
    // LoadStandard returns 0 on success. The project must name the loaded definition before the
    // tests switch away from it.
    ASSERT_EQ(LoadStandard(session_, "Old.sdb"), 0);
    session_.ProjectSet.Standard = "Old.sdb";
    MarkChanged(session_, session_.ProjectSet, 0, -1);
    // Counts refreshes so the tests can tell whether a switch reached the editors.
    session_.Hooks.RefreshEditors = [this](const DataSet&) { ++refreshes_; };
  }

  std::string Log() {
    session_.Log.FlushLog();
    return ReadFile(In(std::string(kLogFileName)));
  }

  int refreshes_ = 0;
};

TEST_F(StandardChoiceTest, DefinitionsAreListedAlphabetically) {
  WriteFile(In("alpha.SDB"), "KVTB 2.0.Text\r\nid=A\r\n");
  WriteFile(In("zeta.txt"), "");
  std::filesystem::create_directories(In("folder.sdb"));
  // The extension matches in any case, a folder ending in .sdb is skipped, and the names are
  // sorted without regard to case.
  EXPECT_EQ(ListStandardDefinitions(folder_),
            (std::vector<std::string>{"alpha.SDB", "New.sdb", "Old.sdb"}));
  EXPECT_TRUE(ListStandardDefinitions(In("nowhere")).empty());
}

TEST_F(StandardChoiceTest, DetailsComeFromTheHeaderAlone) {
  const StandardDetails old = ReadStandardDetails(session_, "Old.sdb");
  EXPECT_TRUE(old.Valid);
  EXPECT_EQ(old.Id, "1.10");
  EXPECT_EQ(old.Name, "The old game");
  // Each note line is kept and ends with CR LF.
  EXPECT_EQ(old.Notes, "First line.\r\nSecond line.\r\n");

  // Without notes; with a data file that is missing; neither changes the loaded standard.
  WriteFile(In("Bare.sdb"), CrLf({"KVTB 2.0.Text", "id=9", "name=Bare", "sref=missing.dtb"}));
  // A missing data file does not make the details invalid. Reading details loads nothing, so the
  // session still holds 1.10 and OLDGUN.
  const StandardDetails bare = ReadStandardDetails(session_, "Bare.sdb");
  EXPECT_TRUE(bare.Valid);
  EXPECT_EQ(bare.Notes, "No details available");
  EXPECT_EQ(session_.StandardInfo.StandardID, "1.10");
  EXPECT_EQ(session_.StandardSet.Weapons.Items[1].ID, "OLDGUN");

  // A definition without an id, one whose first line is not the header, an empty file and a
  // missing file are all invalid.
  for (const char* bad : {"KVTB 2.0.Text\r\nname=No ID\r\n", "plain text\r\nid=1\r\n", ""}) {
    WriteFile(In("Bad.sdb"), bad);
    EXPECT_FALSE(ReadStandardDetails(session_, "Bad.sdb").Valid) << bad;
  }
  EXPECT_FALSE(ReadStandardDetails(session_, "Gone.sdb").Valid);
}

TEST_F(StandardChoiceTest, SwitchingLoadsTheStandardAndMarksTheWholeProjectChanged) {
  session_.ProjectSet.FileName = "/mods/mine.kvp";
  bool recentShown = false;
  session_.Hooks.RecentFilesChanged = [&] { recentShown = true; };
  // A result of 0 means the switch was made.
  ASSERT_EQ(SwitchProjectStandard(session_, "New.sdb"), 0);
  EXPECT_EQ(session_.StandardInfo.StandardID, "1.11");
  EXPECT_EQ(session_.StandardSet.Weapons.Items[1].ID, "NEWGUN");
  EXPECT_EQ(session_.ProjectSet.Standard, "New.sdb");
  EXPECT_TRUE(HasUnsavedChanges(session_.ProjectSet));
  // The project's first stamp takes the session's current change counter.
  EXPECT_EQ(session_.ProjectSet.Stamps[0].ListChangeSerial, session_.ChangeCounter);
  // The project's own file goes to the front of the recent files, and the hook is told.
  EXPECT_EQ(session_.RecentFiles.front(), "/mods/mine.kvp");
  EXPECT_TRUE(recentShown);
  EXPECT_EQ(refreshes_, 1);
  EXPECT_NE(Log().find("Now operating under the {\\cf2 1.11} standard"), std::string::npos);

  // The same standard again still counts as a change and reloads the editors.
  const std::int32_t stamp = session_.StandardInfo.LoadStamp;
  MarkChanged(session_, session_.ProjectSet, 0, -1);
  ASSERT_EQ(SwitchProjectStandard(session_, "New.sdb"), 0);
  EXPECT_TRUE(HasUnsavedChanges(session_.ProjectSet));
  EXPECT_GT(session_.StandardInfo.LoadStamp, stamp);
  EXPECT_EQ(refreshes_, 2);
}

TEST_F(StandardChoiceTest, ABrokenDataFileIsLoggedAndItsKindsKeepTheirRecords) {
  // One sref names a missing file and one is empty. The switch still succeeds and takes the new
  // id, but the weapon records stay as OLDGUN from the old standard.
  WriteFile(In("Broken.sdb"),
            CrLf({"KVTB 2.0.Text", "id=2.0", "name=Broken", "sref=missing.dtb", "sref="}));
  ASSERT_EQ(SwitchProjectStandard(session_, "Broken.sdb"), 0);
  EXPECT_EQ(session_.StandardInfo.StandardID, "2.0");
  EXPECT_EQ(session_.ProjectSet.Standard, "Broken.sdb");
  EXPECT_EQ(session_.StandardSet.Weapons.Items[1].ID, "OLDGUN");
  EXPECT_NE(Log().find("Error: File not found"), std::string::npos);
}

TEST_F(StandardChoiceTest, ARefusedSwitchChangesNothing) {
  WriteFile(In("Junk.sdb"), "this is not a standard\r\nid=x\r\n");
  const DataSet before = session_.ProjectSet;
  const std::int32_t stamp = session_.StandardInfo.LoadStamp;
  // A file that is not a definition returns 13, and a missing or empty name returns 52. Each call
  // shows one message.
  EXPECT_EQ(SwitchProjectStandard(session_, "Junk.sdb"), 13);
  EXPECT_EQ(SwitchProjectStandard(session_, "Gone.sdb"), 52);
  EXPECT_EQ(SwitchProjectStandard(session_, ""), 52);
  ASSERT_EQ(ui_.Messages.size(), 3u);
  EXPECT_EQ(ui_.Messages[0].Text,
            "\"Junk.sdb\" is not a KVTB standard definition.  The project stays with the 1.10 "
            "standard.");
  EXPECT_EQ(ui_.Messages[1].Text, "Cannot find the standard definition \"Gone.sdb\".");
  EXPECT_EQ(ui_.Messages[1].Icon, MessageIcon::Warning);
  EXPECT_EQ(session_.StandardInfo.StandardID, "1.10");
  // Nothing is loaded or marked: the load stamp, the project's standard and its stamps are
  // unchanged, and no editor refresh happens.
  EXPECT_EQ(session_.StandardInfo.LoadStamp, stamp);
  EXPECT_EQ(session_.ProjectSet.Standard, before.Standard);
  EXPECT_EQ(session_.ProjectSet.Stamps, before.Stamps);
  EXPECT_EQ(refreshes_, 0);
}

}  // namespace
}  // namespace tb::test
