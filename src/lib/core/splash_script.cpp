/*
 * Interprets a splash script: lines whose commands are a tag in angle brackets followed by
 * arguments, run in order against a SplashSurface. RunSplashScript builds a ScriptRunner for one
 * script. Its Run checks that the first line is an image command, then sends each tagged line to a
 * handler that changes the current SplashStyle, copies part of the loaded picture, draws text or
 * waits. The styles belong to the caller and outlive the runner, while the first-display flag and
 * the SplashScriptResult belong to one run. DrawStyledText places text by a style's alignment,
 * adds its shadow and outline, and moves the style on for the next text.
 */
#include "core/splash_script.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "core/numbers.h"
#include "core/text.h"

namespace tb {

namespace {

constexpr std::int32_t kBlack = 0;
constexpr std::int32_t kBlue = SplashRgb(0, 0, 255);
constexpr std::int32_t kSuccessGreen = SplashRgb(0, 128, 0);

enum class Command { Image, Display, Text, Shadow, Outline, Write, Pause, Animate, Unknown };

// Matches the whole bracketed tag with letter case ignored; alias pairs such as <WRITE> and <DATA>
// run the same handler.
Command CommandOfTag(std::string_view tag) {
  static constexpr std::array<std::pair<std::string_view, Command>, 12> kTags = {{
      {"<IMAGE>", Command::Image},
      {"<DISPLAY>", Command::Display},
      {"<CLIPREGION>", Command::Display},
      {"<TEXT>", Command::Text},
      {"<STYLE>", Command::Text},
      {"<SHADOW>", Command::Shadow},
      {"<OUTLINE>", Command::Outline},
      {"<WRITE>", Command::Write},
      {"<DATA>", Command::Write},
      {"<PAUSE>", Command::Pause},
      {"<REMAIN>", Command::Pause},
      {"<ANIMATE>", Command::Animate},
  }};
  for (const auto& [word, command] : kTags) {
    if (EqualsNoCase(word, tag)) return command;
  }
  return Command::Unknown;
}

// A case-sensitive substring test, so option words match anywhere in the line, even inside other
// words: "-BOLD" also contains "BOLD".
bool Has(std::string_view line, std::string_view word) {
  return line.find(word) != std::string_view::npos;
}

// The value after a key up to the next blank or the end of the line.
std::string ValueAfter(std::string_view line, std::size_t keyEnd) {
  // With no blank after keyEnd the rest of the line is taken; a keyEnd at the end of the line
  // gives an empty string.
  const auto blank = line.find(' ', keyEnd);
  return std::string(line.substr(
      keyEnd, blank == std::string_view::npos ? std::string_view::npos : blank - keyEnd));
}

std::optional<std::string> KeyValue(std::string_view line, std::string_view key) {
  // Only the first occurrence of the key counts, and the match is case-sensitive.
  const auto at = line.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  return ValueAfter(line, at + key.size());
}

// A whole number of the 16-bit range (a decimal value is rounded as the game's tools do).
std::optional<std::int16_t> ParseCoordinate(std::string_view text) {
  const auto value = ParseNumber(text);
  if (!value) return std::nullopt;
  // For example, "2.5" rounds to 2 and "3.5" to 4; a value past the 16-bit range is rejected, not
  // clamped.
  const long long rounded = RoundHalfEven(*value);
  if (rounded < -32768 || rounded > 32767) return std::nullopt;
  return static_cast<std::int16_t>(rounded);
}

std::optional<int> HexByte(std::string_view text) {
  // Accepts any number of digits; ColourDigits always passes exactly two, so the result there is 0
  // to 255.
  int value = 0;
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else {
      return std::nullopt;
    }
    value = value * 16 + digit;
  }
  return value;
}

// The six hexadecimal digits after "COLOR#", as three two-digit numbers.
std::optional<std::array<int, 3>> ColourDigits(std::string_view line) {
  const auto at = line.find("COLOR#");
  // Twelve characters are needed: the six of "COLOR#" and six digits. "COLOR#FF8000" gives {255,
  // 128, 0}, and only the first "COLOR#" on the line is read.
  if (at == std::string_view::npos || at + 12 > line.size()) return std::nullopt;
  std::array<int, 3> parts{};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto part = HexByte(line.substr(at + 6 + 2 * i, 2));
    if (!part) return std::nullopt;
    parts[i] = *part;
  }
  return parts;
}

