/*
 * Gives a splash script a drawing surface: an off-screen RGB32 canvas inside a sunken frame, a
 * source picture to copy regions from, text drawn with several pen modes, and an optional strip of
 * text below the frame. LoadPicture fills source_, CopyRegion copies parts of it onto canvas_, and
 * SizeSurface replaces the canvas and refits the window. Each drawing call ends in update(), so
 * paintEvent shows the canvas. Wait and WaitForClick run nested event loops held in waiting_,
 * which a mouse press, hiding or destruction end through EndWait; once clicked_ is set, neither of
 * them waits again.
 */
#include "shell/splash_window.h"

#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

#include "core/file_io.h"
#include "core/splash_style.h"
#include "shell/edit_helpers.h"
#include "shell/text_codec.h"

namespace tb::app {

namespace {

// The fill for a fresh canvas and for each canvas SizeSurface makes.
const QColor kSurfaceGrey{96, 96, 96};
constexpr int kFirstWidth = 360;  // the surface before a script's first display (test mode)
constexpr int kFirstHeight = 200;
// Pictures larger than this are not loaded (they would only be cut down to a display).
constexpr int kLargestPicture = 4096;

QColor ColourOf(std::int32_t colour) {
  return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

// Combines a helper image into the canvas pixel by pixel at (x, y), clipped to the canvas.
template <class Operation>
void Combine(QImage& canvas, const QImage& helper, int x, int y, Operation combine) {
  // Clipping first keeps scanLine rows and columns in range. A 50x20 helper at x = -10 touches
  // canvas columns 0 to 39 and reads helper columns 10 to 49.
  const QRect area = QRect(x, y, helper.width(), helper.height()).intersected(canvas.rect());
  for (int row = area.top(); row <= area.bottom(); ++row) {
    auto* target = reinterpret_cast<QRgb*>(canvas.scanLine(row));
    const auto* source = reinterpret_cast<const QRgb*>(helper.constScanLine(row - y));
    for (int column = area.left(); column <= area.right(); ++column) {
      // Alpha is forced opaque after each operation, since XOR, AND or OR on the whole pixel could
      // change the alpha byte.
      target[column] = combine(target[column], source[column - x]) | 0xFF000000u;
    }
  }
}

}  // namespace

SplashWindow::SplashWindow(std::filesystem::path folder, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), folder_(std::move(folder)) {
  setObjectName(QStringLiteral("formSplash"));
  setWindowTitle(QStringLiteral("Kervane Tinkerbay"));
  // Until a script sizes it, the window shows a 360x200 grey canvas.
  canvas_ = QImage(kFirstWidth, kFirstHeight, QImage::Format_RGB32);
  canvas_.fill(kSurfaceGrey);
  FitWindow();
}

SplashWindow::~SplashWindow() {
  // Quits any wait still running in a nested loop.
  EndWait();
}

SplashPicture SplashWindow::LoadPicture(const std::string& fileName) {
  const std::filesystem::path path = FindNoCase(folder_, fileName);
  if (!IsRegularFile(path)) return SplashPicture::Missing;
  QImageReader reader(FromPath(path));
  const QSize size = reader.size();
  // reader.size() is asked before read(), so an oversized or unreadable picture is refused before
  // its pixels are decoded.
  if (!size.isValid() || size.width() > kLargestPicture || size.height() > kLargestPicture) {
    return SplashPicture::NotAPicture;
  }
  const QImage picture = reader.read();
  if (picture.isNull()) return SplashPicture::NotAPicture;
  // Converted to the canvas's format; on any refusal above, source_ keeps the previous picture.
  source_ = picture.convertToFormat(QImage::Format_RGB32);
  return SplashPicture::Loaded;
}

bool SplashWindow::SizeSurface(int width, int height, bool testStrip) {
  QImage canvas(width, height, QImage::Format_RGB32);
  // A canvas Qt cannot allocate leaves the old canvas and strip setting untouched and reports
  // false.
  if (canvas.isNull()) return false;
  canvas.fill(kSurfaceGrey);
  canvas_ = canvas;
  testStrip_ = testStrip;
  FitWindow();
  return true;
}

void SplashWindow::FitWindow() {
  // The canvas plus a kFrame border on each side, plus the strip's height when the strip is on.
  setFixedSize(canvas_.width() + 2 * kFrame,
               canvas_.height() + 2 * kFrame + (testStrip_ ? StripHeight() : 0));
  update();
}

int SplashWindow::StripHeight() const {
  return fontMetrics().height() + 4;
}

void SplashWindow::CopyRegion(int sourceX, int sourceY, int width, int height, int destX,
                              int destY) {
  QPainter painter(&canvas_);
  painter.drawImage(QPoint(destX, destY), source_, QRect(sourceX, sourceY, width, height));
  update();
}

QFont SplashWindow::FontOf(const SplashFont& font) const {
  QFont result = QApplication::font();
  // The script's size is clamped to 1 to 400 points, so a zero or negative size still gives a
  // usable font.
  result.setPointSize(std::clamp(font.Size, 1, 400));
  result.setBold(font.Bold);
  result.setItalic(font.Italic);
  return result;
}

SplashTextSize SplashWindow::MeasureText(std::string_view text, const SplashFont& font) {
  // Measured against the canvas as the paint device, so the widths match what drawInto paints.
  const QFontMetrics metrics(FontOf(font), &canvas_);
  return {metrics.horizontalAdvance(FromBytes(text)), metrics.height()};
}

void SplashWindow::DrawText(int x, int y, std::string_view bytes, const SplashFont& font,
                            std::int32_t colour, std::int16_t pen) {
  if (pen == kPenNull) return;
  const QFont qfont = FontOf(font);
  const QString text = FromBytes(bytes);
  const SplashTextSize size = MeasureText(bytes, font);
  // Empty text measures zero wide, so no zero-sized helper image is ever built.
  if (size.Width <= 0 || size.Height <= 0) return;
  const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
  auto drawInto = [&](QImage& image, int left, int top, const QColor& textColour) {
    QPainter painter(&image);
    painter.setFont(qfont);
    painter.setPen(textColour);
    painter.drawText(QRect(left, top, size.Width, size.Height), flags, text);
  };
  switch (pen) {
    case kPenInvert: {
      // Invert ignores the glyphs: the whole measured box is inverted, and the black helper
      // contributes nothing.
      QImage helper(size.Width, size.Height, QImage::Format_RGB32);
      helper.fill(Qt::black);
      Combine(canvas_, helper, x, y, [](QRgb target, QRgb) { return target ^ 0x00FFFFFFu; });
      break;
    }
    case kPenAnd:
    case kPenOr: {
      QImage helper(size.Width, size.Height, QImage::Format_RGB32);
      // AND paints the text on white, so only glyph pixels can clear canvas bits; OR paints on
      // black, so only glyph pixels can set them.
      helper.fill(pen == kPenAnd ? Qt::white : Qt::black);
      drawInto(helper, 0, 0, ColourOf(colour));
      if (pen == kPenAnd) {
        Combine(canvas_, helper, x, y, [](QRgb target, QRgb source) { return target & source; });
      } else {
        Combine(canvas_, helper, x, y, [](QRgb target, QRgb source) { return target | source; });
      }
      break;
    }
    case kPenBlack:
      drawInto(canvas_, x, y, Qt::black);
      break;
    case kPenWhite:
      drawInto(canvas_, x, y, Qt::white);
      break;
    default:
      // Any other pen value draws straight in the script's colour.
      drawInto(canvas_, x, y, ColourOf(colour));
      break;
  }
  update();
}

void SplashWindow::PlaceWindow() {
  app::PlaceWindow(this, 40, 50);
}

void SplashWindow::ShowWindow() {
  show();
  raise();
  // repaint and processEvents make the window appear at once, before the script's next step
  // blocks.
  repaint();
  QApplication::processEvents();
}

void SplashWindow::HideWindow() {
  hide();
}

void SplashWindow::Wait(double seconds) {
  // A click made earlier, or a zero or negative time, returns at once.
  if (seconds <= 0 || clicked_) return;
  QEventLoop loop;
  waiting_ = &loop;
  // The timer's context is the loop itself, so it is cancelled with the loop and cannot quit a
  // later one.
  QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
  loop.exec();
  waiting_ = nullptr;
}

void SplashWindow::WaitForClick() {
  // A hidden window could never receive the click, so it does not wait.
  if (clicked_ || !isVisible()) return;
  QEventLoop loop;
  waiting_ = &loop;
  loop.exec();
  waiting_ = nullptr;
}

void SplashWindow::EndWait() {
  if (waiting_) waiting_->quit();
}

void SplashWindow::ClearStrip() {
  strip_.clear();
  update();
}

void SplashWindow::PrintStrip(std::string_view text, std::int32_t colour) {
  strip_.append({FromBytes(text), ColourOf(colour)});
  if (!testStrip_) {
    testStrip_ = true;  // printing into the strip makes room for it
    FitWindow();
  }
  update();
}

QString SplashWindow::StripText() const {
  QString text;
  for (const auto& [part, colour] : strip_) text += part;
  return text;
}

void SplashWindow::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  const QRect frame(0, 0, canvas_.width() + 2 * kFrame, canvas_.height() + 2 * kFrame);
  // A sunken frame: dark above and left, light below and right.
  painter.fillRect(frame, QColor(64, 64, 64));
  painter.fillRect(frame.adjusted(1, 1, 0, 0), QColor(255, 255, 255));
  painter.fillRect(frame.adjusted(1, 1, -1, -1), QColor(128, 128, 128));
  painter.drawImage(QPoint(kFrame, kFrame), canvas_);
  // Without the strip, nothing is drawn below the frame.
  if (!testStrip_ && strip_.isEmpty()) return;
  int x = kFrame + 2;
  // Strip text starts two pixels under the frame's bottom edge, its parts laid end to end, each in
  // its own colour.
  const int baseline = frame.bottom() + 2 + fontMetrics().ascent();
  for (const auto& [part, colour] : strip_) {
    painter.setPen(colour);
    painter.drawText(x, baseline, part);
    x += fontMetrics().horizontalAdvance(part);
  }
}

void SplashWindow::mousePressEvent(QMouseEvent* event) {
  // clicked_ stays set, so each later Wait and WaitForClick returns at once and the rest of the
  // script runs without pauses.
  clicked_ = true;
  EndWait();
  QWidget::mousePressEvent(event);
}

void SplashWindow::hideEvent(QHideEvent* event) {
  // Hiding ends any wait, since a hidden window can no longer be clicked.
  EndWait();
  QWidget::hideEvent(event);
}

}  // namespace tb::app
