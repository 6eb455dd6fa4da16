#pragma once

// One splash script run line by line against a drawing surface.
//
// A script is a text file whose first line begins with "<IMAGE>". A line that begins with a
// tag ("<WRITE>", "<DISPLAY>" ...) is a command; every other line is a comment. Options are
// upper-case words found anywhere in a command line; "KEY=" values run to the next blank.

#include <string>
#include <string_view>

#include "core/splash_style.h"
#include "core/splash_surface.h"

namespace tb {

// The longest single pause a script may ask for (seconds).
inline constexpr double kSplashLongestPause = 10;
// The largest drawing surface a display may ask for (pixels each way).
inline constexpr int kSplashLargestSurface = 2048;

enum class SplashOutcome {
  Finished,       // the script ran to its end; the window is on screen
  Failed,         // a command failed (see the texts)
  PictureMissing  // normal mode: a picture was missing after the first display; the window
                  // stays on screen as drawn
};

struct SplashScriptResult {
  SplashOutcome Outcome = SplashOutcome::Finished;
  int CommandCount = 0;  // commands run, the failing one included
  std::string Line;      // the failing line
  std::string ErrorText;
  std::string Detail;
  bool PausesCut = false;  // the pause allowance ran out; later pauses were not waited
};

struct SplashScriptRun {
  std::string ScriptName;  // file name without folder
  bool TestMode = false;   // step by step, a click after each command
  // Seconds of pausing the start may still spend; nullptr: no limit (test mode). Shared by
  // the scripts tried in one start.
  double* PauseAllowance = nullptr;
};

// Runs a script's bytes. The styles carry over between scripts of one start.
SplashScriptResult RunSplashScript(const SplashScriptRun& run, std::string_view bytes,
                                   SplashStyles& styles, SplashSurface& surface);

// Draws a text with a style as every "<WRITE>" and title line is drawn: alignment, shadow,
// outline, the text; then the vertical alignment is used up or Y moves one text height down.
void DrawStyledText(SplashSurface& surface, SplashStyle& style, std::string_view text);

// The text of the test mode's error box for a failed script.
std::string SplashErrorReport(std::string_view scriptName, const SplashScriptResult& result);

// The picture "<IMAGE>" loads when nothing follows the tag: the script's name up to and
// including its first dot, then "bmp" for "!default.dtb" and "jpg" for any other script.
std::string DefaultSplashPicture(std::string_view scriptName);

}  // namespace tb
