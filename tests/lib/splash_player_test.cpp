/*
 * Tests PlaySplash, which picks a script from the program folder's splash subfolder, plays it on a
 * surface and falls back to another script when one fails. The fixture writes scripts into the
 * folder and sets the session's command line and requested name. It reads the results back from
 * three records: the RecordingSurface's call strings, the fake UI's messages and file dialogs, and
 * the log file. The default script is kept out of the listing and serves as the fallback in these
 * tests.
 */
#include "core/splash_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/activity_log.h"
#include "core/file_io.h"
#include "core/session.h"
#include "core/splash_script.h"
#include "core/text.h"
#include "program_folder_fixture.h"
#include "recording_splash_surface.h"

namespace tb::test {
namespace {

// The good script ends after writing its text. The broken one loads pic.png and then fails on its
// third command, so every attempt on it still records one picture load.
const std::string kGoodScript = CrLf({"<IMAGE> pic.png", "<DISPLAY>", "<WRITE> fine"});
const std::string kBrokenScript = CrLf({"<IMAGE> pic.png", "<DISPLAY>", "<PAUSE> 99"});

class SplashPlayerTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // Logging has to be configured and started before PlaySplash runs, so that its lines reach the
    // file Logged reads.
    session_.Log.Configure(folder_, true, &clock_);
    session_.Log.StartLog();
    // These are the sizes the recording surface reports for each picture name. !default.bmp is the
    // picture loaded by a bare <IMAGE> in !default.dtb.
    surface_.Pictures = {{"pic.png", {320, 200}}, {"!default.bmp", {320, 160}}};
  }
  void Script(const std::string& name, const std::string& bytes) {
    WriteFile(In("splash/" + name), bytes);
  }
  bool Play(const std::string& commandLine = "", const std::string& requested = "") {
    session_.CommandLine = commandLine;
    session_.SplashScriptName = requested;
    // Test mode follows the command line: any "-testscript" in it turns test mode on.
    return PlaySplash(session_, surface_, Contains(commandLine, "-testscript"));
  }
  bool Logged(const std::string& text) {
    // Flushing first puts pending log lines into the file before it is searched.
    session_.Log.FlushLog();
    return ReadFile(In(std::string(kLogFileName))).find(text) != std::string::npos;
  }
  // The scripts whose pictures were loaded, in order.
  std::vector<std::string> Played() const { return surface_.Only("load "); }

  RecordingSurface surface_;
};

TEST_F(SplashPlayerTest, TheListHoldsEveryScriptButTheDefaultOne) {
  Script("b.dtb", kGoodScript);
  Script("A.DTB", kGoodScript);
  Script("!Default.dtb", kGoodScript);
  Script("notes.txt", "x");
  std::filesystem::create_directories(In("splash/folder.dtb"));
  // The listing drops !Default.dtb in any letter case, files with other extensions and a folder
  // named like a script. It sorts without regard to case, and a missing folder gives an empty
  // list.
  EXPECT_EQ(SplashScriptList(In("splash")), (std::vector<std::string>{"A.DTB", "b.dtb"}));
  EXPECT_TRUE(SplashScriptList(In("missing")).empty());
}

TEST_F(SplashPlayerTest, WithoutScriptsThereIsNoSplash) {
  // With no scripts at all, PlaySplash returns false and touches neither the surface nor the UI.
  EXPECT_FALSE(Play());
  EXPECT_TRUE(surface_.Calls.empty());
  EXPECT_TRUE(ui_.Messages.empty());
}

TEST_F(SplashPlayerTest, TheDefaultScriptPlaysWhenItIsTheOnlyOneEvenIfAnotherIsRequested) {
  Script("!default.dtb", CrLf({"<IMAGE>", "<DISPLAY>"}));
  // The request for the missing other.dtb raises no message here, because the default is the only
  // script there is.
  EXPECT_TRUE(Play("-script:other.dtb", "other.dtb"));
  EXPECT_EQ(Played(), std::vector<std::string>{"load !default.bmp"});
  EXPECT_TRUE(ui_.Messages.empty());
}

