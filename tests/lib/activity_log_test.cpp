/*
 * Builds an RTF activity log in memory and writes it to a file in the configured folder. Configure
 * sets the folder, whether logging is on, and the clock used for stamps. StartLog resets the
 * buffer to the header, WriteLog appends lines whose leading "]" or trailing "[" move a nesting
 * level, and FlushLog writes the buffered text ahead of the document's closing brace.
 * CheckLastSession inspects the previous session's file: it notes a clean shutdown, notes a
 * missing file, or copies an unfinished log to a numbered history file and warns. The tests run on
 * a fixed clock, so every timestamp in the expected text is constant.
 */
#include "core/activity_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program_folder_fixture.h"

namespace tb::test {
namespace {

namespace fs = std::filesystem;

// The fixed part of every log: the RTF header and the title lines.
std::string ExpectedStart() {
  // The header is followed by the title lines and the session start line, whose stamp comes from
  // the fixture's fixed clock. A change to the header or the clock format therefore breaks every
  // comparison in this file.
  return std::string(
             "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033\r\n"
             "{\\fonttbl {\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}}\r\n"
             "{\\colortbl "
             ";\\red0\\green0\\blue128;\\red0\\green128\\blue0;\\red0\\green128\\blue128;"
             "\\red128\\green0\\blue0;\\red128\\green0\\blue128;\\red128\\green128\\blue0;"
             "\\red192\\green192\\blue192;\\red128\\green128\\blue128;\\red0\\green0\\blue255;"
             "\\red0\\green255\\blue0;\\red0\\green255\\blue255;\\red255\\green0\\blue0;"
             "\\red255\\green0\\blue255;\\red255\\green255\\blue0;}\r\n"
             "\\uc1\\pard\\cf0\\ulnone\\fs20") +
         "{\\cf9{\\fs48 {\\i KVTB2.0 Activity Log File}}}\\par\r\n"
         "\\par\r\n"
         "This document keeps track of user activity from the last KVTB session.\\par\r\n"
         "\\par\r\n"
         "{\\cf12 THIS IS DESIGNED FOR KVTB DEBUGGING PURPOSES ONLY.}\\par\r\n"
         "(Translation:  feel free to delete it!)\\par\r\n"
         "\\par\r\n"
         "KVTB session started 12/12/2026 at 1:00:00 AM\\par\r\n"
         "\\par\r\n";
}

// Logging is switched on and uses the fixture's clock, so each test starts from the same header
// and the same session stamp.
class ActivityLogTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    log_.Configure(folder_, true, &clock_);
  }

  fs::path LogPath() const { return In(kLogFileName); }

  // What the calls in `write` add to the document on disk (the closing brace left out).
  template <class Write>
  std::string Added(Write&& write) {
    // Flushing first puts everything already written on disk, so the text taken from the file
    // before the call covers the whole log up to that point.
    log_.FlushLog();
    const std::string before = ReadFile(LogPath());
    write();
    log_.FlushLog();
    const std::string after = ReadFile(LogPath());
    // The file always ends in the closing brace, and new text goes in ahead of it. Everything
    // before the old brace must therefore be unchanged. For example, "X}" becoming "XY}" keeps the
    // prefix "X".
    EXPECT_EQ(after.substr(0, before.size() - 1), before.substr(0, before.size() - 1));
    EXPECT_EQ(after.back(), '}');
    // This takes what was inserted where the old brace stood. With before "X}" (size 2) and after
    // "XY}" (size 3), it returns after.substr(1, 1), which is "Y".
    return after.substr(before.size() - 1, after.size() - before.size());
  }

  ActivityLog log_;
};

TEST_F(ActivityLogTest, NewLogIsTheHeaderAndTitleLinesClosedByABrace) {
  log_.StartLog();
  log_.FlushLog();
  EXPECT_EQ(ReadFile(LogPath()), ExpectedStart() + "}");
}

