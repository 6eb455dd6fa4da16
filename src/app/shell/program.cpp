#include "shell/program.h"

#include <QApplication>
#include <new>

#include "core/errors.h"

namespace tb::app {

Program::Program(const Clock& clock) : session_(ui_, clock) {}

Program::~Program() {
  ui_.Loading = nullptr;
}

StartupResult Program::Start(const std::filesystem::path& programFolder,
                             const std::string& commandLine) {
  session_.ProgramFolder = programFolder;
  return RunStartup(session_, *this, commandLine);
}

void Program::ShowLoadingWindow() {
  loading_ = std::make_unique<LoadingWindow>();
  ui_.Loading = loading_.get();
  loading_->show();
  QApplication::processEvents();
}

int Program::LoadMainWindow() {
  try {
    main_ = std::make_unique<MainWindow>(session_);
  } catch (const std::bad_alloc&) {
    return kErrOutOfMemory;
  }
  ui_.DialogParent = main_.get();
  ui_.StatusSink = [this](const std::string& status) { main_->SetStatus(status); };
  session_.Hooks.RecentFilesChanged = [] {};
  return 0;
}

int Program::LoadWeaponsEditor() {
  return 0;
}

void Program::LoadProject(const std::string& /*path*/) {}

void Program::ShowMainWindow() {
  main_->StartTimers();
  main_->show();
  CloseLoadingWindow();
}

void Program::CloseLoadingWindow() {
  ui_.Loading = nullptr;
  loading_.reset();
}

}  // namespace tb::app
