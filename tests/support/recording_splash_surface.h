#pragma once

// A splash surface that draws nothing and records what a script asked of it, one line per
// call ("size 200x100", "copy 0,0 200x100 -> 0,0", "text 5,5 'Hi' 255 pen 13", "wait 1.5").
// Texts are 6 pixels a character (7 in bold) and font size + 5 pixels high.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/numbers.h"
#include "core/splash_surface.h"

namespace tb::test {

class RecordingSurface final : public SplashSurface {
 public:
  // Pictures the splash folder holds, by name; a size of 0 x 0 is a file that is no picture.
  std::map<std::string, std::pair<int, int>> Pictures;
  std::vector<std::string> Calls;
  int Width = 360;
  int Height = 200;

  SplashPicture LoadPicture(const std::string& fileName) override {
    Calls.push_back("load " + fileName);
    const auto found = Pictures.find(fileName);
    if (found == Pictures.end()) return SplashPicture::Missing;
    if (found->second.first == 0) return SplashPicture::NotAPicture;
    pictureWidth_ = found->second.first;
    pictureHeight_ = found->second.second;
    return SplashPicture::Loaded;
  }
  int PictureWidth() const override { return pictureWidth_; }
  int PictureHeight() const override { return pictureHeight_; }
  bool SizeSurface(int width, int height, bool testStrip) override {
    Calls.push_back("size " + FormatInt(width) + "x" + FormatInt(height) +
                    (testStrip ? " strip" : ""));
    Width = width;
    Height = height;
    return true;
  }
  int SurfaceWidth() const override { return Width; }
  int SurfaceHeight() const override { return Height; }
  void CopyRegion(int sourceX, int sourceY, int width, int height, int destX, int destY) override {
    Calls.push_back("copy " + FormatInt(sourceX) + "," + FormatInt(sourceY) + " " +
                    FormatInt(width) + "x" + FormatInt(height) + " -> " + FormatInt(destX) + "," +
                    FormatInt(destY));
  }
  SplashTextSize MeasureText(std::string_view text, const SplashFont& font) override {
    return {static_cast<int>(text.size()) * (font.Bold ? 7 : 6), font.Size + 5};
  }
  void DrawText(int x, int y, std::string_view text, const SplashFont& font, std::int32_t colour,
                std::int16_t pen) override {
    Calls.push_back("text " + FormatInt(x) + "," + FormatInt(y) + " '" + std::string(text) + "' " +
                    FormatInt(colour) + " pen " + FormatInt(pen));
    Fonts.push_back(font);
  }
  void PlaceWindow() override { Calls.push_back("place"); }
  void ShowWindow() override { Calls.push_back("show"); }
  void HideWindow() override { Calls.push_back("hide"); }
  void Wait(double seconds) override { Calls.push_back("wait " + FormatNumber(seconds)); }
  // A click ends every wait for one and stays noted until cleared, as on the real window; a
  // wait that finds it still noted returns at once ("click (old)").
  void ClearClicked() override { clicked_ = false; }
  void WaitForClick() override {
    Calls.push_back(clicked_ ? "click (old)" : "click");
    clicked_ = true;
  }
  void ClearStrip() override { Calls.push_back("strip clear"); }
  void PrintStrip(std::string_view text, std::int32_t colour) override {
    Calls.push_back("strip '" + std::string(text) + "' " + FormatInt(colour));
  }

  std::vector<SplashFont> Fonts;

  // The calls that begin with `prefix`.
  std::vector<std::string> Only(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const auto& call : Calls) {
      if (call.rfind(prefix, 0) == 0) found.push_back(call);
    }
    return found;
  }

 private:
  int pictureWidth_ = 0;
  int pictureHeight_ = 0;
  bool clicked_ = false;
};

}  // namespace tb::test
