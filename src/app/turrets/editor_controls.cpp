#include "turrets/editor_controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include "core/session.h"
#include "shell/edit_helpers.h"
#include "turrets/editor_window.h"

namespace tb::app {

namespace {

// Ctrl+Z, Ctrl+Y and the platform's own undo and redo keys.
bool IsUndoOrRedoKey(const QKeyEvent* key) {
  if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) return true;
  return key->key() == Qt::Key_Y && key->modifiers() == Qt::ControlModifier;
}

// Boxes whose own Ctrl+Z gives way to the frame's; the search boxes keep theirs.
bool TakesFrameUndo(const QObject* object) {
  const auto* box = qobject_cast<const QLineEdit*>(object);
  return box && !box->objectName().startsWith(QStringLiteral("txtFind"));
}

}  // namespace

EditorControls::EditorControls(EditorWindow& editor) : QObject(&editor), editor_(editor) {
  qApp->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* /*old*/, QWidget* now) {
    if (now && InWindow(now)) editor_.Session().History.Seal();
  });
}

EditorControls::~EditorControls() {
  qApp->removeEventFilter(this);
}

bool EditorControls::InWindow(const QObject* object) const {
  const auto* widget = qobject_cast<const QWidget*>(object);
  return widget && widget != &editor_ && editor_.isAncestorOf(widget);
}

QMenu* EditorControls::ContextMenuFor(QWidget* control) const {
  if (!CanResetToStock(control)) return nullptr;
  QMenu* menu = nullptr;
  if (auto* box = qobject_cast<QLineEdit*>(control)) {
    menu = box->createStandardContextMenu();
    // Undo and redo are the window's (Edit menu): the box's own would only confuse.
    for (QAction* action : menu->actions()) {
      if (action->text().startsWith(QStringLiteral("&Undo")) ||
          action->text().startsWith(QStringLiteral("&Redo"))) {
        action->setVisible(false);
      }
    }
    menu->addSeparator();
  } else {
    menu = new QMenu(control);
  }
  QAction* reset = menu->addAction(QString::fromLatin1(kResetToStockCaption));
  reset->setObjectName(QStringLiteral("mnuResetToStock"));
  QPointer<QWidget> target(control);
  connect(reset, &QAction::triggered, control, [this, target] {
    if (!target) return;
    const SeparateStep step(editor_.Session().History);  // not joined to the typing before
    ResetToStock(target);
  });
  return menu;
}

bool EditorControls::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ContextMenu: {
      if (!InWindow(watched)) break;
      auto* control = static_cast<QWidget*>(watched);
      // A list's or a box's inner parts pass the event to the control itself.
      if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QComboBox*>(control) &&
          !qobject_cast<QAbstractButton*>(control)) {
        break;
      }
      QMenu* menu = ContextMenuFor(control);
      if (!menu) break;
      menu->setAttribute(Qt::WA_DeleteOnClose);
      menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    }
    case QEvent::ShortcutOverride:
      // Left unaccepted, the key goes to the window's Undo / Redo actions.
      if (editor_.UndoAction() && TakesFrameUndo(watched) && InWindow(watched) &&
          IsUndoOrRedoKey(static_cast<QKeyEvent*>(event))) {
        event->ignore();
        return true;
      }
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tb::app