// Each of red, green and blue divided, rounded half to even.
std::int32_t Divided(std::int32_t colour, int divisor) {
  // For example, red 255 divided by 2 is 127.5, which rounds to 128; divided by 3 it is 85.
  auto part = [divisor](int value) {
    return static_cast<int>(RoundHalfEven(static_cast<double>(value) / divisor));
  };
  return SplashRgb(part(RedOf(colour)), part(GreenOf(colour)), part(BlueOf(colour)));
}

// Saturates rather than wraps, so a picture or text height beyond 32767 becomes 32767.
std::int16_t Clamp16(long long value) {
  return static_cast<std::int16_t>(std::clamp<long long>(value, -32768, 32767));
}

// Serves a single Run: the command count and the first-display flag are not reset when it starts.
class ScriptRunner {
 public:
  ScriptRunner(const SplashScriptRun& run, SplashStyles& styles, SplashSurface& surface)
      : run_(run), styles_(styles), surface_(surface) {}

  SplashScriptResult Run(std::string_view bytes) {
    const std::vector<std::string> lines = SplitLines(bytes);
    // Introduce runs before the header check, so in test mode the window appears even for a script
    // that is then rejected.
    if (run_.TestMode) Introduce();
    // Only the first line is checked here; the loop below still runs it as the script's first
    // command.
    if (lines.empty() || !StartsWithNoCase(lines.front(), "<IMAGE>")) {
      result_.ErrorText = run_.ScriptName + " cannot be recognized as a script DTB";
      result_.Line = lines.empty() ? std::string() : lines.front();
      result_.Outcome = SplashOutcome::Failed;
      return result_;
    }
    for (const std::string& line : lines) {
      // Lines without a leading "<" or without a ">" are skipped and not counted, so CommandCount,
      // reported as "Line", numbers commands rather than lines of the file.
      if (line.empty() || line.front() != '<') continue;
      const auto close = line.find('>');
      if (close == std::string::npos) continue;
      ++result_.CommandCount;
      result_.Line = line;
      // Every command starts from these defaults, so a handler sets only the texts it needs, and a
      // bare failure reports "Syntax error".
      result_.ErrorText = "Syntax error";
      result_.Detail.clear();
      // A false return ends the script, with Outcome set to Failed or, from LoadImage, to
      // PictureMissing.
      if (!RunCommand(CommandOfTag(std::string_view(line).substr(0, close + 1)), line, close)) {
        return result_;
      }
      // Test mode shows the command just run and waits for a click before the next one.
      if (run_.TestMode) {
        surface_.ClearClicked();
        surface_.ClearStrip();
        surface_.PrintStrip("Line #" + FormatInt(result_.CommandCount) + ":  ", kBlack);
        surface_.PrintStrip(line, kBlue);
        surface_.WaitForClick();
      }
    }
    // Reached only when every command ran; the window is shown even for a script without pauses.
    surface_.ShowWindow();
    if (run_.TestMode) {
      surface_.ClearStrip();
      surface_.PrintStrip("Script successful.  ", kSuccessGreen);
      surface_.PrintStrip("Click any button to exit...", kBlack);
      surface_.ClearClicked();  // the click that ended the last step does not end this wait
      surface_.WaitForClick();
    }
    // The texts are cleared so that a finished result carries no error message.
    result_.Outcome = SplashOutcome::Finished;
    result_.ErrorText.clear();
    result_.Detail.clear();
    result_.Line.clear();
    return result_;
  }

