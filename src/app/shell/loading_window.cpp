/*
 * Shows start-up progress as a column of text lines in a fixed-width tool window pinned to the
 * primary screen's top-left corner. DrawText adds text to the last entry of lines_, starts a new
 * entry at each line break and grows the height when needed. paintEvent then draws every entry,
 * one line spacing apart.
 */
#include "shell/loading_window.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace tb::app {

namespace {
constexpr int kMargin = 4;
}

LoadingWindow::LoadingWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("formMisc"));
  setWindowTitle(QStringLiteral("KVTB is loading!"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  // Room for three lines at first, with a margin above and below.
  const int height = 2 * kMargin + 3 * LineHeight();
  setFixedSize(320, height);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().topLeft());
  }
}

int LoadingWindow::LineHeight() const {
  return fontMetrics().lineSpacing();
}

int LoadingWindow::PrintY() const {
  // lines_ never becomes empty, so size() - 1 is at least 0 and a window with one entry prints at
  // kMargin.
  return kMargin + static_cast<int>(lines_.size() - 1) * LineHeight();
}

void LoadingWindow::DrawText(const QString& text) {
  const QStringList pieces = text.split('\n');
  // The text covers the current line and one more line per line break it carries.
  const int textHeight =
      static_cast<int>(pieces.size() - (text.endsWith('\n') ? 1 : 0)) * LineHeight();
  // Example: with two entries, printing "a\nb" starts at kMargin + 1 line and needs 2 lines, so
  // needed is 2 * kMargin + 3 lines, which is the starting height, so nothing grows.
  const int needed = PrintY() + textHeight + kMargin;
  if (needed > height()) setFixedHeight(needed);
  lines_.last() += pieces.first();
  for (qsizetype i = 1; i < pieces.size(); ++i) lines_.append(pieces[i]);
  update();
  // repaint paints at once, so the text shows while start-up keeps the event loop busy; update
  // alone only queues a paint.
  repaint();
}

void LoadingWindow::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  // drawText takes a baseline, so the first line sits one ascent below the top margin.
  int y = kMargin + fontMetrics().ascent();
  for (const QString& line : lines_) {
    painter.drawText(kMargin, y, line);
    y += LineHeight();
  }
}

}  // namespace tb::app
