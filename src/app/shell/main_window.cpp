#include "shell/main_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

#include "core/file_io.h"
#include "core/settings.h"
#include "core/status_text.h"
#include "core/version.h"
#include "shell/text_codec.h"

namespace tb::app {

MainWindow::MainWindow(Session& session, QWidget* parent) : QMainWindow(parent), session_(session) {
  setObjectName(QStringLiteral("formMain"));
  setWindowTitle(QStringLiteral("Kervane Tinkerbay v2.0"));
  setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
  BuildMenus();
  BuildStatusBar();
  resize(640, 196);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().topLeft());
  }
  logTimer_.setInterval(500);
  connect(&logTimer_, &QTimer::timeout, this, [this] { session_.Log.FlushLog(); });
  statusTimer_.setSingleShot(true);
  connect(&statusTimer_, &QTimer::timeout, this, [this] { SetStatus(""); });
}

void MainWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  QAction* exit = file->addAction(QStringLiteral("E&xit KVTB 2.0"));
  connect(exit, &QAction::triggered, this, &QWidget::close);
}

void MainWindow::BuildStatusBar() {
  msgPanel_ = new QLabel(this);
  filePanel_ = new QLabel(this);
  modePanel_ = new QLabel(this);
  modePanel_->setToolTip(QStringLiteral("The version of KV that this mod will use"));
  verPanel_ = new QLabel(FromBytes(ProgramVersionText()), this);
  verPanel_->setToolTip(QStringLiteral("Use the last three digits for tech support"));
  statusBar()->addWidget(msgPanel_, 1);
  statusBar()->addPermanentWidget(filePanel_);
  statusBar()->addPermanentWidget(modePanel_);
  statusBar()->addPermanentWidget(verPanel_);
  RefreshPanels();
}

void MainWindow::RefreshPanels() {
  const std::string& fileName = session_.ProjectSet.FileName;
  filePanel_->setText(QStringLiteral("  ") + (fileName.empty()
                                                  ? QStringLiteral("Untitled KV Mod")
                                                  : FromBytes(FileNamePart(fileName))));
  modePanel_->setText(QStringLiteral("  ") + FromBytes(session_.ProjectSet.Standard));
}

void MainWindow::SetStatus(const std::string& message) {
  const StatusText status = ParseStatusText(message);
  msgPanel_->setText(FromBytes(status.Text));
  RefreshPanels();
  statusTimer_.start(status.DisplayMs);
}

void MainWindow::StartTimers() {
  logTimer_.start();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  WriteSettings(session_.ProgramFolder, session_.Settings, session_.RecentFiles,
                session_.DebugMode);
  session_.Log.WriteShutdownLines();
  logTimer_.stop();
  event->accept();
}

}  // namespace tb::app
