/*
 * Draws and edits one strip of the warheads chart. Each cell is turned into a warhead and target
 * pair by the axis, and WarheadStripCellOf gives that cell's colours and value. A double-click
 * opens a cell edit box. Its text goes through OnEdited into SetWarheadStripCell, which then emits
 * Edited. Stock values are read from the standard set's Warheads rows at warhead + 1, so warhead 0
 * is row 1.
 */
#include "turrets/warhead_strip.h"

#include <QHelpEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QToolTip>

#include "core/numbers.h"
#include "core/session.h"
#include "shell/edit_helpers.h"
#include "shell/text_codec.h"
#include "turrets/cell_edit_box.h"
#include "turrets/editor_boxes.h"
#include "turrets/editor_window.h"
#include "turrets/weapon_warhead_cells.h"

namespace tb::app {

namespace {

QColor ToColor(const Rgb& rgb) {
  return QColor(rgb.Red, rgb.Green, rgb.Blue);
}

// The font the cells' texts are drawn in: as large as lets "999%" (or a longer text) fit the
// cell, narrowed before it is made smaller, so that three digits stay readable.
QFont CellFont(QFont font, const QString& text, int room) {
  // Texts of up to four characters are measured as "999%", so "5%" and "100%" get the same font;
  // only a longer text such as "1000%" is measured itself.
  const QString widest = text.size() > 4 ? text : QStringLiteral("999%");
  // Sizes 10 down to 6 pixels, and at each size stretches 100 down to 62, are tried in that order;
  // the first pair that fits `room` wins, and when none fits the font stays at 6 pixels and
  // stretch 62.
  for (int pixels = 10; pixels >= 6; --pixels) {
    font.setPixelSize(pixels);
    for (int stretch : {100, 90, 80, 70, 62}) {
      font.setStretch(stretch);
      if (QFontMetrics(font).horizontalAdvance(widest) <= room) return font;
    }
  }
  return font;
}

QString CellText(int value) {
  return QString::number(value) + '%';
}

}  // namespace

WarheadStrip::WarheadStrip(EditorWindow& editor, QWidget* parent, Axis axis)
    : QWidget(parent), owner_(editor), axis_(axis) {
  setObjectName(axis == Axis::Targets ? QStringLiteral("picDmg") : QStringLiteral("picWeak"));
  // The size is fixed, so the strip never stretches with its layout.
  setFixedSize(sizeHint());
}

int WarheadStrip::CellCount() const {
  return axis_ == Axis::Targets ? kTargetTypeCount : kWarheadRows;
}

int WarheadStrip::WarheadOf(int cell) const {
  // Along Targets every cell shares warhead_ and the cell number is the target; along Warheads the
  // roles swap and target_ is shared.
  return axis_ == Axis::Targets ? warhead_ : cell;
}

int WarheadStrip::TargetOf(int cell) const {
  return axis_ == Axis::Targets ? cell : target_;
}

QSize WarheadStrip::sizeHint() const {
  // The extra pixel leaves room for the last cell's right and bottom outline: 13 target cells give
  // 13 × 23 + 1 = 300 by 21 pixels.
  return {CellCount() * kCellWidth + 1, kCellHeight + 1};
}

void WarheadStrip::SetWarhead(int warhead) {
  CloseEditor();
  warhead_ = warhead;
  update();
}

void WarheadStrip::SetTarget(int target) {
  if (target == target_) {  // the same column: an open box stays
    update();
    return;
  }
  // A new column puts a different chart value under the box's cell, so any open box is closed
  // before target_ changes.
  CloseEditor();
  target_ = target;
  update();
}

int WarheadStrip::CellAt(const QPoint& point) const {
  // Points left of, above or below the cell row give -1, and an x past the last cell gives -1
  // through the count check.
  if (point.x() < 0 || point.y() < 0 || point.y() > kCellHeight) return -1;
  const int cell = point.x() / kCellWidth;
  return cell < CellCount() ? cell : -1;
}

QRect WarheadStrip::CellRect(int cell) const {
  return {cell * kCellWidth, 0, kCellWidth, kCellHeight};
}

void WarheadStrip::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const Session& session = owner_.Session();
  for (int index = 0; index < CellCount(); ++index) {
    const QRect cell = CellRect(index);
    // Each cell's colours and number come from WarheadStripCellOf for its own warhead and target
    // pair.
    const WarheadStripCell look = WarheadStripCellOf(session, WarheadOf(index), TargetOf(index));
    painter.fillRect(cell, ToColor(look.Background));
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(cell);
    painter.setPen(ToColor(look.Text));
    const QString text = CellText(look.Value);
    painter.setFont(CellFont(font(), text, kCellWidth - 2));
    painter.drawText(cell, Qt::AlignCenter, text);
  }
}

