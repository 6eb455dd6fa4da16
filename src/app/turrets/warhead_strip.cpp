#include "turrets/warhead_strip.h"

#include <QHelpEvent>
#include <QLineEdit>
#include <QMouseEvent>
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

}  // namespace

WarheadStrip::WarheadStrip(EditorWindow& editor, QWidget* parent, Axis axis)
    : QWidget(parent), owner_(editor), axis_(axis) {
  setObjectName(axis == Axis::Targets ? QStringLiteral("picDmg") : QStringLiteral("picWeak"));
  setFixedSize(sizeHint());
}

int WarheadStrip::CellCount() const {
  return axis_ == Axis::Targets ? kTargetTypeCount : kWarheadRows;
}

int WarheadStrip::WarheadOf(int cell) const {
  return axis_ == Axis::Targets ? warhead_ : cell;
}

int WarheadStrip::TargetOf(int cell) const {
  return axis_ == Axis::Targets ? cell : target_;
}

QSize WarheadStrip::sizeHint() const {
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
  CloseEditor();
  target_ = target;
  update();
}

int WarheadStrip::CellAt(const QPoint& point) const {
  if (point.x() < 0 || point.y() < 0 || point.y() > kCellHeight) return -1;
  const int cell = point.x() / kCellWidth;
  return cell < CellCount() ? cell : -1;
}

QRect WarheadStrip::CellRect(int cell) const {
  return {cell * kCellWidth, 0, kCellWidth, kCellHeight};
}

void WarheadStrip::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  QFont font = painter.font();
  font.setPixelSize(9);  // "150%" fits a 23-pixel cell
  painter.setFont(font);
  const Session& session = owner_.Session();
  for (int index = 0; index < CellCount(); ++index) {
    const QRect cell = CellRect(index);
    const WarheadStripCell look = WarheadStripCellOf(session, WarheadOf(index), TargetOf(index));
    painter.fillRect(cell, ToColor(look.Background));
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(cell);
    painter.setPen(ToColor(look.Text));
    painter.drawText(cell, Qt::AlignCenter, QString::number(look.Value) + '%');
  }
}

bool WarheadStrip::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const int cell = CellAt(help->pos());
    const Session& session = owner_.Session();
    const auto& types = session.Master.TargetTypes;
    QString tip;
    if (cell >= 0 && axis_ == Axis::Targets && static_cast<std::size_t>(cell) < types.size()) {
      tip = FromBytes(types[static_cast<std::size_t>(cell)].Name);
    } else if (cell >= 0 && axis_ == Axis::Warheads) {
      tip = FromBytes(session.StandardSet.Warheads.Rows[static_cast<std::size_t>(cell + 1)].Name);
    }
    if (!tip.isEmpty()) {
      QToolTip::showText(help->globalPos(), tip, this, CellRect(cell));
    } else {
      QToolTip::hideText();
    }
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
  CloseEditor();
  const Session& session = owner_.Session();
  editCell_ = cell;
  const int warhead = WarheadOf(cell);
  const int target = TargetOf(cell);
  const QRect rect = CellRect(cell);
  const int stock = session.StandardSet.Warheads.Rows[static_cast<std::size_t>(warhead + 1)]
                        .Modifiers[static_cast<std::size_t>(target)];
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
  if (!editor_) return;
  QLineEdit* box = editor_;
  editor_ = nullptr;
  editCell_ = -1;
  box->hide();
  box->deleteLater();
  update();
}

void WarheadStrip::OnEdited(const QString& text) {
  if (!editor_) return;
  const auto value = ParseInteger(ToBytes(text));
  if (!value) return;
  SetWarheadStripCell(owner_.Session(), WarheadOf(editCell_), TargetOf(editCell_),
                      static_cast<int>(std::clamp<long long>(*value, 0, 32767)));
  ColourEditor();
  update();
  emit Edited();
}

void WarheadStrip::ColourEditor() {
  if (!editor_) return;
  const WarheadStripCell look =
      WarheadStripCellOf(owner_.Session(), WarheadOf(editCell_), TargetOf(editCell_));
  ColourCellEditBox(editor_, look.Text, look.Background);
}

}  // namespace tb::app
