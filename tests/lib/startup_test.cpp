/*
 * Tests RunStartup, which reads the options and the master file standard.dtb, loads the standard
 * that file names, and drives the host through the splash, loading window, main window, weapons
 * editor, an optional project and the shown main window. It returns Ready or Exit. RecordingHost
 * logs every host call by name and can hand back queued error codes, so tests compare exact call
 * orders. The fixture's ui_ collects message boxes, loading-window text and file dialogs. Cases
 * cover fatal master-file errors, the log switch and last-session check, command-line projects and
 * switches, splash-script testing and the out-of-memory retry.
 */
#include "core/startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/activity_log.h"
#include "core/file_io.h"
#include "program_folder_fixture.h"

namespace tb::test {
namespace {

namespace fs = std::filesystem;

// Records what start-up asks of its windows.
class RecordingHost final : public StartupHost {
 public:
  // Host calls in the order RunStartup made them; retried calls appear once per attempt.
  std::vector<std::string> Calls;
  std::vector<int> MainWindowErrors;  // answers of the next LoadMainWindow calls, then 0
  // Queued answers for LoadWeaponsEditor, used the same way as MainWindowErrors.
  std::vector<int> EditorErrors;
  std::string LoadedProject;

  void LoadSplashWindow() override { Calls.push_back("splash"); }
  void RunSplashTest() override { Calls.push_back("splash test"); }
  void ShowLoadingWindow() override { Calls.push_back("loading window"); }
  // Both loaders record the call before taking an answer, so a failed and retried load shows up
  // twice in Calls.
  int LoadMainWindow() override { return Next("main window", MainWindowErrors); }
  int LoadWeaponsEditor() override { return Next("weapons editor", EditorErrors); }
  void LoadProject(const std::string& path) override {
    Calls.push_back("project");
    LoadedProject = path;
  }
  void ShowMainWindow() override { Calls.push_back("show main window"); }
  void CloseLoadingWindow() override { Calls.push_back("close loading window"); }

 private:
  // Pops the oldest queued code; an empty queue answers 0, so {7} fails only the first attempt and
  // lets a retry succeed.
  int Next(const std::string& call, std::vector<int>& errors) {
    Calls.push_back(call);
    if (errors.empty()) return 0;
    const int error = errors.front();
    errors.erase(errors.begin());
    return error;
  }
};

class StartupTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // RunStartup moves the current directory into the program folder (checked in the normal-start
    // test), so the starting directory is saved here and restored in TearDown for later tests.
    startDirectory_ = fs::current_path();
    // A well-formed master file whose load line names Test.sdb, the standard with ID 1.11 that the
    // tests expect.
    WriteFile(In("standard.dtb"), CrLf({"KVTB 2.0", "set weps=0,16", "load Test.sdb"}));
    WriteFile(In("Test.sdb"), CrLf({"KVTB 2.0.Text", "id=1.11", "name=Test standard", "data"}));
    // Logging is on unless a test rewrites the options with Options(false).
    Options(true);
  }
  void TearDown() override {
    fs::current_path(startDirectory_);
    ProgramFolderTest::TearDown();
  }

  void Options(bool keepLog) {
    WriteFile(In("user.cfg"),
              CrLf({"[KVTB 2.0]", "[Options]", std::string("KeepLog=") + (keepLog ? "1" : "0")}));
  }
  StartupResult Start(const std::string& commandLine) {
    return RunStartup(session_, host_, commandLine);
  }
  // Forgets an earlier start of the same test (whose log never saw a shutdown).
  void Forget() {
    // Without the old log, the next start has no earlier session to check and shows no crash box.
    // Resetting host_ also clears Calls and any queued error codes.
    fs::remove(In(kLogFileName));
    ui_.Messages.clear();
    ui_.Drawn.clear();
    host_ = {};
  }
  std::string Log() {
    // Flushes first, so entries still buffered reach the file before it is read.
    session_.Log.FlushLog();
    return ReadFile(In(kLogFileName));
  }
  bool Logged(const std::string& text) { return Log().find(text) != std::string::npos; }

  RecordingHost host_;
  fs::path startDirectory_;
};