TEST_F(ActivityLogTest, LinesAreWrittenByTheirFirstAndLastCharacters) {
  struct Case {
    int levelBefore;
    std::string text;
    std::string added;
    int levelAfter;
  };
  // A trailing "[" opens a level and a leading "]" closes one. Indentation is 270 per level, so
  // level 1 writes \li270 and level 2 writes \li540. Closing from level 2 returns to \li270, and
  // closing the last level returns to \li0.
  const std::vector<Case> cases = {
      {0, "Hello", "Hello\\par\r\n", 0},
      {0, "", "\\par\r\n", 0},
      {0, "modDTBs.LoadAnyDTB[", "modDTBs.LoadAnyDTB\\par<UL>\\par\\li270", 1},
      {1, "[", "<UL>\\par\\li540", 2},
      {2, "]Done", "Done\\par\\li270</UL>\\par\r\n", 1},
      {1, "]", "\\li0</UL>\\par\r\n", 0},
      // Closing more levels than were opened stays at level 0.
      {0, "]", "\\li0</UL>\\par\r\n", 0},
      // Paths: every backslash after the last colour group's own one is doubled.
      {0, "C:\\Games\\Kervane\\mod.kvp", "C:\\\\Games\\\\Kervane\\\\mod.kvp\\par\r\n", 0},
      {0, "- Loading data from {\\cf2 C:\\data\\x.dtb}",
       "- Loading data from {\\cf2 C:\\\\data\\\\x.dtb}\\par\r\n", 0},
      {0, "C:\\old {\\cf2 x}", "C:\\old {\\cf2 x}\\par\r\n", 0},
      // Braces in logged text are literal; colour groups stay groups.
      {0, "Value {3}", "Value \\{3\\}\\par\r\n", 0},
      {0, "a}b{c", "a\\}b\\{c\\par\r\n", 0},
      {0, "Command Line = {\\cf2 -x {a} y}", "Command Line = {\\cf2 -x \\{a\\} y}\\par\r\n", 0},
      {0, std::string("a\0b", 3), "a b\\par\r\n", 0},
  };
  // Each case then calls StartLog again, which puts the level back to 0 and the buffer back to the
  // header. One case's nesting therefore never reaches the next.
  log_.StartLog();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    log_.StartLog();
    // Bare "[" lines raise the level to the case's starting value before the line under test is
    // measured.
    for (int i = 0; i < c.levelBefore; ++i) log_.WriteLog("[");
    EXPECT_EQ(Added([&] { log_.WriteLog(c.text); }), c.added);
    EXPECT_EQ(log_.Level(), c.levelAfter);
  }
}

TEST_F(ActivityLogTest, RestartLineStartsAFreshBuffer) {
  log_.StartLog();
  log_.WriteLog("something");
  log_.WriteLog("[");
  // A line beginning with "$(H)" starts the log over: the level drops to 0 even though a "[" was
  // open, and the buffer holds only the header.
  log_.WriteLog("$(H) anything");
  EXPECT_EQ(log_.Level(), 0);
  EXPECT_EQ(log_.Buffer(), ExpectedStart());
}

TEST_F(ActivityLogTest, OnlyLevelChangesAndFlushRequestsWriteAtOnce) {
  log_.StartLog();
  log_.WriteLog("plain");
  // A plain line only buffers, and nothing has created the file yet.
  EXPECT_FALSE(fs::exists(LogPath()));
  log_.WriteLog("flushed", true);
  EXPECT_TRUE(fs::exists(LogPath()));
  log_.WriteLog("buffered");
  // The flushed write emptied the buffer, so only the line written after it is held.
  EXPECT_EQ(log_.Buffer(), "buffered\\par\r\n");
  // A line that changes the level writes at once, as a flush request does, so the buffer is empty
  // afterwards.
  log_.WriteLog("Module.Proc[");
  EXPECT_EQ(log_.Buffer(), "");
  EXPECT_EQ(ReadFile(LogPath()), ExpectedStart() +
                                     "plain\\par\r\nflushed\\par\r\nbuffered\\par\r\n"
                                     "Module.Proc\\par<UL>\\par\\li270}");
}

