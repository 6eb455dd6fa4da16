/*
 * Builds and adjusts the controls of the editors' pages. Number boxes combine the numeric filter
 * with a TypingLimit filter. That filter counts what would stay in the box once the selection is
 * replaced and drops further printable keys at the limit. The other helpers set palettes, build
 * layouts, assign help numbers and set text under the editor's busy flag.
 */
#include "turrets/editor_boxes.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "shell/edit_helpers.h"
#include "turrets/editor_window.h"

namespace tb::app {

namespace {

class TypingLimit final : public QObject {
 public:
  TypingLimit(QLineEdit* box, int maxLength) : QObject(box), box_(box), max_(maxLength) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != box_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Shortcuts with Ctrl, Alt or Meta pass, so pasting is not held back by the limit.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
      return false;
    }
    const QString text = key->text();
    // Keys that type nothing printable, such as Backspace, Delete and the arrows, pass so that a
    // full box can still be edited.
    if (text.size() != 1 || !text[0].isPrint()) return false;
    // With a limit of 3, a box holding 100 with nothing selected keeps 3 and the key is dropped;
    // with 00 selected it keeps 1 and the key goes through.
    const qsizetype kept = box_->text().size() - box_->selectedText().size();
    return kept >= max_;
  }

 private:
  QLineEdit* box_;
  int max_;
};

}  // namespace

void InstallTypingLimit(QLineEdit* box, int maxLength) {
  // A null box or a limit of 0 or less installs nothing, which is how 0 means no limit. The filter
  // is parented to the box and goes with it.
  if (box && maxLength > 0) box->installEventFilter(new TypingLimit(box, maxLength));
}

QLineEdit* MakeNumberBox(QWidget* parent, const QString& name, const std::string& refused,
                         int maxLength, int width) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  InstallNumericFilter(box, refused, 0);
  InstallTypingLimit(box, maxLength);
  box->setFixedWidth(width);
  box->setAlignment(Qt::AlignRight);
  return box;
}

QLineEdit* MakeTextBox(QWidget* parent, const QString& name, int maxLength) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  TextBoxRule rule;
  rule.MaxLength = static_cast<std::size_t>(maxLength);
  SetTextRule(box, rule);
  return box;
}

QLineEdit* MakeLockedBox(QWidget* parent, const QString& name, int width) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  // NoFocus keeps Tab and clicks out of a box the user cannot change.
  box->setFocusPolicy(Qt::NoFocus);
  box->setFixedWidth(width);
  box->setAlignment(Qt::AlignRight);
  SetGrey(box);
  return box;
}

void SetGrey(QLineEdit* box) {
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, kDisabledGrey);
  box->setPalette(palette);
}

void SetTextColour(QWidget* control, const QColor& colour) {
  QPalette palette = control->palette();
  // Labels paint their text with WindowText and buttons with ButtonText, so both roles are set.
  SetEnabledColour(palette, QPalette::WindowText, colour);
  SetEnabledColour(palette, QPalette::ButtonText, colour);
  control->setPalette(palette);
}

QLabel* MakeCaption(QWidget* parent, const QString& text) {
  return new QLabel(text, parent);
}

TwoColumnPage MakeTwoColumnPage(QWidget* parent) {
  TwoColumnPage page;
  page.Page = new QWidget(parent);
  auto* columns = new QHBoxLayout(page.Page);
  page.Left = new QVBoxLayout;
  page.Right = new QVBoxLayout;
  // Equal stretch on both columns gives them the same width; the column layouts get their parent
  // when they are added here.
  columns->addLayout(page.Left, 1);
  columns->addLayout(page.Right, 1);
  return page;
}

QGroupBox* MakeFrame(QWidget* parent, const QString& caption, QGridLayout** layout) {
  auto* frame = new QGroupBox(caption, parent);
  auto* grid = new QGridLayout(frame);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(4);
  *layout = grid;
  return frame;
}

QHBoxLayout* MakeChartLegend(QWidget* parent, const QString& blueMeaning, const QString& redMeaning,
                             bool yellowCaption) {
  // The layout is returned without a parent, so the caller must add it to one; the labels already
  // belong to `parent`.
  auto* legend = new QHBoxLayout;
  auto* blue = new QLabel(QStringLiteral("Blue ="), parent);
  SetTextColour(blue, QColor(0, 0, 255));
  auto* red = new QLabel(QStringLiteral("Red ="), parent);
  SetTextColour(red, QColor(255, 0, 0));
  auto* custom = new QLabel(QStringLiteral("Custom Data"), parent);
  custom->setStyleSheet(
      QStringLiteral("QLabel { border: 3px double rgb(255,255,0); "
                     "padding: 1px 4px; background: rgb(255,255,128); }"));
  legend->addWidget(blue);
  legend->addWidget(new QLabel(blueMeaning, parent));
  legend->addSpacing(16);
  legend->addWidget(red);
  legend->addWidget(new QLabel(redMeaning, parent));
  legend->addSpacing(16);
  if (yellowCaption) {
    auto* yellow = new QLabel(QStringLiteral("Yellow ="), parent);
    SetTextColour(yellow, kChangedTextColour);
    legend->addWidget(yellow);
  }
  legend->addWidget(custom);
  legend->addStretch(1);
  return legend;
}

void NumberHelpIds(QWidget* page, int first) {
  int next = first;
  for (QWidget* child : page->findChildren<QWidget*>()) {
    // Only these control kinds are numbered, in the order findChildren returns them. Labels and
    // frames use no number, so with `first` at 100 a box, a label and a combo box get 100 and 101.
    if (qobject_cast<QLineEdit*>(child) || qobject_cast<QComboBox*>(child) ||
        qobject_cast<QAbstractButton*>(child) || qobject_cast<QPlainTextEdit*>(child) ||
        qobject_cast<QTreeWidget*>(child)) {
      SetHelpId(child, next++);
    }
  }
}

void SetBoxQuietly(EditorWindow& editor, QLineEdit* box, const QString& text) {
  // The previous flag is restored rather than cleared, so calling this inside a busy section
  // leaves the editor busy.
  const bool wasBusy = editor.Busy();
  editor.SetBusy(true);
  box->setText(text);
  editor.SetBusy(wasBusy);
}

}  // namespace tb::app