TEST_F(StartupTest, NormalStartLoadsTheStandardAndShowsTheMainWindow) {
  EXPECT_EQ(Start(""), StartupResult::Ready);

  EXPECT_EQ(host_.Calls, (std::vector<std::string>{"splash", "loading window", "main window",
                                                   "weapons editor", "show main window"}));
  // One CRLF-ended line per stage; the standard's ID from Test.sdb appears in the second line.
  EXPECT_EQ(ui_.Drawn,
            "Loading master data file...\r\nLoading data for 1.11 standard....\r\n"
            "Loading KVTB modules...\r\nDone!\r\n");
  EXPECT_TRUE(ui_.Messages.empty());
  EXPECT_EQ(session_.StandardInfo.StandardID, "1.11");
  EXPECT_EQ(session_.ProjectSet.Standard, "Test.sdb");
  // Both sides are canonical absolute paths, so a relative or differently spelled folder_ still
  // compares equal.
  EXPECT_EQ(fs::current_path(), fs::canonical(folder_));
  const std::string log = Log();
  EXPECT_NE(log.find("Module1.Main\\par<UL>\\par\\li270Command Line = {\\cf2 }\\par\r\n"),
            std::string::npos);
  EXPECT_NE(log.find("Module1.DoPrimarySetup\\par<UL>\\par\\li540"), std::string::npos);
  EXPECT_NE(log.find("KVTB Databases loaded and ready for use\\par\\li270</UL>\\par\r\n"),
            std::string::npos);
  EXPECT_NE(log.find("KVTB2.0 ready for use!\\par\\li0</UL>\\par\r\n}"), std::string::npos);
  // With an empty command line, no project-to-load line is logged.
  EXPECT_EQ(log.find("Will load"), std::string::npos);
}

TEST_F(StartupTest, MasterFileProblemsEndTheProcessAfterTheirBox) {
  struct Case {
    std::string master;  // empty: no master file at all
    std::string text;
  };
  // The three failures are a missing file, a signature line with a trailing space that is not
  // recognised, and a load line naming a standard file that does not exist; each has its own text
  // but the same title and icon.
  const std::vector<Case> cases = {
      {"",
       "Could not find KVTB's master database file.\r\n\r\nThis error could be caused by "
       "installing an \"Update\" (patch) version of KVTB by itself.  If this describes you, "
       "please go back to the Halvorn Downloads Section and grab the latest Full version (one "
       "that does not say \"Update for...\") of KVTB and install that."},
      {CrLf({"KVTB 2.0 ", "load Test.sdb"}),
       "Could not recognize KVTB's Master Database File; it may have been hacked or modified.  "
       "This is a fatal error, you will need to re-install a full version KVTB2.0 ."},
      {CrLf({"KVTB 2.0", "load Missing.sdb"}),
       "Could not determine which Kervane standard (i.e., v1.10 or v1.11) to use.  KVTB's master "
       "database file may have been hacked or modified; you will need to re-install a full "
       "version of KVTB."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.master);
    // Removing first and writing only when text is given is what leaves the first case with no
    // master file at all.
    fs::remove(In("standard.dtb"));
    if (!c.master.empty()) WriteFile(In("standard.dtb"), c.master);
    Forget();
    // Clears the standard info so each case starts with no standard loaded.
    session_.StandardInfo = {};

    EXPECT_EQ(Start(""), StartupResult::Exit);

    ASSERT_EQ(ui_.Messages.size(), 1u);
    EXPECT_EQ(ui_.Messages[0].Text, c.text);
    EXPECT_EQ(ui_.Messages[0].Title, "Fatal Error!");
    EXPECT_EQ(ui_.Messages[0].Icon, MessageIcon::Critical);
    // Start-up closes the loading window and stops before the main window, so only the first
    // loading line is ever drawn.
    EXPECT_EQ(host_.Calls,
              (std::vector<std::string>{"splash", "loading window", "close loading window"}));
    EXPECT_EQ(ui_.Drawn, "Loading master data file...\r\n");
    // All three failures log the same fatal line, whatever box text was shown.
    EXPECT_TRUE(Logged("{\\cf12 FATAL ERROR!!  Could not load {\\cf13 Standard.dtb.}}\\par\r\n"));
  }
}