TEST_F(ActivityLogTest, TextStaysBufferedWhileTheFileCannotBeWritten) {
  log_.StartLog();
  // While a folder holds the log's name, every write fails. The text must stay in the buffer and
  // not be dropped.
  fs::create_directory(LogPath());  // something that is not a file holds the name
  log_.WriteLog("kept", true);
  EXPECT_NE(log_.Buffer().find("kept\\par\r\n"), std::string::npos);
  fs::remove(LogPath());
  // Once the name is free again, the next flush writes everything kept, and the buffer empties.
  log_.FlushLog();
  EXPECT_EQ(log_.Buffer(), "");
  EXPECT_EQ(ReadFile(LogPath()), ExpectedStart() + "kept\\par\r\n}");
}

TEST_F(ActivityLogTest, CleanShutdownIsRecognisedAtTheNextStart) {
  log_.StartLog();
  log_.WriteLog("working");
  // The shutdown lines reach the file without a separate FlushLog: the file is read directly after
  // the call.
  log_.WriteShutdownLines();
  const std::string first = ReadFile(LogPath());
  EXPECT_NE(first.find("\\par\r\n-------------------------\\par\r\n"
                       "Successful KVTB shutdown: 12/12/2026 at 1:00:00 AM\\par\r\n\\par\r\n"
                       "\"Thanks for using the Kervane Tinkerbay!\"\\par\r\n -- T.B. :)\\par\r\n}"),
            std::string::npos);

  ActivityLog next;
  next.Configure(folder_, true, &clock_);
  next.StartLog();
  // The previous log ends with the shutdown lines, so no message is shown. The old file is deleted
  // and no history copy is made.
  next.CheckLastSession(ui_);
  EXPECT_TRUE(ui_.Messages.empty());
  EXPECT_FALSE(fs::exists(LogPath()));  // the new session's file comes with its first flush
  EXPECT_FALSE(fs::exists(In("KVTB History #1.rtf")));
  next.FlushLog();
  EXPECT_EQ(ReadFile(LogPath()),
            ExpectedStart() + "* Last KVTB session shut down successfully\\par\r\n}");
}

TEST_F(ActivityLogTest, MissingPreviousLogIsOnlyMentioned) {
  log_.StartLog();
  log_.CheckLastSession(ui_);
  log_.FlushLog();
  EXPECT_TRUE(ui_.Messages.empty());
  EXPECT_EQ(
      ReadFile(LogPath()),
      ExpectedStart() + "Previous session log did not exist, or was deleted by user.\\par\r\n}");
}

