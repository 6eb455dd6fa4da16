#pragma once

// The message panel of a status bar: an icon and a text set with the status syntax
// "<icon digit>|<text>[|<seconds>]", cleared after the display time. Clicking it while it shows
// text opens the text in a "Status Message" box.

#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

namespace tb {
class UserInteraction;
}

namespace tb::app {

class StatusPanel final : public QWidget {
  Q_OBJECT

 public:
  StatusPanel(UserInteraction& ui, QWidget* parent = nullptr);

  // Shows the message and restarts the clear timer with its display time.
  void Show(const std::string& message);
  QString Text() const { return text_->text(); }
  int IconCode() const { return code_; }
  QTimer& ClearTimer() { return clearTimer_; }
  // The "Status Message" box for the text shown now (what a click does).
  void ShowBox();

  // Called after every Show (the main window refreshes its other panels).
  std::function<void()> AfterShow;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  UserInteraction& ui_;
  QLabel* icon_;
  QLabel* text_;
  int code_ = 0;
  QTimer clearTimer_;
};

}  // namespace tb::app