TEST_F(StartupTest, SwitchedOffLogWritesNoFileAndMakesNoSessionCheck) {
  Options(false);
  // A leftover log that, with logging on, would be treated as a session that never shut down.
  WriteFile(In(kLogFileName), "{\\rtf1 crashed session}");
  EXPECT_EQ(Start("-letmetinkerwiththeinside"), StartupResult::Ready);
  // With logging off the old log is not read, rewritten, copied to a history file or reported.
  EXPECT_EQ(ReadFile(In(kLogFileName)), "{\\rtf1 crashed session}");
  EXPECT_FALSE(fs::exists(In("KVTB History #1.rtf")));
  EXPECT_TRUE(ui_.Messages.empty());

  // Even with no old log present, a start with logging off creates none.
  fs::remove(In(kLogFileName));
  EXPECT_EQ(Start("-letmetinkerwiththeinside"), StartupResult::Ready);
  EXPECT_FALSE(fs::exists(In(kLogFileName)));
}

TEST_F(StartupTest, NextStartChecksHowTheLastSessionEnded) {
  EXPECT_EQ(Start(""), StartupResult::Ready);
  // WriteShutdownLines marks the log as ended properly, so the next start reports success. The
  // start after that finds a log never marked, shows one box and keeps that log as history file
  // #1.
  session_.Log.WriteShutdownLines();
  EXPECT_EQ(Start(""), StartupResult::Ready);
  EXPECT_TRUE(ui_.Messages.empty());
  EXPECT_TRUE(Logged("* Last KVTB session shut down successfully\\par\r\n"));

  EXPECT_EQ(Start(""), StartupResult::Ready);  // the previous start was never shut down
  ASSERT_EQ(ui_.Messages.size(), 1u);
  EXPECT_EQ(ui_.Messages[0].Title, "KVTB Bug Catcher");
  EXPECT_TRUE(fs::exists(In("KVTB History #1.rtf")));
}

TEST_F(StartupTest, ProjectNamedOnTheCommandLineIsLoadedAfterStartUp) {
  WriteFile(In("My Mod.kvp"), "project");
  const std::string path = PathToBytes(In("My Mod.kvp"));
  // The quoted path, the -file: form and the bare path are all accepted; the bare form still works
  // though "My Mod.kvp" holds a space.
  for (const std::string& commandLine : {"\"" + path + "\"", "-file:\"" + path + "\"", path}) {
    SCOPED_TRACE(commandLine);
    Forget();
    EXPECT_EQ(Start(commandLine), StartupResult::Ready);
    EXPECT_EQ(host_.LoadedProject, path);
    // The project is loaded after the weapons editor and before the main window is shown.
    EXPECT_EQ(host_.Calls,
              (std::vector<std::string>{"splash", "loading window", "main window", "weapons editor",
                                        "project", "show main window"}));
    // The loading line names only the file, not its folder.
    EXPECT_EQ(ui_.Drawn,
              "Loading master data file...\r\nLoading data for 1.11 standard....\r\n"
              "Loading KVTB modules...\r\nLoading My Mod.kvp ... \r\nDone!\r\n");
    EXPECT_TRUE(Logged("* Will load " + path + " after startup\\par\r\n"));
  }
}

TEST_F(StartupTest, ProjectThatCannotBeFoundIsOnlyLogged) {
  WriteFile(In("MOD.KVP"), "project");  // the name must hold ".kvp" in lower case
  // "MOD.KVP" exists but its extension is upper case, and "absent.kvp" does not exist; both are
  // only logged, with no host load and no box.
  for (const std::string name : {"MOD.KVP", "absent.kvp"}) {
    SCOPED_TRACE(name);
    const std::string path = PathToBytes(In(name));
    Forget();
    // The -script: switch sets the splash script independently of the project switch.
    EXPECT_EQ(Start("-script:intro.dtb -file:\"" + path + "\""), StartupResult::Ready);
    EXPECT_TRUE(host_.LoadedProject.empty());
    EXPECT_EQ(session_.SplashScriptName, "intro.dtb");
    EXPECT_TRUE(Logged("* Using intro.dtb as splash screen\\par\r\n"));
    EXPECT_TRUE(Logged("* Command-line {\\cf3 " + path + "} not found\\par\r\n"));
    EXPECT_TRUE(ui_.Messages.empty());
  }
}

