#pragma once

// What a splash script draws on: the program implements it with the splash window, tests with
// a recorder, the fuzzer with nothing. Coordinates are pixels of the drawing surface.

#include <cstdint>
#include <string>
#include <string_view>

namespace tb {

struct SplashFont {
  bool Bold = false;
  bool Italic = false;
  int Size = 8;  // points

  bool operator==(const SplashFont&) const = default;
};

struct SplashTextSize {
  int Width = 0;
  int Height = 0;
};

enum class SplashPicture { Loaded, Missing, NotAPicture };

class SplashSurface {
 public:
  virtual ~SplashSurface() = default;

  // Loads a picture file of the splash folder (a plain file name, letter case ignored) into
  // the hidden source surface, which takes its size.
  virtual SplashPicture LoadPicture(const std::string& fileName) = 0;
  virtual int PictureWidth() const = 0;
  virtual int PictureHeight() const = 0;

  // The first display of a script: the drawing surface gets `width` x `height` pixels inside
  // its frame, the window is fitted around it (one text line taller for the test strip) and
  // placed. False when the surface cannot take that size.
  virtual bool SizeSurface(int width, int height, bool testStrip) = 0;
  virtual int SurfaceWidth() const = 0;
  virtual int SurfaceHeight() const = 0;
  // Plain copy of a region of the source picture onto the drawing surface.
  virtual void CopyRegion(int sourceX, int sourceY, int width, int height, int destX,
                          int destY) = 0;

  virtual SplashTextSize MeasureText(std::string_view text, const SplashFont& font) = 0;
  // Draws a text with its top-left corner at (x, y) in a colour with a drawing mode.
  virtual void DrawText(int x, int y, std::string_view text, const SplashFont& font,
                        std::int32_t colour, std::int16_t pen) = 0;

  // Places the window at 40 % from the top and 50 % from the left of the free screen space.
  virtual void PlaceWindow() = 0;
  virtual void ShowWindow() = 0;
  virtual void HideWindow() = 0;

  // Waits the seconds while window events go on; a click on the window ends the wait early.
  virtual void Wait(double seconds) = 0;
  // The clicked flag (set by a click on the window or the drawing surface).
  virtual void ClearClicked() = 0;
  // Waits until the window is clicked (test mode); returns at once when the window has gone.
  virtual void WaitForClick() = 0;

  // The test strip below the drawing surface.
  virtual void ClearStrip() = 0;
  virtual void PrintStrip(std::string_view text, std::int32_t colour) = 0;
};

}  // namespace tb
