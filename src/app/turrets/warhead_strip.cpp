#include "turrets/warhead_strip.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QToolTip>

#include "core/numbers.h"
#include "core/session.h"
#include "shell/edit_helpers.h"
#include "shell/text_codec.h"
#include "turrets/editor_window.h"
#include "turrets/weapon_warhead_cells.h"
#include "turrets/weapons_editor_parts.h"

namespace tb::app {

namespace {

QColor ToColor(const Rgb& rgb) {
  return QColor(rgb.Red, rgb.Green, rgb.Blue);
}

// The font the cells' texts are drawn in: as large as lets "999%" (or a longer text) fit the
// cell, narrowed before it is made smaller, so that three digits stay readable.
QFont CellFont(QFont font, const QString& text, int room) {
  const QString widest = text.size() > 4 ? text : QStringLiteral("999%");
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

WarheadStrip::WarheadStrip(EditorWindow& editor, QWidget* parent)
    : QWidget(parent), owner_(editor) {
  setObjectName(QStringLiteral("picDmg"));
  setFixedSize(sizeHint());
}

QSize WarheadStrip::sizeHint() const {
  return {kTargetTypeCount * kCellWidth + 1, kCellHeight + 1};
}

void WarheadStrip::SetWarhead(int warhead) {
  CloseEditor();
  warhead_ = warhead;
  update();
}

int WarheadStrip::CellAt(const QPoint& point) const {
  if (point.x() < 0 || point.y() < 0 || point.y() > kCellHeight) return -1;
  const int target = point.x() / kCellWidth;
  return target < kTargetTypeCount ? target : -1;
}

QRect WarheadStrip::CellRect(int target) const {
  return {target * kCellWidth, 0, kCellWidth, kCellHeight};
}

void WarheadStrip::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const Session& session = owner_.Session();
  for (int target = 0; target < kTargetTypeCount; ++target) {
    const QRect cell = CellRect(target);
    const WarheadStripCell look = WarheadStripCellOf(session, warhead_, target);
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
    const int target = CellAt(help->pos());
    const auto& types = owner_.Session().Master.TargetTypes;
    if (target >= 0 && static_cast<std::size_t>(target) < types.size()) {
      const Session& session = owner_.Session();
      QString tip = FromBytes(types[static_cast<std::size_t>(target)].Name);
      const bool row = warhead_ >= 0 && warhead_ < kWarheadRows;
      const int stock =
          row ? session.StandardSet.Warheads.Rows[static_cast<std::size_t>(warhead_ + 1)]
                    .Modifiers[static_cast<std::size_t>(target)]
              : 0;
      if (row && WarheadStripCellOf(session, warhead_, target).Value != stock) {
        tip += QStringLiteral("\nStock: ") + CellText(stock);
      }
      QToolTip::showText(help->globalPos(), tip, this, CellRect(target));
    } else {
      QToolTip::hideText();
    }
    return true;
  }
  return QWidget::event(event);
}

void WarheadStrip::mouseDoubleClickEvent(QMouseEvent* event) {
  const int target = CellAt(event->position().toPoint());
  if (target >= 0) EditCell(target);
}

void WarheadStrip::mousePressEvent(QMouseEvent* event) {
  CloseEditor();  // a click on the strip closes the box
  QWidget::mousePressEvent(event);
}

bool WarheadStrip::EditCell(int target) {
  if (target < 0 || target >= kTargetTypeCount) return false;
  CloseEditor();
  const Session& session = owner_.Session();
  editTarget_ = target;
  auto* box = MakeNumberBox(this, QStringLiteral("txtDmgEdit"), kPositiveIntBox, 3, kCellWidth - 1);
  box->setAlignment(Qt::AlignCenter);
  box->setFrame(false);
  box->setFont(CellFont(font(), CellText(999), kCellWidth - 3));
  const QRect cell = CellRect(target);
  box->setGeometry(cell.x() + 1, cell.y() + 1, kCellWidth - 1, kCellHeight - 1);
  const int stock = session.StandardSet.Warheads.Rows[static_cast<std::size_t>(warhead_ + 1)]
                        .Modifiers[static_cast<std::size_t>(target)];
  SetDefTag(box, QString::number(stock) + '%');
  box->setText(QString::number(WarheadStripCellOf(session, warhead_, target).Value));
  editor_ = box;
  ColourEditor();
  connect(box, &QLineEdit::textEdited, this, &WarheadStrip::OnEdited);
  box->installEventFilter(this);
  box->show();
  box->setFocus();
  box->selectAll();
  return true;
}

void WarheadStrip::CloseEditor() {
  if (!editor_) return;
  QLineEdit* box = editor_;
  editor_ = nullptr;
  editTarget_ = -1;
  box->hide();
  box->deleteLater();
  update();
}

bool WarheadStrip::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      CloseEditor();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void WarheadStrip::OnEdited(const QString& text) {
  if (!editor_) return;
  const auto value = ParseInteger(ToBytes(text));
  if (!value) return;
  SetWarheadStripCell(owner_.Session(), warhead_, editTarget_,
                      static_cast<int>(std::clamp<long long>(*value, 0, 32767)));
  ColourEditor();
  update();
}

void WarheadStrip::ColourEditor() {
  if (!editor_) return;
  const WarheadStripCell look = WarheadStripCellOf(owner_.Session(), warhead_, editTarget_);
  QPalette palette = editor_->palette();
  palette.setColor(QPalette::Text, ToColor(look.Text));
  palette.setColor(QPalette::Base, ToColor(look.Background));
  editor_->setPalette(palette);
}

}  // namespace tb::app
