/*
 * Maps a script's pen word to its drawing mode and builds the styles the splash starts with, where
 * the subtitle style is made by copying the title and then overriding some of its fields.
 */
#include "core/splash_style.h"

#include <array>
#include <utility>

namespace tb {

std::int16_t PenOfWord(std::string_view word) {
  static constexpr std::array<std::pair<std::string_view, std::int16_t>, 7> kPens = {{
      {"BLACK", kPenBlack},
      {"INVERT", kPenInvert},
      {"AND", kPenAnd},
      {"NULL", kPenNull},
      {"DRAW", kPenDraw},
      {"OR", kPenOr},
      {"WHITE", kPenWhite},
  }};
  for (const auto& [name, pen] : kPens) {
    if (name == word) return pen;
  }
  // Any other word, including a lower-case spelling such as "white", falls back to kPenBlack, so
  // it draws the same as "BLACK".
  return kPenBlack;
}

SplashStyles InitialSplashStyles() {
  SplashStyles styles;
  SplashStyle& title = styles.Title;
  title.Bold = true;
  title.FontSize = 24;
  title.HAlign = 2;
  title.VAlign = 1;
  title.Colour = SplashRgb(0, 255, 255);
  title.ShadowDistance = 4;
  title.ShadowH = 3;
  title.ShadowV = 3;
  title.ShadowColour = SplashRgb(0, 0, 128);
  title.OutlineH = 2;
  title.OutlineV = 2;
  title.OutlineColour = SplashRgb(128, 128, 255);

  SplashStyle& subtitle = styles.Subtitle;
  // Copying the title first means the subtitle keeps Bold, Italic and the shadow directions
  // ShadowH 3 and ShadowV 3 (right and down), since the lines below do not change them.
  subtitle = title;
  subtitle.OutlineH = 0;
  subtitle.OutlineV = 0;
  subtitle.OutlineColour = 0;
  subtitle.FontSize = 10;
  subtitle.VAlign = 0;
  subtitle.Y = 36;
  subtitle.HAlign = 1;
  subtitle.Colour = SplashRgb(255, 0, 0);
  subtitle.ShadowDistance = 2;
  subtitle.ShadowColour = SplashRgb(128, 0, 0);
  return styles;
}

}  // namespace tb
