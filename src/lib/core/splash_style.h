#pragma once

// The text style of the splash scripts, the drawing modes ("pens") a script names by a word,
// and the three styles the splash plays with.

#include <cstdint>
#include <string_view>

namespace tb {

// Drawing modes of a text: the value a script's word stands for.
enum SplashPen : std::int16_t {
  kPenBlack = 0,   // the text in black, whatever the colour
  kPenInvert = 6,  // every pixel of the text's bounding rectangle inverted
  kPenAnd = 9,     // the text in its colour on white, combined with the picture by AND
  kPenNull = 11,   // nothing drawn
  kPenDraw = 13,   // the text in its colour
  kPenOr = 15,     // the text in its colour on black, combined with the picture by OR
  kPenWhite = 16,  // the text in white
};

// "BLACK", "INVERT", "AND", "NULL", "DRAW", "OR", "WHITE" (upper case only); any other word 0.
std::int16_t PenOfWord(std::string_view word);

// Colours are red + 256 x green + 65536 x blue.
constexpr std::int32_t SplashRgb(int red, int green, int blue) {
  return red + 256 * green + 65536 * blue;
}
inline int RedOf(std::int32_t colour) {
  return colour & 0xFF;
}
inline int GreenOf(std::int32_t colour) {
  return (colour >> 8) & 0xFF;
}
inline int BlueOf(std::int32_t colour) {
  return (colour >> 16) & 0xFF;
}

struct SplashStyle {
  bool Bold = false;
  bool Italic = false;
  std::int16_t FontSize = 8;  // points
  std::int32_t Colour = 0;
  std::int16_t Pen = kPenDraw;
  std::int16_t HAlign = 0;  // 0 at X, 1 left, 2 centred, 3 right
  std::int16_t VAlign = 0;  // 0 at Y, 1 top, 2 middle, 3 bottom
  std::int16_t X = 0;
  std::int16_t Y = 0;  // advanced by the text height after each text drawn at Y
  std::int16_t ShadowPen = kPenDraw;
  std::int16_t ShadowH = 2;         // 1 left, 2 none, 3 right
  std::int16_t ShadowV = 2;         // 1 up, 2 none, 3 down
  std::int16_t ShadowDistance = 0;  // pixels; 0 no shadow
  std::int32_t ShadowColour = 0;
  std::int16_t OutlinePen = kPenDraw;  // kept with the style; outlines are drawn with Pen
  std::int16_t OutlineH = 0;           // 0 none, 1 left side, 2 both sides, 3 right side
  std::int16_t OutlineV = 0;           // 0 none, 1 above, 2 above and below, 3 below
  std::int32_t OutlineColour = 0;
  std::int16_t AnimateMode = 0;  // 0 off, 1 pause before each display, 2 pause after it
  float FramePause = 0;          // seconds

  bool operator==(const SplashStyle&) const = default;
};

// The styles while the splash plays: the script's own, and those of the two title lines that
// every display draws. They are set up once; a script chosen after a failed one starts with
// them as the failed one left them.
struct SplashStyles {
  SplashStyle Current;
  SplashStyle Title;
  SplashStyle Subtitle;
  double LastFramePause = 0;  // the frame pause last given by "TIME=" or "RATE="
};

SplashStyles InitialSplashStyles();

}  // namespace tb
