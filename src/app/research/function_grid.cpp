/*
 * Paints the parameter grid itself and places one of two child editors, a line edit or a combo
 * box, over the value cell of the clicked row. Everything shown comes through the Host callbacks:
 * Current and Stock supply the records on each paint, Store writes a value back, and Refused
 * reports a rejected keystroke. row_ is the open row, counted from 1, with 0 meaning none.
 * filling_ is raised while OpenRow loads an editor, so the edit and choice handlers ignore
 * anything fired during loading. An event filter on both editors closes them on Return, Enter or
 * Escape.
 */
#include "research/function_grid.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <algorithm>

#include "core/numbers.h"
#include "research/function_types.h"
#include "research/research_editing.h"
#include "shell/edit_helpers.h"
#include "shell/text_codec.h"

namespace tb::app {

namespace {

const QColor kRuleGrey{192, 192, 192};
const QColor kYellow{255, 255, 0};

}  // namespace

FunctionGrid::FunctionGrid(Host host, QWidget* parent) : QWidget(parent), host_(std::move(host)) {
  setObjectName(QStringLiteral("picParams"));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setMouseTracking(true);
  box_ = new QLineEdit(this);
  box_->setObjectName(QStringLiteral("txtParam"));
  box_->installEventFilter(this);
  list_ = new QComboBox(this);
  list_->setObjectName(QStringLiteral("cboParam"));
  list_->installEventFilter(this);
  HideEditors();
  // TypedParam sorts each edit. Store makes the text the new accepted text and writes it through
  // the host, recolouring the box only if the host took it. Wait keeps a partial number in the box
  // without storing it. Refuse puts the last accepted text back.
  connect(box_, &QLineEdit::textEdited, this, [this](const QString& text) {
    const FunctionData* function = host_.Current();
    if (filling_ || row_ < 1 || !function) return;
    const std::string value = ToBytes(text);
    switch (TypedParam(function->Type, row_ - 1, value)) {
      case ParamTyping::Store:
        accepted_ = text;
        if (host_.Store(row_ - 1, value)) ColourEditor(box_, row_);
        break;
      case ParamTyping::Wait:  // the start of a number: kept in the box, not stored
        accepted_ = text;
        break;
      case ParamTyping::Refuse: {
        // Refused at the keystroke: the box keeps what it held, the status says why.
        const int cursor = std::max(0, box_->cursorPosition() - 1);
        box_->setText(accepted_);
        box_->setCursorPosition(std::min(cursor, static_cast<int>(accepted_.size())));
        // Refused is optional. Without it the keystroke is still undone, just not explained.
        if (host_.Refused) {
          host_.Refused(FunctionParamLabel(function->Type, row_ - 1) + " " +
                        FunctionParamProblem(function->Type, row_ - 1, value));
        }
        break;
      }
    }
  });
  // The chosen position is stored as its decimal text, so "Yes" in a No/Yes list is stored as "1".
  connect(list_, &QComboBox::activated, this, [this](int index) {
    if (filling_ || row_ < 1 || index < 0) return;
    if (host_.Store(row_ - 1, std::to_string(index))) ColourEditor(list_, row_);
  });
}

// The name column: 100 pixels, wider when a name of the type needs it.
int FunctionGrid::NameWidth() const {
  // Each name gets 8 pixels of slack on top of its width. A name 130 pixels wide makes the column
  // 138, and 100 stays the floor.
  int widest = 100;
  // NameWidth and RowCount allow an unset Current callback. The other helpers call it directly.
  const FunctionData* function = host_.Current ? host_.Current() : nullptr;
  const FunctionTypeInfo* type = function ? FindFunctionType(function->Type) : nullptr;
  if (!type) return widest;
  for (std::string_view name : type->ParamNames) {
    widest = std::max(widest, fontMetrics().horizontalAdvance(FromBytes(std::string(name))) + 8);
  }
  return widest;
}

int FunctionGrid::RowCount() const {
  const FunctionData* function = host_.Current ? host_.Current() : nullptr;
  return function ? FunctionParamCount(function->Type) : 0;
}

char FunctionGrid::SignatureOf(int row) const {
  const FunctionData* function = host_.Current();
  if (!function) return '-';
  const std::string_view signature = FunctionSignature(function->Type);
  // Row 0 and rows past the signature's length read as '-'. OpenRow opens no editor for '-' but
  // still makes the row current.
  return row >= 1 && row <= static_cast<int>(signature.size()) ? signature[row - 1] : '-';
}

bool FunctionGrid::DiffersFromStock(int row) const {
  const FunctionData* function = host_.Current();
  const FunctionData* stock = host_.Stock ? host_.Stock() : nullptr;
  // No row is marked as differing when there is no stock record, or when the type has been changed
  // away from the stock type.
  if (!function || !stock || stock->Type != function->Type) return false;
  return FunctionParam(*function, row - 1) != FunctionParam(*stock, row - 1);
}

QString FunctionGrid::ValueText(int row) const {
  const FunctionData* function = host_.Current();
  if (!function) return {};
  return FromBytes(
      FunctionParamShown(function->Type, SignatureOf(row), FunctionParam(*function, row - 1)));
}

QSize FunctionGrid::sizeHint() const {
  // The height is at least one row, even with no function, plus one pixel for the bottom rule.
  return {260, std::max(1, RowCount()) * kRowHeight + 1};
}

void FunctionGrid::Redraw() {
  setMinimumHeight(std::max(1, RowCount()) * kRowHeight + 1);
  updateGeometry();
  update();
}

void FunctionGrid::HideEditors() {
  box_->hide();
  list_->hide();
}

void FunctionGrid::ClearRow() {
  row_ = 0;
  HideEditors();
  Redraw();
}

void FunctionGrid::ColourEditor(QWidget* editor, int row) {
  ColourAgainstStock(editor, !DiffersFromStock(row));
}

void FunctionGrid::OpenRow(int row) {
  const FunctionData* function = host_.Current();
  // With no function or an out-of-range row, the open editor is closed instead.
  if (!function || row < 1 || row > RowCount()) {
    ClearRow();
    return;
  }
  row_ = row;
  HideEditors();
  Redraw();
  const int left = NameWidth() + 2;
  // The cell starts 2 pixels right of the name column. Its top is one pixel below the row's top
  // edge: row 3 gives y = 60 - 19 = 41 and a height of 19.
  const QRect cell(left, kRowHeight * row - 19, width() - left - 1, kRowHeight - 1);
  const std::string& value = FunctionParam(*function, row - 1);
  const char signature = SignatureOf(row);
  filling_ = true;
  if (signature == '#' || signature == '$') {
    // A '#' number is capped at kMostNumberParamLength characters. A '$' text may be up to 32767.
    box_->setMaxLength(signature == '#' ? kMostNumberParamLength : 32767);
    box_->setText(FromBytes(value));
    // accepted_ starts as the loaded text, so a first refused keystroke restores the stored value.
    accepted_ = box_->text();
    box_->setGeometry(cell);
    ColourEditor(box_, row);
    box_->show();
    box_->setFocus();
    box_->selectAll();
  } else if (signature == '!' || signature == '@') {
    list_->clear();
    if (signature == '!') {
      list_->addItems({QStringLiteral("No"), QStringLiteral("Yes")});
      // Any stored value other than "0" shows as "Yes".
      list_->setCurrentIndex(value != "0" ? 1 : 0);
    } else {
      for (std::string_view name : FunctionChoiceNames(function->Type)) {
        list_->addItem(FromBytes(std::string(name)));
      }
      // A value that is not an integer, or that is at or past the number of choices, leaves no
      // choice selected.
      list_->setCurrentIndex(ParseInteger(value).value_or(-1) < list_->count()
                                 ? static_cast<int>(ParseInteger(value).value_or(-1))
                                 : -1);
    }
    list_->setGeometry(cell);
    ColourEditor(list_, row);
    list_->show();
    list_->setFocus();
  }
  filling_ = false;
}

void FunctionGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const FunctionData* function = host_.Current();
  if (!function) return;
  const FunctionTypeInfo* type = FindFunctionType(function->Type);
  const int rows = RowCount();
  const int names = NameWidth();
  // With the base name width of 100 and kValueLeft of 105, values start 5 pixels right of the name
  // column. A 138-pixel column puts them at x 143.
  const int values = names + kValueLeft - 100;
  for (int row = 1; row <= rows; ++row) {
    const int top = (row - 1) * kRowHeight;
    // The open row's name cell is yellow. Its value cell is yellow only when the value differs
    // from stock.
    if (row == row_) painter.fillRect(QRect(0, top, names, kRowHeight), kYellow);
    if (DiffersFromStock(row)) {
      painter.fillRect(QRect(names + 1, top, width() - names - 1, kRowHeight), kYellow);
    }
    painter.setPen(Qt::black);
    const QString name =
        type ? FromBytes(std::string(type->ParamNames[static_cast<std::size_t>(row - 1)]))
             : QString();
    painter.drawText(QRect(2, top, names - 2, kRowHeight), Qt::AlignVCenter, name);
    painter.drawText(QRect(values, top, width() - values, kRowHeight), Qt::AlignVCenter,
                     ValueText(row));
    painter.setPen(kRuleGrey);
    painter.drawLine(0, top + kRowHeight, width(), top + kRowHeight);
  }
  painter.setPen(kRuleGrey);
  painter.drawLine(names, 0, names, rows * kRowHeight);
}

void FunctionGrid::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // The row is counted from 1: y from 0 to 19 gives row 1, and y 45 gives row 3.
  const int row = at.y() / kRowHeight + 1;
  // A click in the name column or below the last row closes the editor instead of opening one.
  if (at.x() < NameWidth() || row > RowCount()) {
    ClearRow();
    return;
  }
  OpenRow(row);
}

bool FunctionGrid::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == box_ || watched == list_) && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // The key is consumed here. Values were already stored at each keystroke, so closing rolls
    // nothing back, and row_ stays set, so its name cell stays yellow.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
      HideEditors();
      Redraw();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tb::app
