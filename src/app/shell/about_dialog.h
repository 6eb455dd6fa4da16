#pragma once

// "About KVTB 2.0..." (Help menu): a dialog of its own with the program's logo, title, version,
// credits and testers, and in debug mode the warning about the debugging functions.

#include <QDialog>

class QLabel;

namespace tb {
struct Session;
}

namespace tb::app {

class EditorHub;

class AboutDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit AboutDialog(const tb::Session& session, QWidget* parent = nullptr);

  // The debug-mode warning (empty outside debug mode).
  QLabel* DebugNotice() const { return lblDebug_; }

 private:
  QLabel* lblDebug_ = nullptr;
};

// Shows the about box modally over the main window.
void ShowAbout(EditorHub& hub);

}  // namespace tb::app
