#pragma once

// The program's pictures: the strip of 120 component icons (16 x 14), the strip of five status
// icons (16 x 16) and the logo, cut from the PNGs built into the program.

#include <QIcon>
#include <QPixmap>
#include <vector>

namespace tb::app {

inline constexpr int kComponentIconCount = 120;
inline constexpr int kStatusIconCount = 5;
inline constexpr int kBusyIcon = 69;

class IconSet {
 public:
  // The program's icons, cut at first use (a QGuiApplication must exist).
  static const IconSet& Shared();

  // Component icon `index` (0 to 119); an empty icon outside that range.
  QIcon Component(int index) const;
  QPixmap ComponentPixmap(int index) const;
  // Status icon for code 1 (success), 2 (question), 3 (information), 4 (warning), 5 (error);
  // an empty pixmap for any other code.
  QPixmap Status(int code) const;
  QPixmap Logo() const { return logo_; }

  // Cuts the strips as the layout says: component icon i at x = (i mod 10) x 17 + 1,
  // y = (i div 10) x 15 + 1; status icon i at x = (i mod 3) x 17 + 1, y = (i div 3) x 17 + 1.
  // The colour of pixel (1, 1) of the first component icon is transparent.
  static std::vector<QPixmap> CutComponentStrip(const QImage& strip);
  static std::vector<QPixmap> CutStatusStrip(const QImage& strip);

 private:
  IconSet();
  std::vector<QPixmap> components_;
  std::vector<QIcon> componentIcons_;
  std::vector<QPixmap> status_;
  QPixmap logo_;
};

}  // namespace tb::app
