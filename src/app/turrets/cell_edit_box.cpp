/*
 * Opens the in-place number box over a chart cell and the cell's context menu. OpenCellEditBox
 * builds the box with MakeNumberBox, lays it over the cell, fills in the value and wires the
 * spec's callbacks. Edited runs on each text change, while Done or Cancelled run through a key
 * filter parented to the box, so the filter goes when the box is deleted.
 */
#include "turrets/cell_edit_box.h"

#include <QKeyEvent>

#include "shell/edit_helpers.h"
#include "turrets/editor_boxes.h"
#include "turrets/editor_controls.h"

namespace tb::app {

namespace {

// Enter ends the edit; Escape takes it back when the chart can, else ends it too.
class DoneKeys final : public QObject {
 public:
  DoneKeys(QLineEdit* box, std::function<void()> done, std::function<void()> cancelled)
      : QObject(box), done_(std::move(done)), cancelled_(std::move(cancelled)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Escape with a Cancelled callback restores the value instead of ending the edit. Enter and
    // Escape are consumed either way, so the box itself never sees them.
    if (key == Qt::Key_Escape && cancelled_) {
      cancelled_();
      return true;
    }
    // Other keys return false and reach the box as usual.
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape) return false;
    if (done_) done_();
    return true;
  }

 private:
  std::function<void()> done_;
  std::function<void()> cancelled_;
};

}  // namespace

QLineEdit* OpenCellEditBox(QWidget* chart, const CellEditBoxSpec& spec) {
  QLineEdit* box = MakeNumberBox(chart, spec.Name, spec.Refused, spec.MaxLength, spec.Rect.width());
  // Replaces the right alignment that MakeNumberBox gives.
  box->setAlignment(Qt::AlignCenter);
  box->setFrame(false);
  if (spec.FontPixels > 0) {
    QFont font = box->font();
    font.setPixelSize(spec.FontPixels);
    box->setFont(font);
  }
  box->setGeometry(spec.Rect);
  SetDefTag(box, spec.StockText);
  // The text is set before Edited is connected, so showing the starting value stores nothing.
  box->setText(QString::number(spec.Value));
  // Every change of the text stores, so that "Reset to stock value" (which sets the text) does too.
  if (spec.Edited) QObject::connect(box, &QLineEdit::textChanged, chart, spec.Edited);
  box->installEventFilter(new DoneKeys(box, spec.Done, spec.Cancelled));
  box->show();
  box->setFocus();
  box->selectAll();
  return box;
}

void ColourCellEditBox(QLineEdit* box, const Rgb& text, const Rgb& background) {
  if (!box) return;
  QPalette palette = box->palette();
  palette.setColor(QPalette::Text, QColor(text.Red, text.Green, text.Blue));
  palette.setColor(QPalette::Base, QColor(background.Red, background.Green, background.Blue));
  box->setPalette(palette);
}

QMenu* ShowCellMenu(QWidget* chart, const QPoint& globalPos, bool canReset,
                    std::function<void()> reset) {
  auto* menu = new QMenu(chart);
  // The menu deletes itself on close, so the returned pointer is only good while it is open; popup
  // does not wait for a choice.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* action = menu->addAction(QString::fromLatin1(kResetToStockCaption));
  action->setObjectName(QStringLiteral("mnuResetToStock"));
  action->setEnabled(canReset);
  QObject::connect(action, &QAction::triggered, chart, std::move(reset));
  menu->popup(globalPos);
  return menu;
}

}  // namespace tb::app
