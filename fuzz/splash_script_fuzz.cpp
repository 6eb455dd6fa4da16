// Feeds arbitrary bytes to the splash script runner, in normal and in test mode, on a surface
// that draws nothing. The runner must end every script (no pause beyond the allowance, no
// drawing surface beyond its largest size) and keep its styles in their ranges.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/splash_script.h"
#include "core/splash_surface.h"

namespace {

// A surface that draws nothing but checks each call the runner makes against its limits, aborting
// on any call out of range so the fuzzer records a crash.
class NullSurface final : public tb::SplashSurface {
 public:
  // Total of all pauses, compared with the allowance once the run ends.
  double Waited = 0;

  tb::SplashPicture LoadPicture(const std::string& fileName) override {
    // A leading 'm' (or an empty name) and a leading 'b' let scripts reach both failure paths.
    if (fileName.empty() || fileName[0] == 'm') return tb::SplashPicture::Missing;
    if (fileName[0] == 'b') return tb::SplashPicture::NotAPicture;
    // The size comes from the name's length: a 5-byte name gives 64 + 185 = 249 by 48 + 115 = 163.
    // Widths run from 64 to 963 and heights from 48 to 747.
    width_ = 64 + static_cast<int>(fileName.size()) * 37 % 900;
    height_ = 48 + static_cast<int>(fileName.size()) * 23 % 700;
    return tb::SplashPicture::Loaded;
  }
  int PictureWidth() const override { return width_; }
  int PictureHeight() const override { return height_; }
  bool SizeSurface(int width, int height, bool) override {
    // Any size that is not positive or exceeds the largest surface aborts.
    if (width <= 0 || height <= 0 || width > tb::kSplashLargestSurface ||
        height > tb::kSplashLargestSurface) {
      std::abort();
    }
    surfaceWidth_ = width;
    surfaceHeight_ = height;
    return true;
  }
  int SurfaceWidth() const override { return surfaceWidth_; }
  int SurfaceHeight() const override { return surfaceHeight_; }
  void CopyRegion(int x, int y, int width, int height, int, int) override {
    // Regions are checked against the loaded picture, not against the surface.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > width_ || y + height > height_) {
      std::abort();  // the runner checks regions before it copies
    }
  }
  tb::SplashTextSize MeasureText(std::string_view text, const tb::SplashFont& font) override {
    // Fixed metrics: 7 pixels per byte, with a height of the font size plus 5.
    return {static_cast<int>(text.size()) * 7, font.Size + 5};
  }
  void DrawText(int, int, std::string_view, const tb::SplashFont&, std::int32_t,
                std::int16_t) override {}
  void PlaceWindow() override {}
  void ShowWindow() override {}
  void HideWindow() override {}
  void Wait(double seconds) override {
    // Written as a negated test so a NaN pause also aborts.
    if (!(seconds > 0 && seconds <= tb::kSplashLongestPause)) std::abort();
    Waited += seconds;
  }
  void ClearClicked() override {}
  void WaitForClick() override {}
  void ClearStrip() override {}
  void PrintStrip(std::string_view, std::int32_t) override {}

 private:
  int width_ = 0;
  int height_ = 0;
  // Size of the surface before any script resizes it.
  int surfaceWidth_ = 360;
  int surfaceHeight_ = 200;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const bool testMode : {false, true}) {
    // A fresh surface and fresh styles for each mode, so the first run leaves nothing behind for
    // the second.
    NullSurface surface;
    tb::SplashStyles styles = tb::InitialSplashStyles();
    double allowance = 10;
    tb::SplashScriptRun run;
    run.ScriptName = "fuzz.dtb";
    run.TestMode = testMode;
    // Only normal mode gets the 10-second allowance; test mode runs without one.
    run.PauseAllowance = testMode ? nullptr : &allowance;
    tb::RunSplashScript(run, bytes, styles, surface);
    const tb::SplashStyle& style = styles.Current;
    // The tolerance absorbs rounding in the summed pauses.
    if (!testMode && (surface.Waited > 10 + 1e-9 || allowance < 0)) std::abort();
    if (style.FramePause < 0 || style.FramePause > 1 || style.ShadowDistance < 0 ||
        style.AnimateMode < 0 || style.AnimateMode > 2) {
      std::abort();
    }
  }
  return 0;
}