 private:
  // Test mode: the window with the script's name before the first command runs.
  void Introduce() {
    surface_.PlaceWindow();
    DrawStyledText(surface_, styles_.Title, "Kervane Tinkerbay");
    DrawStyledText(surface_, styles_.Subtitle, "");
    DrawStyledText(surface_, styles_.Subtitle, "Now Testing Script: \"" + run_.ScriptName + "\"");
    DrawStyledText(surface_, styles_.Subtitle, "Click on the screen to proceed step-by-step");
    surface_.ShowWindow();
    surface_.PrintStrip("Line #1:", kBlue);
    surface_.ClearClicked();
  }

  // Only marks the run as failed; the texts explaining the failure are set by the caller
  // beforehand.
  bool Fail() {
    result_.Outcome = SplashOutcome::Failed;
    return false;
  }

  bool RunCommand(Command command, const std::string& line, std::size_t close) {
    switch (command) {
      case Command::Image:
        return LoadImage(line);
      case Command::Display:
        return Display(line, close);
      case Command::Text:
        return SetText(line);
      case Command::Shadow:
        return SetShadow(line);
      case Command::Outline:
        return SetOutline(line);
      case Command::Write:
        // The text after ">" is drawn with the current style, which DrawStyledText then updates
        // for the next text.
        if (!Displayed()) return Fail();
        DrawStyledText(surface_, styles_.Current, std::string_view(line).substr(close + 1));
        return true;
      case Command::Pause:
        return Pause(line, close);
      case Command::Animate:
        return SetAnimation(line);
      case Command::Unknown:
        result_.Detail = "Unknown command";
        return Fail();
    }
    // Covers a value outside the enumeration.
    return Fail();
  }

  // Texts and pauses need a display first.
  bool Displayed() {
    // firstDisplayPending_ is cleared only by a display whose copy succeeded.
    if (!firstDisplayPending_) return true;
    result_.ErrorText = "Priority error";
    result_.Detail = "Splash screen must first be displayed";
    return false;
  }

  bool LoadImage(const std::string& line) {
    // Seven characters skip the "<IMAGE>" tag itself; with no name given, the picture is named
    // after the script by DefaultSplashPicture.
    std::string file = Trim(std::string_view(line).substr(7));
    if (file.empty()) file = DefaultSplashPicture(run_.ScriptName);
    // The error text is prepared before loading so that every failing path below reports it; the
    // note is added only when something is already on display.
    result_.ErrorText = "Cannot locate source image \"" + file + "\"";
    if (!firstDisplayPending_) {
      result_.ErrorText += std::string(kCrLf) + std::string(kCrLf) +
                           "NOTE:  This script is still valid as a KVTB splash screen.";
    }
    // Pictures come from the splash folder only.
    const bool plainName = file.find_first_of("/\\") == std::string::npos && file != "." &&
                           file != ".." && file.find(':') == std::string::npos;
    // A name with a path part is treated as missing without calling the surface.
    const SplashPicture loaded = plainName ? surface_.LoadPicture(file) : SplashPicture::Missing;
    if (loaded == SplashPicture::Loaded) return true;
    if (loaded == SplashPicture::NotAPicture) {
      result_.ErrorText = "System error";
      result_.Detail = "Image format not supported";
      return Fail();
    }
    // Outside test mode, a missing picture after the first display ends the script with what was
    // drawn so far on screen, and PlaySplash counts this as played. Before any display, or in test
    // mode, it is a failure.
    if (!firstDisplayPending_ && !run_.TestMode) {
      surface_.ShowWindow();
      result_.Outcome = SplashOutcome::PictureMissing;
      return false;
    }
    return Fail();
  }

