#pragma once

// The splash window that start-up plays a splash script on: a grey drawing surface in a thin
// sunken frame, the hidden source picture, and in test mode a strip of text below the surface.
// A click anywhere on it ends a pause.

#include <QColor>
#include <QImage>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QWidget>
#include <filesystem>

#include "core/splash_surface.h"

class QEventLoop;

namespace tb::app {

class SplashWindow final : public QWidget, public SplashSurface {
  Q_OBJECT

 public:
  // Pictures are looked for in `folder` (the splash folder).
  explicit SplashWindow(std::filesystem::path folder, QWidget* parent = nullptr);
  ~SplashWindow() override;

  // SplashSurface
  SplashPicture LoadPicture(const std::string& fileName) override;
  int PictureWidth() const override { return source_.width(); }
  int PictureHeight() const override { return source_.height(); }
  bool SizeSurface(int width, int height, bool testStrip) override;
  int SurfaceWidth() const override { return canvas_.width(); }
  int SurfaceHeight() const override { return canvas_.height(); }
  void CopyRegion(int sourceX, int sourceY, int width, int height, int destX, int destY) override;
  SplashTextSize MeasureText(std::string_view text, const SplashFont& font) override;
  void DrawText(int x, int y, std::string_view text, const SplashFont& font, std::int32_t colour,
                std::int16_t pen) override;
  void PlaceWindow() override;
  void ShowWindow() override;
  void HideWindow() override;
  void Wait(double seconds) override;
  void ClearClicked() override { clicked_ = false; }
  void WaitForClick() override;
  void ClearStrip() override;
  void PrintStrip(std::string_view text, std::int32_t colour) override;

  // What tests look at.
  const QImage& Canvas() const { return canvas_; }
  bool Clicked() const { return clicked_; }
  QString StripText() const;

  // The frame around the drawing surface (pixels each side).
  static constexpr int kFrame = 2;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QFont FontOf(const SplashFont& font) const;
  int StripHeight() const;
  void FitWindow();
  void EndWait();

  std::filesystem::path folder_;
  QImage source_;
  QImage canvas_;
  bool testStrip_ = false;
  bool clicked_ = false;
  QList<QPair<QString, QColor>> strip_;
  QPointer<QEventLoop> waiting_;
};

}  // namespace tb::app