TEST_F(SplashPlayerTest, ARequestedScriptIsPlayedAndAMissingOneIsReported) {
  Script("one.dtb", CrLf({"<IMAGE> one.png", "<DISPLAY>"}));
  Script("two.dtb", CrLf({"<IMAGE> pic.png", "<DISPLAY>"}));
  surface_.Pictures["one.png"] = {100, 100};
  EXPECT_TRUE(Play("-script:TWO.DTB", "TWO.DTB"));  // letter case does not matter
  EXPECT_EQ(Played(), std::vector<std::string>{"load pic.png"});

  surface_.Calls.clear();
  // The missing request is reported once, its name is cleared from the session, and one other
  // script plays in its place.
  EXPECT_TRUE(Play("-script:three.dtb", "three.dtb"));
  ASSERT_EQ(ui_.Messages.size(), 1u);
  EXPECT_EQ(ui_.Messages[0].Text, "Could not locate three.dtb to use.");
  EXPECT_EQ(Played().size(), 1u);  // another script instead
  EXPECT_TRUE(session_.SplashScriptName.empty());
}

TEST_F(SplashPlayerTest, AFailingScriptIsSkippedWithALogLineAndAnotherOneChosen) {
  Script("broken.dtb", kBrokenScript);
  Script("good.dtb", kGoodScript);
  EXPECT_TRUE(Play("-script:broken.dtb", "broken.dtb"));
  ASSERT_EQ(ui_.Messages.size(), 1u);
  EXPECT_EQ(ui_.Messages[0].Title, "Syntax error");
  EXPECT_EQ(ui_.Messages[0].Text,
            "Cannot process requested \"broken.dtb\".  Choosing another "
            "script....");
  // There are two loads: the broken script's own picture before it fails, then the script chosen
  // after it. The surface is hidden along the way.
  EXPECT_EQ(Played(), (std::vector<std::string>{"load pic.png", "load pic.png"}));
  EXPECT_NE(std::find(surface_.Calls.begin(), surface_.Calls.end(), "hide"), surface_.Calls.end());
  // The log line names the script, the number of the failing command, the error text and the
  // detail.
  EXPECT_TRUE(Logged("Splash script broken.dtb, command 3: Syntax error: Invalid duration"));

  // A failure of a script chosen at random says nothing but the log line.
  ui_.Messages.clear();
  surface_.Calls.clear();
  // With good.dtb gone, the only listed script is broken.dtb, so the order of loads is fixed:
  // broken.dtb first, then the default.
  std::filesystem::remove(In("splash/good.dtb"));
  Script("!default.dtb", CrLf({"<IMAGE>", "<DISPLAY>"}));
  EXPECT_TRUE(Play());
  EXPECT_TRUE(ui_.Messages.empty());
  EXPECT_EQ(Played(), (std::vector<std::string>{"load pic.png", "load !default.bmp"}));
}

TEST_F(SplashPlayerTest, WhenEveryScriptFailsTheSplashEndsWithoutOne) {
  Script("a.dtb", kBrokenScript);
  Script("b.dtb", "not a script");
  Script("!default.dtb", kBrokenScript);
  EXPECT_FALSE(Play());
  EXPECT_EQ(Played().size(), 2u);  // a.dtb and the default; b.dtb fails on its first line
  // After the last failure the surface is left hidden.
  EXPECT_EQ(surface_.Calls.back(), "hide");
}

TEST_F(SplashPlayerTest, TestModeReportsAFailureInABoxAndEnds) {
  Script("broken.dtb", kBrokenScript);
  Script("good.dtb", kGoodScript);
  // In test mode the report replaces the fallback: one critical box quoting the failing line, no
  // other script tried, and a false result.
  EXPECT_FALSE(Play("-testscript broken.dtb", "broken.dtb"));
  ASSERT_EQ(ui_.Messages.size(), 1u);
  EXPECT_EQ(ui_.Messages[0].Title, "Splash Script Error");
  EXPECT_EQ(ui_.Messages[0].Icon, MessageIcon::Critical);
  EXPECT_EQ(ui_.Messages[0].Text,
            "KVTB encountered a script error - script file: \"broken.dtb\"\r\nLine 3: <PAUSE> "
            "99\r\nSyntax error: Invalid duration");
  EXPECT_EQ(Played().size(), 1u);  // no other script
  EXPECT_EQ(surface_.Calls.back(), "hide");
}