bool WarheadStrip::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const int cell = CellAt(help->pos());
    const Session& session = owner_.Session();
    const auto& types = session.Master.TargetTypes;
    QString tip;
    // Along Targets the tip names the target type, if the master list has that many entries; along
    // Warheads it names the stock chart's row cell + 1.
    if (cell >= 0 && axis_ == Axis::Targets && static_cast<std::size_t>(cell) < types.size()) {
      tip = FromBytes(types[static_cast<std::size_t>(cell)].Name);
    } else if (cell >= 0 && axis_ == Axis::Warheads) {
      tip = FromBytes(session.StandardSet.Warheads.Rows[static_cast<std::size_t>(cell + 1)].Name);
    }
    if (!tip.isEmpty()) {
      // A value that differs from the stock chart's: the stock value too.
      const int warhead = WarheadOf(cell);
      const int target = TargetOf(cell);
      // The pair is range-checked before the stock row is indexed. Example: project value 120
      // against stock 100 gives the name, then "Stock: 100%" on a second line.
      if (warhead >= 0 && warhead < kWarheadRows && target >= 0 && target < kTargetTypeCount) {
        const int stock = session.StandardSet.Warheads.Rows[static_cast<std::size_t>(warhead + 1)]
                              .Modifiers[static_cast<std::size_t>(target)];
        if (WarheadStripCellOf(session, warhead, target).Value != stock) {
          tip += QStringLiteral("\nStock: ") + CellText(stock);
        }
      }
      // The tip is tied to the cell's rect, so moving into another cell asks for a new tip.
      QToolTip::showText(help->globalPos(), tip, this, CellRect(cell));
    } else {
      QToolTip::hideText();
    }
    // The tooltip event is always taken here, so QWidget shows no tip of its own.
    return true;
  }
  return QWidget::event(event);
}

void WarheadStrip::mouseDoubleClickEvent(QMouseEvent* event) {
  const int cell = CellAt(event->position().toPoint());
  if (cell >= 0) EditCell(cell);
}

void WarheadStrip::mousePressEvent(QMouseEvent* event) {
  CloseEditor();  // a click on the strip closes the box
  QWidget::mousePressEvent(event);
}

bool WarheadStrip::EditCell(int cell) {
  if (cell < 0 || cell >= CellCount()) return false;
  // Any open box is closed before editCell_ is repointed, so an old box never writes into the new
  // cell.
  CloseEditor();
  const Session& session = owner_.Session();
  editCell_ = cell;
  const int warhead = WarheadOf(cell);
  const int target = TargetOf(cell);
  const QRect rect = CellRect(cell);
  const int stock = session.StandardSet.Warheads.Rows[static_cast<std::size_t>(warhead + 1)]
                        .Modifiers[static_cast<std::size_t>(target)];
  // The box sits one pixel inside the cell's border and starts at the cell's current value, with
  // the stock value as its second text; edits go to OnEdited and its close request to CloseEditor.
  editor_ = OpenCellEditBox(
      this, {QStringLiteral("txtDmgEdit"),
             QRect(rect.x() + 1, rect.y() + 1, kCellWidth - 1, kCellHeight - 1),
             WarheadStripCellOf(session, warhead, target).Value, QString::number(stock) + '%',
             kPositiveIntBox, 3, 9, [this](const QString& text) { OnEdited(text); },
             [this] { CloseEditor(); }});
  ColourEditor();
  return true;
}

void WarheadStrip::CloseEditor() {
  // When CloseCellEditBox returns false, editCell_ keeps its value and nothing is redrawn.
  if (!CloseCellEditBox(editor_)) return;
  editCell_ = -1;
  update();
}

void WarheadStrip::OnEdited(const QString& text) {
  if (!editor_) return;
  const auto value = ParseInteger(ToBytes(text));
  // Text that does not parse as an integer, such as empty text, stores nothing, and the chart
  // keeps its last stored value.
  if (!value) return;
  SetWarheadStripCell(owner_.Session(), WarheadOf(editCell_), TargetOf(editCell_),
                      static_cast<int>(std::clamp<long long>(*value, 0, 32767)));
  ColourEditor();
  update();
  // Edited fires only after a value was stored, never for refused text.
  emit Edited();
}

void WarheadStrip::ColourEditor() {
  if (!editor_) return;
  const Session& session = owner_.Session();
  const int warhead = WarheadOf(editCell_);
  const int target = TargetOf(editCell_);
  const WarheadStripCell look = WarheadStripCellOf(session, warhead, target);
  // The box is marked against the stock value, then takes the cell's own text and background
  // colours, so it looks like the cell it covers.
  MarkCellAgainstStock(editor_, look.Value,
                       session.StandardSet.Warheads.Rows[static_cast<std::size_t>(warhead + 1)]
                           .Modifiers[static_cast<std::size_t>(target)]);
  ColourCellEditBox(editor_, look.Text, look.Background);
}

}  // namespace tb::app
