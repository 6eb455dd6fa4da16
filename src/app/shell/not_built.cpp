/*
 * Disables commands that are not implemented yet and gives them a fixed note as tool tip and
 * status text. Menus do not report disabled entries as current, so `ShowDisabledStatusTips`
 * installs one `DisabledTips` event filter per menu and submenu. The filter watches mouse moves
 * and passes the status text of a hovered disabled entry to the caller's callback.
 */
#include "shell/not_built.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace tb::app {

namespace {

// Menus do not make disabled entries current, so their status texts are shown from here.
class DisabledTips final : public QObject {
 public:
  DisabledTips(QMenu* menu, std::function<void(const QString&)> show)
      : QObject(menu), menu_(menu), show_(std::move(show)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == menu_ && event->type() == QEvent::MouseMove) {
      const QAction* action =
          menu_->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
      // Only a disabled entry that has a non-empty status text counts; any other position clears
      // the choice.
      const QAction* shown = action && !action->isEnabled() && !action->statusTip().isEmpty()
                                 ? action
                                 : nullptr;
      // The callback runs only when the pointer reaches a different qualifying entry, not on every
      // move over the same one.
      if (shown && shown != last_) show_(shown->statusTip());
      last_ = shown;
    }
    // The base result is returned, so the menu still gets every mouse move and keeps its own
    // highlighting.
    return QObject::eventFilter(watched, event);
  }

 private:
  QMenu* menu_;
  std::function<void(const QString&)> show_;
  // A QPointer, so an action deleted while the menu is open reads as null rather than dangling.
  QPointer<const QAction> last_;
};

}  // namespace

void MarkNotBuiltYet(QAction* action) {
  if (!action) return;
  action->setEnabled(false);
  action->setToolTip(kNotBuiltYet);
  action->setStatusTip(kNotBuiltYet);
}

void MarkNotBuiltYet(QWidget* control) {
  if (!control) return;
  control->setEnabled(false);
  const QString own = control->toolTip();
  // An existing tool tip is kept and the note is appended after an em dash, so the button still
  // says what it would do.
  control->setToolTip(own.isEmpty() ? kNotBuiltYet : own + QStringLiteral(" \u2014 ") + kNotBuiltYet);
  control->setStatusTip(control->toolTip());
}

void ShowDisabledStatusTips(QMenu* menu, std::function<void(const QString&)> show) {
  if (!menu) return;
  menu->setToolTipsVisible(true);
  // The filter is parented to the menu, so it is deleted with the menu.
  menu->installEventFilter(new DisabledTips(menu, show));
  for (QAction* action : menu->actions()) {
    // Each submenu gets its own filter and a copy of `show`, recursively.
    if (action->menu()) ShowDisabledStatusTips(action->menu(), show);
  }
}

}  // namespace tb::app
