#pragma once

// What the frame adds to every edit control of an editor window, whoever built it: a
// "Reset to stock value" entry in the context menu of a control that differs from stock, the
// frame's Ctrl+Z / Ctrl+Y over the boxes' own undo, and a new undo step whenever the focus
// moves (typing in one box is one step).

#include <QObject>
#include <QPointer>

class QMenu;
class QWidget;

namespace tb::app {

class EditorWindow;

class EditorControls final : public QObject {
  Q_OBJECT

 public:
  explicit EditorControls(EditorWindow& editor);
  ~EditorControls() override;

  // The context menu of a control in the window: nullptr when the frame leaves the control's
  // own menu alone. The caller shows and deletes it.
  QMenu* ContextMenuFor(QWidget* control) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool InWindow(const QObject* object) const;

  EditorWindow& editor_;
};

// The entry's caption.
inline constexpr const char* kResetToStockCaption = "Reset to stock value";

}  // namespace tb::app