TEST_F(StartupTest, HiddenSwitchesAreCaseSensitive) {
  // The upper-case forms are ignored, so both modes stay off.
  EXPECT_EQ(Start("-PIXIESFINDER -LETMETINKERWITHTHEINSIDE"), StartupResult::Ready);
  EXPECT_FALSE(session_.EasterEggMode);
  EXPECT_FALSE(session_.DebugMode);

  Forget();
  EXPECT_EQ(Start("-pixiesfinder -letmetinkerwiththeinside"), StartupResult::Ready);
  EXPECT_TRUE(session_.EasterEggMode);
  EXPECT_TRUE(session_.DebugMode);
  EXPECT_TRUE(Logged("{\\cf2 * Debugging Functions activated!}\\par\r\n"));
  EXPECT_TRUE(Logged("* Easter Eggs hidden in KVTB.  Can you find them?\\par\r\n"));
}

TEST_F(StartupTest, SplashTestRunsTheChosenScriptAndEnds) {
  // Queues one accepted answer for the splash dialog, pointing into the splash folder.
  FileDialogResult chosen;
  chosen.Accepted = true;
  chosen.Path = PathToBytes(In("splash") / "intro.dtb");
  ui_.FileResults.push_back(chosen);

  // Here the switch is given as "-TestScript" and later as "-testscript"; both are accepted,
  // unlike the hidden switches.
  EXPECT_EQ(Start("-TestScript"), StartupResult::Exit);

  ASSERT_EQ(ui_.FileDialogs.size(), 1u);
  const FileDialogRequest& request = ui_.FileDialogs[0];
  EXPECT_EQ(request.Kind, FileDialogKind::Open);
  EXPECT_EQ(request.Filter, "Kervane Splash Screen Data Files|*.dtb");
  EXPECT_EQ(request.Title, "Select a splash screen to debug");
  EXPECT_EQ(request.InitialFolder, PathToBytes(In("splash")));
  EXPECT_TRUE(request.MustExist);
  // Only the chosen file's name is kept, not its folder.
  EXPECT_EQ(session_.SplashScriptName, "intro.dtb");
  // In splash-test mode the host only runs the splash test and start-up returns Exit.
  EXPECT_EQ(host_.Calls, std::vector<std::string>{"splash test"});
  EXPECT_TRUE(Logged("* Splash screen debug mode\\par\r\n"));

  // A name on the command line needs no dialog.
  Forget();
  EXPECT_EQ(Start("-testscript other.dtb"), StartupResult::Exit);
  // Forget does not clear FileDialogs, so a count still at 1 means no second dialog opened.
  EXPECT_EQ(ui_.FileDialogs.size(), 1u);
  EXPECT_EQ(session_.SplashScriptName, "other.dtb");
  EXPECT_EQ(host_.Calls, std::vector<std::string>{"splash test"});
}

TEST_F(StartupTest, CancelledSplashDialogStartsNormally) {
  // No answer is queued, so the dialog reports a cancel and start-up continues as a normal start.
  EXPECT_EQ(Start("-testscript"), StartupResult::Ready);
  EXPECT_EQ(ui_.FileDialogs.size(), 1u);
  EXPECT_EQ(session_.SplashScriptName, "");
  EXPECT_EQ(host_.Calls.back(), "show main window");
}

TEST_F(StartupTest, OutOfMemoryOffersRetry) {
  // Error 7 from the first weapons-editor load shows a Retry/Cancel box; with no answer queued the
  // test expects the load to be retried, and that second attempt answers 0.
  host_.EditorErrors = {7};
  EXPECT_EQ(Start(""), StartupResult::Ready);
  ASSERT_EQ(ui_.Messages.size(), 1u);
  EXPECT_EQ(ui_.Messages[0].Text,
            "Could not load all of KVTB's modules.  Please free up some additional memory and "
            "try again.");
  EXPECT_EQ(ui_.Messages[0].Title, "Out of memory");
  EXPECT_EQ(ui_.Messages[0].Buttons, MessageButtons::RetryCancel);
  EXPECT_EQ(host_.Calls,
            (std::vector<std::string>{"splash", "loading window", "main window", "weapons editor",
                                      "weapons editor", "show main window"}));

  Forget();
  // The main window fails with 7 and Cancel is chosen, so the loading window is closed and
  // start-up returns Exit without loading the editor.
  host_.MainWindowErrors = {7};
  ui_.Answers = {Answer::Cancel};
  EXPECT_EQ(Start(""), StartupResult::Exit);
  EXPECT_EQ(host_.Calls, (std::vector<std::string>{"splash", "loading window", "main window",
                                                   "close loading window"}));
}

}  // namespace
}  // namespace tb::test