  bool Display(const std::string& line, std::size_t close) {
    result_.Detail = "Invalid dimensions";
    // The arguments are source x, source y, width, height, destination x and destination y,
    // separated by commas; an empty or absent one stays 0.
    const std::vector<std::string> values = Split(std::string_view(line).substr(close + 1), ',');
    auto value = [&](std::size_t i) { return i < values.size() ? Trim(values[i]) : std::string(); };
    std::array<std::int16_t, 6> numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      if (value(i).empty()) continue;
      const auto number = ParseCoordinate(value(i));
      if (!number) return Fail();
      numbers[i] = *number;
    }
    auto [sourceX, sourceY, width, height, destX, destY] = numbers;
    // An empty height takes both width and height from the picture, and an empty destination y
    // puts the copy at (0, 0), whatever width or x was given. For example, "<DISPLAY>0,0" on a 400
    // by 300 picture copies all of it to the corner, while "<DISPLAY>10,0" fails the clipping test
    // because 10 + 400 exceeds 400.
    if (value(3).empty()) {
      width = Clamp16(surface_.PictureWidth());
      height = Clamp16(surface_.PictureHeight());
    }
    if (value(5).empty()) {
      destX = 0;
      destY = 0;
    }
    const bool first = firstDisplayPending_;
    // Only the first display sizes the surface to the copied width and height and places the
    // window; later displays draw into that surface.
    if (first) {
      if (width <= 0 || height <= 0 || width > kSplashLargestSurface ||
          height > kSplashLargestSurface || !surface_.SizeSurface(width, height, run_.TestMode)) {
        return Fail();
      }
      surface_.PlaceWindow();
    }
    SplashStyle& style = styles_.Current;
    // AnimateMode 1 waits before the copy, and mode 2 shows the result and waits after it; a
    // rejected wait leaves Detail set to "Invalid duration".
    if (style.AnimateMode == 1) {
      if (!first) surface_.ShowWindow();
      if (!Wait(style.FramePause)) return Fail();
    }
    result_.Detail = "Invalid clipping region";
    // The source rectangle must lie wholly inside the picture; the destination is not checked.
    if (sourceX < 0 || sourceY < 0 || width <= 0 || height <= 0 ||
        sourceX + width > surface_.PictureWidth() || sourceY + height > surface_.PictureHeight()) {
      return Fail();
    }
    surface_.CopyRegion(sourceX, sourceY, width, height, destX, destY);
    // Every successful display redraws the title, centred at the top, and the subtitle at Y 36
    // over the copied picture.
    styles_.Title.HAlign = 2;
    styles_.Title.VAlign = 1;
    DrawStyledText(surface_, styles_.Title, "Kervane Tinkerbay");
    styles_.Subtitle.Y = 36;
    DrawStyledText(surface_, styles_.Subtitle, "Version 2.0 RE by the Halvorn Project");
    firstDisplayPending_ = false;
    if (style.AnimateMode == 2) {
      surface_.ShowWindow();
      if (!Wait(style.FramePause)) return Fail();
    }
    return true;
  }

  bool SetText(const std::string& line) {
    SplashStyle& style = styles_.Current;
    // Only PEN= is found regardless of case; the other words must be upper case.
    const auto penAt = FindNoCase(line, "PEN=");
    if (penAt != std::string::npos) style.Pen = PenOfWord(ValueAfter(line, penAt + 4));
    // The words are tested in this order, so "-BOLD" first sets and then clears bold. Among the
    // alignment words the last matching test wins, so a line with both LEFT and CENTER centres.
    if (Has(line, "BOLD")) style.Bold = true;
    if (Has(line, "-BOLD")) style.Bold = false;
    if (Has(line, "ITALIC")) style.Italic = true;
    if (Has(line, "-ITALIC")) style.Italic = false;
    if (Has(line, "RIGHT")) style.HAlign = 3;
    if (Has(line, "LEFT")) style.HAlign = 1;
    if (Has(line, "CENTER")) style.HAlign = 2;
    if (Has(line, "TOP")) style.VAlign = 1;
    if (Has(line, "BOTTOM")) style.VAlign = 3;
    if (Has(line, "MIDDLE")) style.VAlign = 2;
    // For example, in "POS10, 20" x is the text between "POS" and the first comma, and y is the
    // value after the comma with blanks skipped.
    if (const auto at = line.find("POS"); at != std::string::npos) {
      result_.Detail = "Invalid text coordinates";
      const auto comma = line.find(',', at + 3);
      if (comma == std::string::npos) return Fail();
      const auto yStart = line.find_first_not_of(' ', comma + 1);
      const auto x = ParseCoordinate(std::string_view(line).substr(at + 3, comma - at - 3));
      const auto y =
          yStart == std::string::npos ? std::nullopt : ParseCoordinate(ValueAfter(line, yStart));
      if (!x || !y) return Fail();
      style.X = *x;
      style.Y = *y;
    }
    if (Has(line, "COLOR#")) {
      // This sets ErrorText rather than Detail, unlike the colour check of shadow and outline
      // lines.
      result_.ErrorText = "Invalid color";
      const auto digits = ColourDigits(line);
      if (!digits) return Fail();
      style.Colour = SplashRgb((*digits)[0], (*digits)[1], (*digits)[2]);
    }
    return true;
  }

  // "COLOR#" in a shadow or outline line: one hexadecimal number, blue, green, red.
  bool OverrideColour(const std::string& line, std::int32_t& colour) {
    if (!Has(line, "COLOR#")) return true;
    result_.Detail = "Invalid color";
    const auto digits = ColourDigits(line);
    if (!digits) return Fail();
    // The digits are read in reverse: "COLOR#FF0000" gives blue here, but red in a text line.
    colour = SplashRgb((*digits)[2], (*digits)[1], (*digits)[0]);
    return true;
  }

  bool SetShadow(const std::string& line) {
    SplashStyle& style = styles_.Current;
    const auto distance = KeyValue(line, "DIST=");
    // A shadow line without DIST= switches the shadow off and ignores its other words.
    if (!distance) {
      style.ShadowDistance = 0;
      return true;
    }
    result_.Detail = "Invalid offset";
    const auto pixels = ParseCoordinate(*distance);
    if (!pixels || *pixels < 0) return Fail();
    style.ShadowDistance = *pixels;
    if (const auto pen = FindNoCase(line, "PEN="); pen != std::string::npos) {
      style.ShadowPen = PenOfWord(ValueAfter(line, pen + 4));
    }
    // The default shadow colour is the current text colour divided by 3, taken at this point; a
    // later text colour does not change it.
    style.ShadowColour = Divided(style.Colour, 3);
    if (!OverrideColour(line, style.ShadowColour)) return false;
    // A direction of 2 means no offset on that axis. DrawStyledText moves the shadow by the
    // distance times (direction minus 2), so DIST=4 RIGHT LOWER draws it at (x + 4, y + 4).
    style.ShadowH = 2;
    if (Has(line, "RIGHT")) style.ShadowH = 3;
    if (Has(line, "LEFT")) style.ShadowH = 1;
    style.ShadowV = 2;
    if (Has(line, "UPPER")) style.ShadowV = 1;
    if (Has(line, "LOWER")) style.ShadowV = 3;
    return true;
  }

  bool SetOutline(const std::string& line) {
    SplashStyle& style = styles_.Current;
    // A value of 0 means no outline on that axis, 1 or 3 one pixel before or after the text, and 2
    // both sides.
    style.OutlineH = 0;
    if (Has(line, "RIGHT")) style.OutlineH = 3;
    if (Has(line, "LEFT")) style.OutlineH = 1;
    if (Has(line, "CENTER")) style.OutlineH = 2;
    style.OutlineV = 0;
    if (Has(line, "UPPER")) style.OutlineV = 1;
    if (Has(line, "LOWER")) style.OutlineV = 3;
    if (Has(line, "MIDDLE")) style.OutlineV = 2;
    // The default is half the current text colour unless COLOR# overrides it.
    style.OutlineColour = Divided(style.Colour, 2);
    return OverrideColour(line, style.OutlineColour);
  }

  bool Pause(const std::string& line, std::size_t close) {
    if (!Displayed()) return Fail();
    result_.Detail = "Invalid duration";
    // With no number after the tag, nothing is waited but the window is still shown.
    const auto start = line.find_first_not_of(' ', close + 1);
    double seconds = 0;
    if (start != std::string::npos) {
      const auto value = ParseNumber(ValueAfter(line, start));
      if (!value) return Fail();
      seconds = *value;
    }
    surface_.ShowWindow();
    // Fail runs only when Wait rejects the duration.
    return Wait(seconds) || Fail();
  }

  bool SetAnimation(const std::string& line) {
    SplashStyle& style = styles_.Current;
    // AFTER wins over BEFORE, and a line with neither turns animation off.
    style.AnimateMode = Has(line, "BEFORE") ? 1 : 0;
    if (Has(line, "AFTER")) style.AnimateMode = 2;
    // The default is the last frame time set by any script of this start, since it lives in the
    // shared styles.
    double pause = styles_.LastFramePause;
    if (const auto time = KeyValue(line, "TIME=")) {
      result_.Detail = "Invalid frame-time";
      const auto ms = ParseNumber(*time);
      if (!ms) return Fail();
      // TIME= is in milliseconds and RATE= in frames per second, with RATE= winning when both are
      // given: TIME=40 and RATE=25 each give 0.04 seconds.
      pause = *ms / 1000;
      styles_.LastFramePause = pause;
    }
    if (const auto rate = KeyValue(line, "RATE=")) {
      result_.ErrorText = "Invalid frame-rate";
      const auto fps = ParseNumber(*rate);
      if (!fps || *fps == 0) return Fail();
      pause = 1 / *fps;
      styles_.LastFramePause = pause;
    }
    // A frame pause above one second is refused; a negative one, from a negative time or rate,
    // turns animation off instead.
    if (pause > 1) {
      result_.Detail = "Animation speed too slow";
      return Fail();
    }
    if (pause >= 0) {
      style.FramePause = static_cast<float>(pause);
    } else {
      style.AnimateMode = 0;
    }
    return true;
  }

  // A wait of the script; false for a duration above the longest pause. In normal mode the
  // start spends at most its allowance on pauses; what is beyond it is not waited.
  bool Wait(double seconds) {
    // The limit applies to the duration asked for, before any cut by the allowance.
    if (seconds > kSplashLongestPause) {
      result_.Detail = "Invalid duration";
      return false;
    }
    if (seconds <= 0) return true;
    if (run_.PauseAllowance) {
      double& allowance = *run_.PauseAllowance;
      // For example, with 10 seconds allowed, pauses of 6 and 6 wait 6 and then 4, and every later
      // pause waits nothing.
      if (seconds > allowance) {
        seconds = allowance;
        result_.PausesCut = true;
      }
      allowance -= seconds;
      if (seconds <= 0) return true;
    }
    surface_.Wait(seconds);
    return true;
  }

  // These are borrowed references, so the run, the styles and the surface must outlive the runner.
  const SplashScriptRun& run_;
  SplashStyles& styles_;
  SplashSurface& surface_;
  SplashScriptResult result_;
  // Cleared by the first successful display; until then texts and pauses fail and a missing image
  // is an error.
  bool firstDisplayPending_ = true;
};

}  // namespace