TEST_F(SplashPlayerTest, AnEmptyScriptSwitchAsksForTheScript) {
  Script("good.dtb", kGoodScript);
  // The queued result answers the single file dialog with the full path of good.dtb.
  ui_.FileResults.push_back({true, PathToBytes(In("splash/good.dtb")), 1});
  // An empty -script: followed by another switch opens the dialog in the splash folder. The
  // session keeps only the chosen file name.
  EXPECT_TRUE(Play("-script: -file:\"x.kvp\""));
  ASSERT_EQ(ui_.FileDialogs.size(), 1u);
  EXPECT_EQ(ui_.FileDialogs[0].Filter, "KVTB Splash Screen Databases (*.dtb)|*.dtb");
  EXPECT_EQ(ui_.FileDialogs[0].InitialFolder, PathToBytes(In("splash")));
  EXPECT_EQ(session_.SplashScriptName, "good.dtb");
}

TEST_F(SplashPlayerTest, PausesOfTheWholeStartStayWithinTheAllowance) {
  Script("slow.dtb",
         CrLf({"<IMAGE> pic.png", "<DISPLAY>", "<PAUSE> 10", "<PAUSE> 10", "<PAUSE> 10"}));
  // Three 10-second pauses yield a single wait of 10. The first pause uses up the allowance for
  // the start, the rest give no wait, and the log records it.
  EXPECT_TRUE(Play());
  EXPECT_EQ(surface_.Only("wait"), std::vector<std::string>{"wait 10"});
  EXPECT_TRUE(Logged("The splash pauses reached 10 seconds"));
}

// The size a PNG or BMP file gives in its header; 0 x 0 for anything else.
std::pair<int, int> PictureSize(const std::filesystem::path& path) {
  const auto bytes = ReadFileBytes(path);
  // 26 bytes cover the width and height fields of both headers. A missing or shorter file counts
  // as unknown.
  if (!bytes || bytes->size() < 26) return {0, 0};
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>((*bytes)[i]); };
  // A PNG holds 4-byte big-endian width and height at offsets 16 and 20, and only their low two
  // bytes are read. Example: 0x02 and 0x80 at 18 and 19 give 2 x 256 + 128 = 640.
  if (bytes->compare(1, 3, "PNG") == 0) {
    return {(byte(18) << 8) | byte(19), (byte(22) << 8) | byte(23)};
  }
  // A BMP holds little-endian width and height at offsets 18 and 22. Again only the low two bytes
  // of each are read.
  if (bytes->compare(0, 2, "BM") == 0) {
    return {byte(18) | (byte(19) << 8), byte(22) | (byte(23) << 8)};
  }
  return {0, 0};
}

TEST_F(SplashPlayerTest, EveryShippedScriptPlaysToItsEndWithinAFewSeconds) {
  // Plays each shipped script on a fresh surface. Its pictures are every non-script file in the
  // splash folder, at the size its header gives.
  CopyShippedData();
  std::vector<std::string> scripts = SplashScriptList(In("splash"));
  EXPECT_GE(scripts.size(), 3u);
  // The default script is not in the listing, so it is added here to be checked too.
  scripts.push_back(std::string(kDefaultSplashScript));
  for (const std::string& name : scripts) {
    SCOPED_TRACE(name);
    RecordingSurface surface;
    for (const auto& entry : std::filesystem::directory_iterator(In("splash"))) {
      const std::string file = PathToBytes(entry.path().filename());
      if (!EndsWithNoCase(file, ".dtb")) surface.Pictures[file] = PictureSize(entry.path());
    }
    SplashStyles styles = InitialSplashStyles();
    // Each script starts with a full allowance, so the amount used measures that script alone.
    double allowance = kSplashPauseAllowance;
    SplashScriptRun run;
    run.ScriptName = name;
    run.PauseAllowance = &allowance;
    const auto bytes = ReadFileBytes(In("splash/" + name));
    ASSERT_TRUE(bytes);
    const SplashScriptResult result = RunSplashScript(run, *bytes, styles, surface);
    EXPECT_EQ(result.Outcome, SplashOutcome::Finished) << result.ErrorText << ": " << result.Detail;
    EXPECT_FALSE(result.PausesCut);
    EXPECT_LT(kSplashPauseAllowance - allowance, 2.5);  // a start is not held up for long
  }
}

}  // namespace
}  // namespace tb::test
