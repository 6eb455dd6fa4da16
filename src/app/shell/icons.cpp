/*
 * Cuts the program's built-in strip images into separate pixmaps once, when Shared first builds
 * its single static IconSet, and serves them by index. The resource registration must run before
 * the images are read from their ":/icons/" paths, so the constructor calls it first. Lookups
 * check the index and return an empty icon or pixmap outside the range that was cut.
 */
#include "shell/icons.h"

#include <QBitmap>
#include <QImage>

// The built-in pictures live in a static library; their resource must be registered by hand
// (outside any namespace).
static void InitIconResources() {
  Q_INIT_RESOURCE(tinkerbay);
}

namespace tb::app {

namespace {

constexpr int kComponentWidth = 16;
constexpr int kComponentHeight = 14;
constexpr int kStatusSize = 16;

}  // namespace

std::vector<QPixmap> IconSet::CutComponentStrip(const QImage& strip) {
  std::vector<QPixmap> icons;
  // A missing or unreadable strip still yields the full count of empty pixmaps, so indices 0 to
  // 119 stay valid for Component and ComponentPixmap.
  if (strip.isNull()) return std::vector<QPixmap>(kComponentIconCount);
  QImage image = strip.convertToFormat(QImage::Format_ARGB32);
  // Icon 0 starts at (1, 1) of the strip, so strip pixel (2, 2) is its pixel (1, 1); every pixel
  // of that colour in every icon becomes fully transparent.
  const QRgb transparent = image.pixel(2, 2);  // pixel (1, 1) of the first icon
  for (int i = 0; i < kComponentIconCount; ++i) {
    // Icon 23, for example, is copied from x = 3 * 17 + 1 = 52, y = 2 * 15 + 1 = 31, 16 x 14
    // pixels; the steps of 17 and 15 leave a one-pixel gap between icons.
    QImage icon =
        image.copy((i % 10) * 17 + 1, (i / 10) * 15 + 1, kComponentWidth, kComponentHeight);
    for (int y = 0; y < icon.height(); ++y) {
      for (int x = 0; x < icon.width(); ++x) {
        if (icon.pixel(x, y) == transparent) icon.setPixel(x, y, qRgba(0, 0, 0, 0));
      }
    }
    icons.push_back(QPixmap::fromImage(icon));
  }
  return icons;
}

std::vector<QPixmap> IconSet::CutStatusStrip(const QImage& strip) {
  std::vector<QPixmap> icons;
  if (strip.isNull()) return std::vector<QPixmap>(kStatusIconCount);
  for (int i = 0; i < kStatusIconCount; ++i) {
    // Status icon 4 comes from x = 1 * 17 + 1 = 18, y = 1 * 17 + 1 = 18; no colour is made
    // transparent here.
    icons.push_back(QPixmap::fromImage(
        strip.copy((i % 3) * 17 + 1, (i / 3) * 17 + 1, kStatusSize, kStatusSize)));
  }
  return icons;
}

IconSet::IconSet() {
  InitIconResources();
  components_ = CutComponentStrip(QImage(QStringLiteral(":/icons/components.png")));
  for (const QPixmap& pixmap : components_) componentIcons_.emplace_back(pixmap);
  status_ = CutStatusStrip(QImage(QStringLiteral(":/icons/status.png")));
  logo_ = QPixmap(QStringLiteral(":/icons/logo.png"));
}

const IconSet& IconSet::Shared() {
  static const IconSet icons;
  return icons;
}

QIcon IconSet::Component(int index) const {
  if (index < 0 || index >= static_cast<int>(componentIcons_.size())) return {};
  return componentIcons_[static_cast<std::size_t>(index)];
}

QPixmap IconSet::ComponentPixmap(int index) const {
  if (index < 0 || index >= static_cast<int>(components_.size())) return {};
  return components_[static_cast<std::size_t>(index)];
}

QPixmap IconSet::Status(int code) const {
  if (code < 1 || code > static_cast<int>(status_.size())) return {};
  // Codes start at 1, so code 5 returns status_[4].
  return status_[static_cast<std::size_t>(code - 1)];
}

}  // namespace tb::app