SplashScriptResult RunSplashScript(const SplashScriptRun& run, std::string_view bytes,
                                   SplashStyles& styles, SplashSurface& surface) {
  // A fresh runner is built for each script, so the first-display flag starts over while the
  // styles carry across scripts.
  return ScriptRunner(run, styles, surface).Run(bytes);
}

namespace {

// Where a text of `size` pixels stands along one side of the surface (`extent` pixels): at the
// style's own position (0), 5 pixels from the start (1), centred (2) or 5 pixels from the end (3).
int AlignedPosition(std::int16_t align, int given, int extent, int size) {
  // Integer division truncates, and text wider than the surface gets a negative position. For
  // example, with extent 400 and size 100, centred is 150 and at the end is 295.
  switch (align) {
    case 1:
      return 5;
    case 2:
      return (extent - size) / 2;
    case 3:
      return extent - size - 5;
    default:
      return given;
  }
}

}  // namespace

void DrawStyledText(SplashSurface& surface, SplashStyle& style, std::string_view text) {
  const SplashFont font{style.Bold, style.Italic, style.FontSize};
  const SplashTextSize size = surface.MeasureText(text, font);
  const int x = AlignedPosition(style.HAlign, style.X, surface.SurfaceWidth(), size.Width);
  const int y = AlignedPosition(style.VAlign, style.Y, surface.SurfaceHeight(), size.Height);
  // The shadow is drawn first, then the outline, then the text itself, so each later drawing
  // covers the earlier ones.
  if (style.ShadowDistance != 0) {
    surface.DrawText(x + style.ShadowDistance * (style.ShadowH - 2),
                     y + style.ShadowDistance * (style.ShadowV - 2), text, font, style.ShadowColour,
                     style.ShadowPen);
  }
  if (style.OutlineH != 0 || style.OutlineV != 0) {
    const int h = style.OutlineH;
    const int v = style.OutlineV;
    // Each outline axis adds two one-pixel-offset copies: H 2 draws at x - 1 and x + 1, H 1 at x -
    // 1 and at x, and V works the same way for y.
    surface.DrawText(h == 1 || h == 2 ? x - 1 : x, y, text, font, style.OutlineColour, style.Pen);
    surface.DrawText(h == 2 || h == 3 ? x + 1 : x, y, text, font, style.OutlineColour, style.Pen);
    surface.DrawText(x, v == 1 || v == 2 ? y - 1 : y, text, font, style.OutlineColour, style.Pen);
    surface.DrawText(x, v == 2 || v == 3 ? y + 1 : y, text, font, style.OutlineColour, style.Pen);
  }
  surface.DrawText(x, y, text, font, style.Colour, style.Pen);
  // After an aligned text the vertical alignment is dropped and Y is left as it was, so the next
  // text goes to the style's own Y. An unaligned text moves Y down by its height, so such texts
  // stack.
  if (style.VAlign != 0) {
    style.VAlign = 0;
  } else {
    style.Y = Clamp16(static_cast<long long>(style.Y) + size.Height);
  }
}

// Three lines joined by CR LF: the script, then the command number with its line, then the error
// and its detail.
std::string SplashErrorReport(std::string_view scriptName, const SplashScriptResult& result) {
  const std::string crlf(kCrLf);
  return "KVTB encountered a script error - script file: \"" + std::string(scriptName) + "\"" +
         crlf + "Line " + FormatInt(result.CommandCount) + ": " + result.Line + crlf +
         result.ErrorText + ": " + result.Detail;
}

std::string DefaultSplashPicture(std::string_view scriptName) {
  // The stem runs up to the first dot: "intro.dtb" gives "intro.jpg", "a.b.dtb" gives "a.jpg" and
  // "logo" gives "logo.jpg"; only the default script gets ".bmp".
  const auto dot = scriptName.find('.');
  const std::string stem = dot == std::string_view::npos
                               ? std::string(scriptName) + "."
                               : std::string(scriptName.substr(0, dot + 1));
  return stem + (EqualsNoCase(scriptName, "!default.dtb") ? "bmp" : "jpg");
}

}  // namespace tb
