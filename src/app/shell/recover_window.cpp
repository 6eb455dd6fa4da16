/*
 * Draws a project file's bytes as coloured runs on a fixed-width grid and lets the user pick the
 * file. RecoverWindow::LoadKvp asks the session's interface for a file, reads it and lets
 * RecoverRefusal turn it down; otherwise it hands the runs from LayOutProjectBytes to
 * RecoverView::Show. Show sizes the view from the furthest row and column so the scroll area can
 * reach every run. paintEvent then draws each character in its own cell, skipping what lies
 * outside the exposed rectangle.
 */
#include "shell/recover_window.h"

#include <QFontDatabase>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/file_io.h"
#include "core/session.h"
#include "shell/text_codec.h"

namespace tb::app {

namespace {

// One grid cell: a run at column c and row r starts at x = c * 8 + 8 and y = r * 12.
constexpr int kCellWidth = 8;
constexpr int kRowHeight = 12;

// Dark text on white, to be read: the header grey, tags green, the records black, the
// program's notes red.
QColor ColourOf(RecoverColour colour) {
  // Any colour not listed, the header's included, is drawn grey.
  switch (colour) {
    case RecoverColour::Green:
      return QColor(0, 128, 0);
    case RecoverColour::White:
      return Qt::black;
    case RecoverColour::Note:
      return QColor(192, 0, 0);
    default:
      return QColor(96, 96, 96);
  }
}

// Every byte that is not a printable ASCII character (numbers, control bytes, the upper half)
// is shown as one placeholder, so that a raw number never passes for text. The program's notes
// are shown as they are.
QString Printable(const RecoverRun& run) {
  if (run.Colour == RecoverColour::Note) return FromBytes(run.Bytes);
  std::string shown = run.Bytes;
  for (char& c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    // For example, the bytes 0x0A, 0x41, 0xC8 show as ".A.".
    if (byte < 32 || byte >= 127) c = '.';
  }
  return FromBytes(shown);
}

}  // namespace

RecoverView::RecoverView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("picData"));
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(9);
  font.setStyleHint(QFont::TypeWriter);
  setFont(font);
  // Show never sizes the view below this minimum either.
  setMinimumSize(560, 300);
}

void RecoverView::Show(std::vector<RecoverRun> runs) {
  runs_ = std::move(runs);
  int rows = 0;
  int columns = 0;
  for (const RecoverRun& run : runs_) {
    rows = std::max(rows, run.Row);
    columns = std::max(columns, run.Column + static_cast<int>(run.Bytes.size()));
  }
  // A run at column 70 holding 10 bytes gives 80 columns and a width of max(560, 80 * 8 + 16) =
  // 656; the height leaves two spare rows below the deepest row.
  resize(std::max(560, columns * kCellWidth + 16), std::max(300, (rows + 2) * kRowHeight));
  update();
}

void RecoverView::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter painter(this);
  // White under the text, whatever background the scroll area gives its contents.
  painter.fillRect(event->rect(), Qt::white);
  painter.setFont(font());
  const int ascent = painter.fontMetrics().ascent();
  const QRect area = event->rect();
  for (const RecoverRun& run : runs_) {
    const int y = run.Row * kRowHeight;
    // Rows lying wholly above or below the exposed area are skipped.
    if (y + kRowHeight < area.top() || y > area.bottom()) continue;
    painter.setPen(ColourOf(run.Colour));
    const QString text = Printable(run);
    for (int i = 0; i < text.size(); ++i) {
      const int x = (run.Column + i) * kCellWidth + 8;
      // Cells run left to right, so the first one past the right edge ends the run.
      if (x > area.right()) break;
      if (x + kCellWidth < area.left()) continue;
      // One character per cell keeps the columns aligned whatever the font's own advances.
      painter.drawText(x, y + ascent, QString(text[i]));
    }
  }
}

RecoverWindow::RecoverWindow(tb::Session& session, QWidget* parent)
    : QDialog(parent), session_(session) {
  setObjectName(QStringLiteral("frmRecover"));
  setWindowTitle(QStringLiteral("Recover Data"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  cmdLoad_ = new QPushButton(QStringLiteral("Load KVP..."), this);
  layout->addWidget(cmdLoad_, 0, Qt::AlignLeft);
  scroll_ = new QScrollArea(this);
  // The view is created without a parent; setWidget puts it inside the scroll area.
  view_ = new RecoverView;
  scroll_->setWidget(view_);
  scroll_->setBackgroundRole(QPalette::Base);
  layout->addWidget(scroll_, 1);
  resize(640, 420);
  connect(cmdLoad_, &QPushButton::clicked, this, &RecoverWindow::LoadKvp);
}

void RecoverWindow::LoadKvp() {
  FileDialogRequest request;
  request.Kind = FileDialogKind::Open;
  request.Filter = "KVTB2.0 Binary Data (*.kvp)|*.kvp|All files|*.*";
  request.MustExist = true;
  request.InitialFolder = folder_;
  const FileDialogResult chosen = session_.Ui.ShowFileDialog(request);
  if (!chosen.Accepted || chosen.Path.empty()) return;
  const auto slash = chosen.Path.find_last_of("\\/");
  // The folder keeps its trailing separator and becomes the next dialog's starting folder; a bare
  // file name clears it.
  folder_ = slash == std::string::npos ? std::string() : chosen.Path.substr(0, slash + 1);
  // An unreadable file goes on as empty bytes, so RecoverRefusal decides what to say about it.
  const std::string bytes = ReadFileBytes(PathFromBytes(chosen.Path)).value_or("");
  const std::string refusal = RecoverRefusal(session_, chosen.Path, bytes);
  // On refusal the view and the title keep the file shown before.
  if (!refusal.empty()) {
    ShowInfo(session_.Ui, refusal);
    return;
  }
  view_->Show(LayOutProjectBytes(bytes));
  setWindowTitle(QStringLiteral("Recover Data - ") + FromBytes(chosen.Path));
}

}  // namespace tb::app
