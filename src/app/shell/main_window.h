#pragma once

// The main window: a strip at the top-left corner with the menus, the module bar, the help
// panel and the status bar. It owns the project commands and the program's timers.

#include <QLabel>
#include <QMainWindow>
#include <QTimer>

#include "core/session.h"

namespace tb::app {

class MainWindow final : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(Session& session, QWidget* parent = nullptr);

  void SetStatus(const std::string& message);
  // Starts the help tracker and the log flush (the end of start-up).
  void StartTimers();

  QLabel* MessagePanel() const { return msgPanel_; }
  QLabel* VersionPanel() const { return verPanel_; }
  QTimer& LogTimer() { return logTimer_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void BuildStatusBar();
  void RefreshPanels();

  Session& session_;
  QLabel* msgPanel_ = nullptr;
  QLabel* filePanel_ = nullptr;
  QLabel* modePanel_ = nullptr;
  QLabel* verPanel_ = nullptr;
  QTimer logTimer_;
  QTimer statusTimer_;
};

}  // namespace tb::app
