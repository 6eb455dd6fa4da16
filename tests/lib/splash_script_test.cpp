/*
 * Tests RunSplashScript, which reads a script of CR LF lines, acts on each tagged command through
 * a splash surface and returns a SplashScriptResult. The result gives the outcome, the error
 * texts, the count of commands reached and the failing line. Text styles live in a SplashStyles
 * passed by reference, so a run leaves its changes there for the next one. The fixture keeps one
 * styles_ across the runs of a test and one RecordingSurface whose calls are strings such as "text
 * x,y 'words' colour pen n". Test mode, the pause allowance and the script name come in through
 * SplashScriptRun.
 */
#include "core/splash_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_folder_fixture.h"
#include "recording_splash_surface.h"

namespace tb::test {
namespace {

constexpr std::int32_t kBlue = SplashRgb(0, 0, 255);

class SplashScriptTest : public ::testing::Test {
 protected:
  // pic.png is 400 x 240. bad.png reports 0 x 0, which gives the "Image format not supported"
  // failure.
  SplashScriptTest() { surface_.Pictures = {{"pic.png", {400, 240}}, {"bad.png", {0, 0}}}; }

  SplashScriptResult Run(std::initializer_list<std::string_view> lines, bool testMode = false,
                         double* allowance = nullptr) {
    // Runs the lines as t.dtb on the fixture's shared styles and surface. The allowance pointer is
    // passed on as given, null included.
    SplashScriptRun run;
    run.ScriptName = "t.dtb";
    run.TestMode = testMode;
    run.PauseAllowance = allowance;
    return RunSplashScript(run, CrLf(lines), styles_, surface_);
  }

  // The calls that draw this text.
  std::vector<std::string> Drawn(const std::string& text) const {
    std::vector<std::string> kept;
    for (const auto& call : surface_.Only("text ")) {
      // Matching the text inside its quotes keeps a search for one text from also taking longer
      // texts that contain it.
      if (call.find("'" + text + "'") != std::string::npos) kept.push_back(call);
    }
    return kept;
  }

