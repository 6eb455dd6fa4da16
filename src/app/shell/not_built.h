#pragma once

// Commands of parts of the program still to come: shown, but disabled and saying so in their
// tool tip and, while the mouse is over them, in the window's status line.

#include <QString>
#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace tb::app {

inline const QString kNotBuiltYet =
    QStringLiteral("Not available yet: still being built");

// Disables the entry and gives it the note as tool tip and status text.
void MarkNotBuiltYet(QAction* action);
// A button: its own tool tip (if any) followed by the note.
void MarkNotBuiltYet(QWidget* control);
// While the mouse is over a disabled entry of the menu (or of its submenus), `show` gets the
// entry's status text; menus show the entries' tool tips.
void ShowDisabledStatusTips(QMenu* menu, std::function<void(const QString&)> show);

}  // namespace tb::app