// A history copy takes the lowest free number from 1 upwards. With nothing there it is #1; with #1
// and #2 taken it is #3; with only #2 taken it is #1.
TEST_F(ActivityLogTest, SessionWithoutShutdownLineIsKeptAsTheNextFreeHistoryCopy) {
  struct Case {
    std::vector<std::string> existingHistory;
    std::string expectedName;
  };
  const std::vector<Case> cases = {
      {{}, "KVTB History #1.rtf"},
      {{"KVTB History #1.rtf", "KVTB History #2.rtf"}, "KVTB History #3.rtf"},
      {{"KVTB History #2.rtf"}, "KVTB History #1.rtf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expectedName);
    // The folder is emptied between cases, so each case starts with only its own history files and
    // the unfinished log.
    for (const auto& entry : fs::directory_iterator(folder_)) fs::remove(entry.path());
    ui_.Messages.clear();
    for (const auto& name : c.existingHistory) WriteFile(In(name), "older");
    // This previous log has no shutdown line, so CheckLastSession treats the last session as
    // unfinished.
    const std::string crashed = "{\\rtf1 killed while working\\par}";
    WriteFile(LogPath(), crashed);

    log_.StartLog();
    log_.CheckLastSession(ui_);

    // The history file is a byte-for-byte copy of the old log. The old log is then deleted, and
    // exactly one warning is shown.
    EXPECT_EQ(ReadFile(In(c.expectedName)), crashed);
    EXPECT_FALSE(fs::exists(LogPath()));
    ASSERT_EQ(ui_.Messages.size(), 1u);
    const Message& box = ui_.Messages[0];
    EXPECT_EQ(box.Title, "KVTB Bug Catcher");
    EXPECT_EQ(box.Icon, MessageIcon::Warning);
    EXPECT_EQ(box.Buttons, MessageButtons::Ok);
    EXPECT_EQ(
        box.Text,
        "The last KVTB2.0 session was not shut down properly, and it has been recorded as \"" +
            c.expectedName +
            "\".  If this happened because of a KVTB program crash, it is a bug that needs "
            "to be fixed, so contact Morrow of Halvorn for help!\r\n(Morrow may ask for \"" +
            c.expectedName + "\" in order to locate and fix the bug)");
    log_.FlushLog();
    // The new session's log gains three lines naming the history file, the first of them in colour
    // 6.
    EXPECT_EQ(ReadFile(LogPath()),
              ExpectedStart() + "{\\cf6 * POSSIBLE BUG ALERT!}\\par\r\n* See " + c.expectedName +
                  " for details.\\par\r\n"
                  "* If this was a bug, be sure to report it to Halvorn "
                  "HQ!\\par\r\n}");
  }
}

TEST_F(ActivityLogTest, FailedHistoryCopyOffersRetryAndStillDeletesTheOldLog) {
  WriteFile(LogPath(), "{\\rtf1 killed}");
  // A link into a folder that does not exist: the name looks free but cannot be written.
  fs::create_symlink(folder_ / "no such folder" / "x.rtf", In("KVTB History #1.rtf"));
  // The scripted answers are used in order. The first retry prompt gets Retry, the second gets
  // Cancel, and then the copying stops.
  ui_.Answers = {Answer::Retry, Answer::Cancel};

  log_.StartLog();
  log_.CheckLastSession(ui_);

  // Two retry prompts, one for each failed attempt, come before the bug warning. The old log is
  // deleted even though no copy was made.
  ASSERT_EQ(ui_.Messages.size(), 3u);
  for (int i = 0; i < 2; ++i) {
    const Message& retry = ui_.Messages[static_cast<std::size_t>(i)];
    EXPECT_EQ(retry.Text,
              "If other applications are using KVTB2.0's activity log file, please close them and "
              "press Retry.");
    EXPECT_EQ(retry.Title, "Permission denied(error 70)");
    EXPECT_EQ(retry.Buttons, MessageButtons::RetryCancel);
    EXPECT_EQ(retry.Icon, MessageIcon::Information);
  }
  EXPECT_EQ(ui_.Messages[2].Title, "KVTB Bug Catcher");
  EXPECT_FALSE(fs::exists(LogPath()));
}

// With logging off, every call must be a no-op: no file is read or written, no message is shown,
// and the "[" line leaves the level at 0.
TEST_F(ActivityLogTest, SwitchedOffLogTouchesNoFile) {
  ActivityLog off;
  off.Configure(folder_, false, &clock_);
  WriteFile(LogPath(), "{\\rtf1 previous}");

  off.StartLog();
  off.CheckLastSession(ui_);
  off.WriteLog("line", true);
  off.WriteLog("Module.Proc[");
  off.FlushLog();
  off.WriteShutdownLines();

  EXPECT_EQ(ReadFile(LogPath()), "{\\rtf1 previous}");
  EXPECT_TRUE(ui_.Messages.empty());
  EXPECT_EQ(off.Level(), 0);
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder_)) files.push_back(entry.path());
  // The only file in the folder is the one this test wrote itself, so the disabled log created no
  // history copy.
  EXPECT_EQ(files.size(), 1u);

  fs::remove(LogPath());
  // With the old file gone, a flush request still creates nothing.
  off.WriteLog("line", true);
  EXPECT_FALSE(fs::exists(LogPath()));
}

}  // namespace
}  // namespace tb::test
