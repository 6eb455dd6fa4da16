#include "turrets/cell_edit_box.h"

#include <QKeyEvent>

#include "shell/edit_helpers.h"
#include "turrets/editor_boxes.h"

namespace tb::app {

namespace {

// Enter or Escape ends the edit.
class DoneKeys final : public QObject {
 public:
  DoneKeys(QLineEdit* box, std::function<void()> done) : QObject(box), done_(std::move(done)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape) return false;
    if (done_) done_();
    return true;
  }

 private:
  std::function<void()> done_;
};

}  // namespace

QLineEdit* OpenCellEditBox(QWidget* chart, const CellEditBoxSpec& spec) {
  QLineEdit* box = MakeNumberBox(chart, spec.Name, spec.Refused, spec.MaxLength, spec.Rect.width());
  box->setAlignment(Qt::AlignCenter);
  box->setFrame(false);
  if (spec.FontPixels > 0) {
    QFont font = box->font();
    font.setPixelSize(spec.FontPixels);
    box->setFont(font);
  }
  box->setGeometry(spec.Rect);
  SetDefTag(box, spec.StockText);
  box->setText(QString::number(spec.Value));
  if (spec.Edited) QObject::connect(box, &QLineEdit::textEdited, chart, spec.Edited);
  box->installEventFilter(new DoneKeys(box, spec.Done));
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

}  // namespace tb::app