  RecordingSurface surface_;
  SplashStyles styles_ = InitialSplashStyles();
};

// One failing script: its lines, the expected error text and detail, and the number of commands
// reached up to and including the failing one. The count is 0 when the file is not taken as a
// script at all.
struct FailureCase {
  std::vector<std::string> Lines;
  std::string ErrorText;
  std::string Detail;
  int Count;
};

TEST_F(SplashScriptTest, FailuresReportTheCommandsOwnTexts) {
  const std::string image = "<IMAGE> pic.png";
  const std::string display = "<DISPLAY>";
  // A display at x 300 with width 200 would end at 500, past the 400-pixel pic.png, hence the
  // clipping-region error. Rates of 0.5 and 0 give the same error text but different details. A
  // path that climbs out of the folder is reported like a missing picture. A file that starts with
  // an untagged line, or an empty file, is not recognised as a script.
  const std::vector<FailureCase> cases = {
      {{image, "<WRITE> too early"}, "Priority error", "Splash screen must first be displayed", 2},
      {{image, "<REMAIN> 1"}, "Priority error", "Splash screen must first be displayed", 2},
      {{image, display, "<PAUSE> 12"}, "Syntax error", "Invalid duration", 3},
      {{image, display, "<PAUSE> soon"}, "Syntax error", "Invalid duration", 3},
      {{image, display, "<ANIMATE> RATE=0.5"}, "Invalid frame-rate", "Animation speed too slow", 3},
      {{image, display, "<ANIMATE> TIME=1500"}, "Syntax error", "Animation speed too slow", 3},
      {{image, display, "<ANIMATE> TIME=fast"}, "Syntax error", "Invalid frame-time", 3},
      {{image, display, "<ANIMATE> RATE=0"}, "Invalid frame-rate", "", 3},
      {{image, display, "<SHADOW> DIST=-2"}, "Syntax error", "Invalid offset", 3},
      {{image, display, "<SHADOW> DIST=two"}, "Syntax error", "Invalid offset", 3},
      {{image, display, "<SHADOW> DIST=2 COLOR#12"}, "Syntax error", "Invalid color", 3},
      {{image, display, "<OUTLINE> CENTER COLOR#XYZXYZ"}, "Syntax error", "Invalid color", 3},
      {{image, display, "<TEXT> POS=10,20"}, "Syntax error", "Invalid text coordinates", 3},
      {{image, display, "<TEXT> POS 10"}, "Syntax error", "Invalid text coordinates", 3},
      {{image, display, "<TEXT> POS 10,99999"}, "Syntax error", "Invalid text coordinates", 3},
      {{image, display, "<TEXT> COLOR#GG0000"}, "Invalid color", "", 3},
      {{image, "<DISPLAY> 0,0,-5,10"}, "Syntax error", "Invalid dimensions", 2},
      {{image, "<DISPLAY> 0,0,5000,10"}, "Syntax error", "Invalid dimensions", 2},
      {{image, "<DISPLAY> 0,0,wide,10"}, "Syntax error", "Invalid dimensions", 2},
      {{image, "<DISPLAY> 300,0,200,100"}, "Syntax error", "Invalid clipping region", 2},
      {{image, display, "<CLIPREGION> 0,0,-20,10"}, "Syntax error", "Invalid clipping region", 3},
      {{image, display, "<FLASH> twice"}, "Syntax error", "Unknown command", 3},
      {{"<IMAGE> bad.png"}, "System error", "Image format not supported", 1},
      {{"<IMAGE> missing.png"}, "Cannot locate source image \"missing.png\"", "", 1},
      {{"<IMAGE> ../pic.png"}, "Cannot locate source image \"../pic.png\"", "", 1},
      {{"Hello", image}, "t.dtb cannot be recognized as a script DTB", "", 0},
      {{}, "t.dtb cannot be recognized as a script DTB", "", 0},
  };
  for (const FailureCase& c : cases) {
    std::string bytes;
    // Every line ends in CR LF, so the empty case gives an empty file.
    for (const auto& line : c.Lines) bytes += line + "\r\n";
    SCOPED_TRACE(bytes);
    // A fresh styles and surface for each case keep one case's changes out of the next.
    SplashStyles styles = InitialSplashStyles();
    RecordingSurface surface;
    surface.Pictures = surface_.Pictures;
    SplashScriptRun run;
    run.ScriptName = "t.dtb";
    const SplashScriptResult result = RunSplashScript(run, bytes, styles, surface);
    EXPECT_EQ(result.Outcome, SplashOutcome::Failed);
    EXPECT_EQ(result.ErrorText, c.ErrorText);
    EXPECT_EQ(result.Detail, c.Detail);
    EXPECT_EQ(result.CommandCount, c.Count);
    // Line is checked only when a command was reached. It is the failing command's line as
    // written.
    if (c.Count > 0) {
      EXPECT_EQ(result.Line, c.Lines[static_cast<std::size_t>(c.Count - 1)]);
    }
  }
}

TEST_F(SplashScriptTest, CommentsAndLowerCaseTagsAndAFinishedScript) {
  // Tags match in any letter case. A line that does not start with a tag, including one with a
  // leading blank, is a comment, so only three commands run.
  const auto result =
      Run({"<image> pic.png", "A line without a tag is a comment <WRITE> x",
           " <WRITE> a leading blank makes a comment too", "<Display>", "<write> hello"});
  EXPECT_EQ(result.Outcome, SplashOutcome::Finished);
  EXPECT_EQ(result.CommandCount, 3);
  // The text of <write> keeps the blank that follows the tag.
  EXPECT_EQ(Drawn(" hello").size(), 1u);
  // A finished script ends by showing the surface.
  EXPECT_EQ(surface_.Calls.back(), "show");
}

TEST_F(SplashScriptTest, TheFirstDisplaySizesTheSurfaceAndEveryDisplayDrawsTheTitles) {
  // The first DISPLAY with a region sizes the surface to that region. CLIPREGION's six numbers
  // copy a 50 x 40 block from 10,20 to 7,9 without resizing.
  Run({"<IMAGE> pic.png", "<DISPLAY> 0,0,200,100", "<CLIPREGION> 10,20,50,40,7,9"});
  EXPECT_EQ(surface_.Only("size"), std::vector<std::string>{"size 200x100"});
  EXPECT_EQ(surface_.Only("copy"),
            (std::vector<std::string>{"copy 0,0 200x100 -> 0,0", "copy 10,20 50x40 -> 7,9"}));
  // Both title lines after each copy: centred at the top, and left at 36 below it.
  const auto titles = Drawn("Kervane Tinkerbay");
  ASSERT_EQ(titles.size(), 12u);  // shadow, four outline copies, the text; twice
  EXPECT_EQ(titles[0], "text 44,9 'Kervane Tinkerbay' " + FormatInt(SplashRgb(0, 0, 128)) +
                           " pen 13");  // (200 - 17 x 7) / 2 + 4, 5 + 4
  // titles[5] is the title itself, drawn after its shadow and four outline copies, at 40,5 without
  // the shadow's shift of 4 down and right.
  EXPECT_EQ(titles[5],
            "text 40,5 'Kervane Tinkerbay' " + FormatInt(SplashRgb(0, 255, 255)) + " pen 13");
  const auto subtitles = Drawn("Version 2.0 RE by the Halvorn Project");
  ASSERT_EQ(subtitles.size(), 4u);  // shadow and text, twice; no outline
  EXPECT_EQ(subtitles[1], "text 5,36 'Version 2.0 RE by the Halvorn Project' 255 pen 13");
  // The redraw after CLIPREGION places the subtitle exactly as the first one did.
  EXPECT_EQ(subtitles[3], subtitles[1]);

  // A DISPLAY without numbers takes the whole 400 x 240 picture, even for a run with a default
  // SplashScriptRun.
  RecordingSurface whole;
  whole.Pictures = surface_.Pictures;
  SplashStyles styles = InitialSplashStyles();
  SplashScriptRun run;
  RunSplashScript(run, CrLf({"<IMAGE> pic.png", "<DISPLAY>"}), styles, whole);
  EXPECT_EQ(whole.Only("size"), std::vector<std::string>{"size 400x240"});
  EXPECT_EQ(whole.Only("copy"), std::vector<std::string>{"copy 0,0 400x240 -> 0,0"});
}

TEST_F(SplashScriptTest, WritesStandOnConsecutiveLinesAndAnAlignmentHoldsForOneText) {
  // Each WRITE moves 13 pixels down: one at 20, two at 33. The BOTTOM text is placed on its own,
  // and back resumes at 46, one line below two, so the aligned text does not move the running
  // line.
  Run({"<IMAGE> pic.png", "<DISPLAY> 0,0,200,100", "<TEXT> POS 10,20", "<WRITE>one", "<WRITE>two",
       "<TEXT> BOTTOM", "<WRITE>low", "<WRITE>back", "<TEXT> RIGHT TOP", "<WRITE>corner",
       "<TEXT> CENTER MIDDLE", "<WRITE>mid"});
  EXPECT_EQ(Drawn("one"), std::vector<std::string>{"text 10,20 'one' 0 pen 13"});
  EXPECT_EQ(Drawn("two"), std::vector<std::string>{"text 10,33 'two' 0 pen 13"});
  EXPECT_EQ(Drawn("low"), std::vector<std::string>{"text 10,82 'low' 0 pen 13"});
  EXPECT_EQ(Drawn("back"), std::vector<std::string>{"text 10,46 'back' 0 pen 13"});
  EXPECT_EQ(Drawn("corner"), std::vector<std::string>{"text 159,5 'corner' 0 pen 13"});
  EXPECT_EQ(Drawn("mid"), std::vector<std::string>{"text 91,43 'mid' 0 pen 13"});
}

TEST_F(SplashScriptTest, ColoursShadowsOutlinesPensAndFonts) {
  Run({"<IMAGE> pic.png", "<DISPLAY>", "<TEXT> POS 50,50 COLOR#FF0000",
       "<SHADOW> DIST=2 RIGHT LOWER COLOR#FF0000", "<WRITE>red"});
  // The shadow is drawn first, 2 pixels right of and below the text.
  EXPECT_EQ(Drawn("red"), (std::vector<std::string>{"text 52,52 'red' 16711680 pen 13",
                                                    "text 50,50 'red' 255 pen 13"}));

  // Derived colours are rounded half to even: 7,5,3 gives a shadow of 2,2,1 and an outline
  // of 4,2,2.
  Run({"<IMAGE> pic.png", "<DISPLAY>", "<TEXT> POS 50,50 COLOR#070503", "<SHADOW> LEFT DIST=3",
       "<OUTLINE> CENTER MIDDLE", "<WRITE>soft"});
  // LEFT with DIST=3 puts the shadow 3 pixels to the left. CENTER MIDDLE adds four outline copies
  // one pixel left, right, above and below, all drawn before the text. The outline values fit
  // halving each channel: 3.5, 2.5 and 1.5 round to 4, 2 and 2.
  const std::string outline = FormatInt(SplashRgb(4, 2, 2));
  EXPECT_EQ(
      Drawn("soft"),
      (std::vector<std::string>{
          "text 47,50 'soft' " + FormatInt(SplashRgb(2, 2, 1)) + " pen 13",
          "text 49,50 'soft' " + outline + " pen 13", "text 51,50 'soft' " + outline + " pen 13",
          "text 50,49 'soft' " + outline + " pen 13", "text 50,51 'soft' " + outline + " pen 13",
          "text 50,50 'soft' " + FormatInt(SplashRgb(7, 5, 3)) + " pen 13"}));

  // A shadow line without "DIST=" switches the shadow off; so does an outline without sides.
  Run({"<IMAGE> pic.png", "<DISPLAY>", "<SHADOW>", "<OUTLINE>",
       "<TEXT> POS 0,0 PEN=INVERT COLOR#000000", "<WRITE>inv", "<TEXT> pen=OR", "<WRITE>or",
       "<TEXT> PEN=or", "<WRITE>black", "<TEXT> PEN=NULL BOLD ITALIC", "<WRITE>none",
       "<TEXT> -BOLD PEN=DRAW", "<WRITE>plain"});
  // The key PEN is read in any case, but its word only in capitals: pen=OR gives 15, while PEN=or
  // falls back to 0. With shadow and outline off, each text is drawn once, and the lines step by
  // 13 from 0.
  EXPECT_EQ(Drawn("inv"), std::vector<std::string>{"text 0,0 'inv' 0 pen 6"});
  EXPECT_EQ(Drawn("or"), std::vector<std::string>{"text 0,13 'or' 0 pen 15"});
  EXPECT_EQ(Drawn("black"), std::vector<std::string>{"text 0,26 'black' 0 pen 0"});
  EXPECT_EQ(Drawn("none"), std::vector<std::string>{"text 0,39 'none' 0 pen 11"});
  EXPECT_EQ(surface_.Fonts.back(), (SplashFont{false, true, 8}));
  // styles_ outlives the run, so the final PEN=DRAW is still in force afterwards.
  EXPECT_EQ(styles_.Current.Pen, kPenDraw);
}

TEST_F(SplashScriptTest, AnimationPausesAroundEveryLaterDisplay) {
  // AFTER TIME=250 waits 0.25 seconds after each display is shown, and the end of the script shows
  // the surface once more.
  Run({"<IMAGE> pic.png", "<ANIMATE> AFTER TIME=250", "<DISPLAY> 0,0,100,50",
       "<DISPLAY> 100,0,100,50"});
  std::vector<std::string> order;
  for (const auto& call : surface_.Calls) {
    if (call.rfind("copy", 0) == 0 || call.rfind("wait", 0) == 0 || call == "show") {
      order.push_back(call);
    }
  }
  EXPECT_EQ(order,
            (std::vector<std::string>{"copy 0,0 100x50 -> 0,0", "show", "wait 0.25",
                                      "copy 100,0 100x50 -> 0,0", "show", "wait 0.25", "show"}));

  surface_.Calls.clear();
  // styles_ would carry the animation over from the run before, so it is reset.
  styles_ = InitialSplashStyles();
  // RATE=4 is four frames a second, which gives the same 0.25-second wait, here placed before each
  // display.
  Run({"<IMAGE> pic.png", "<ANIMATE> BEFORE RATE=4", "<DISPLAY> 0,0,100,50", "<DISPLAY> 0,0,100,50",
       "<ANIMATE>", "<DISPLAY> 0,0,100,50"});
  order.clear();
  for (const auto& call : surface_.Calls) {
    if (call.rfind("copy", 0) == 0 || call.rfind("wait", 0) == 0 || call == "show") {
      order.push_back(call);
    }
  }
  // The first display is not shown before its pause; "<ANIMATE>" alone switches it off.
  EXPECT_EQ(order,
            (std::vector<std::string>{"wait 0.25", "copy 0,0 100x50 -> 0,0", "show", "wait 0.25",
                                      "copy 0,0 100x50 -> 0,0", "copy 0,0 100x50 -> 0,0", "show"}));
  EXPECT_EQ(styles_.Current.AnimateMode, 0);

  Run({"<IMAGE> pic.png", "<ANIMATE> AFTER TIME=-5"});
  EXPECT_EQ(styles_.Current.AnimateMode, 0);  // a negative pause switches animation off
}

TEST_F(SplashScriptTest, PausesShowTheWindowAndStayWithinTheStartsAllowance) {
  // With 10 seconds of allowance, the first three pauses wait 3 each, the fourth gets the 1 second
  // left and the fifth nothing. "3 seconds" is read as 3.
  double allowance = 10;
  const auto result = Run({"<IMAGE> pic.png", "<DISPLAY>", "<PAUSE> 3", "<PAUSE> 3 seconds",
                           "<PAUSE> 3", "<PAUSE>3", "<PAUSE> 3", "<REMAIN> -1", "<PAUSE>"},
                          false, &allowance);
  EXPECT_EQ(result.Outcome, SplashOutcome::Finished);
  EXPECT_EQ(surface_.Only("wait"),
            (std::vector<std::string>{"wait 3", "wait 3", "wait 3", "wait 1"}));
  // PausesCut records that a pause was shortened or dropped, and the allowance is left at 0 for
  // the caller.
  EXPECT_TRUE(result.PausesCut);
  EXPECT_EQ(allowance, 0);

  surface_.Calls.clear();
  Run({"<IMAGE> pic.png", "<DISPLAY>", "<PAUSE> 10", "<PAUSE> 10"}, true);  // no limit
  EXPECT_EQ(surface_.Only("wait"), (std::vector<std::string>{"wait 10", "wait 10"}));
}

TEST_F(SplashScriptTest, AMissingPictureAfterTheFirstDisplayEndsTheScriptAsDrawn) {
  // A picture that cannot be found after the splash has been displayed ends the run with
  // PictureMissing. The last call shows what had been drawn.
  const auto result = Run({"<IMAGE> pic.png", "<DISPLAY>", "<IMAGE> gone.png", "<WRITE> never"});
  EXPECT_EQ(result.Outcome, SplashOutcome::PictureMissing);
  EXPECT_TRUE(Drawn(" never").empty());
  EXPECT_EQ(surface_.Calls.back(), "show");

  const auto tested = Run({"<IMAGE> pic.png", "<DISPLAY>", "<IMAGE> gone.png"}, true);
  // In test mode the same script is a failure, and its text adds a note that the script still
  // works as a splash.
  EXPECT_EQ(tested.Outcome, SplashOutcome::Failed);
  EXPECT_EQ(tested.ErrorText,
            "Cannot locate source image \"gone.png\"\r\n\r\nNOTE:  This script is still valid as "
            "a KVTB splash screen.");
  // The report joins the script name, the failing line with its number, and ErrorText and Detail
  // with ": ". An empty Detail leaves the trailing ": ".
  EXPECT_EQ(SplashErrorReport("t.dtb", tested),
            "KVTB encountered a script error - script file: \"t.dtb\"\r\nLine 3: <IMAGE> "
            "gone.png\r\nCannot locate source image \"gone.png\"\r\n\r\nNOTE:  This script is "
            "still valid as a KVTB splash screen.: ");
}

TEST_F(SplashScriptTest, TestModeStepsThroughTheScriptAClickAtATime) {
  // The comment line "note" gets no number, because lines are numbered by command.
  Run({"<IMAGE> pic.png", "note", "<DISPLAY> 0,0,100,50"}, true);
  // In test mode the surface is sized with a strip for the status lines.
  EXPECT_EQ(surface_.Only("size"), std::vector<std::string>{"size 100x50 strip"});
  EXPECT_EQ(Drawn("Now Testing Script: \"t.dtb\"").size(), 2u);  // shadow and text
  // For each command the strip shows its number and then the line in blue, and is cleared
  // afterwards. Success closes the run in green.
  EXPECT_EQ(surface_.Only("strip"),
            (std::vector<std::string>{
                "strip 'Line #1:' " + FormatInt(kBlue), "strip clear", "strip 'Line #1:  ' 0",
                "strip '<IMAGE> pic.png' " + FormatInt(kBlue), "strip clear",
                "strip 'Line #2:  ' 0", "strip '<DISPLAY> 0,0,100,50' " + FormatInt(kBlue),
                "strip clear", "strip 'Script successful.  ' " + FormatInt(SplashRgb(0, 128, 0)),
                "strip 'Click any button to exit...' 0"}));
  // Each step and the closing line wait for a click of their own.
  EXPECT_EQ(surface_.Only("click"), std::vector<std::string>(3, "click"));
}

TEST(SplashScriptNames, DefaultPicturesAndPens) {
  // The default script gets a .bmp named after the script, with its case kept. Any other script
  // gets a .jpg named by the part before its first dot.
  EXPECT_EQ(DefaultSplashPicture("!default.dtb"), "!default.bmp");
  EXPECT_EQ(DefaultSplashPicture("!DEFAULT.DTB"), "!DEFAULT.bmp");
  EXPECT_EQ(DefaultSplashPicture("intro.dtb"), "intro.jpg");
  EXPECT_EQ(DefaultSplashPicture("intro.v2.dtb"), "intro.jpg");

  // Pen words are recognised only in capitals. Lower case, empty and unknown words all give 0.
  const std::vector<std::pair<std::string, int>> pens = {
      {"BLACK", 0}, {"INVERT", 6}, {"AND", 9},  {"NULL", 11}, {"DRAW", 13},
      {"OR", 15},   {"WHITE", 16}, {"draw", 0}, {"", 0},      {"XOR", 0}};
  for (const auto& [word, pen] : pens) EXPECT_EQ(PenOfWord(word), pen) << word;
}

}  // namespace
}  // namespace tb::test
