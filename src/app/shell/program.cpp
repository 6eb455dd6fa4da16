#include "shell/program.h"

#include <QApplication>
#include <new>

#include "core/errors.h"
#include "core/splash_player.h"
#include "data/file_loading.h"
#include "data/load_losses.h"
#include "turrets/editor_window.h"

namespace tb::app {

Program::Program(const Clock& clock) : session_(ui_, clock) {}

Program::~Program() {
  ui_.Loading = nullptr;
  ui_.StatusSink = nullptr;
  ui_.DialogParent = nullptr;
  session_.Hooks = {};
  if (editors_) editors_->ShuttingDown = true;
  main_.reset();
  editors_.reset();
}

StartupResult Program::Start(const std::filesystem::path& programFolder,
                             const std::string& commandLine) {
  session_.ProgramFolder = programFolder;
  return RunStartup(session_, *this, commandLine);
}

void Program::LoadSplashWindow() {
  splash_ = std::make_unique<SplashWindow>(SplashFolder(session_));
  // The window stays on screen as the script left it until the main window is shown.
  if (!PlaySplash(session_, *splash_, false)) splash_.reset();
}

void Program::RunSplashTest() {
  SplashWindow window(SplashFolder(session_));
  PlaySplash(session_, window, true);
}

void Program::ShowLoadingWindow() {
  loading_ = std::make_unique<LoadingWindow>();
  ui_.Loading = loading_.get();
  loading_->show();
  QApplication::processEvents();
}

int Program::LoadMainWindow() {
  try {
    editors_ = std::make_unique<EditorHub>(session_);
    main_ = std::make_unique<MainWindow>(session_, *editors_);
  } catch (const std::bad_alloc&) {
    return kErrOutOfMemory;
  }
  ui_.DialogParent = main_.get();
  ui_.StatusSink = [this](const std::string& status) { main_->SetStatus(status); };
  session_.Hooks.ProjectChanged = [this] { main_->ProjectChanged(); };
  session_.Hooks.ProjectKindChanged = [this](int kind) { editors_->ProjectKindChanged(kind); };
  session_.Hooks.RecentFilesChanged = [this] { main_->ShowRecentFiles(); };
  // A load also names the project in the status bar at once (a project given on the command
  // line loads before any status message would refresh it).
  session_.Hooks.RefreshEditors = [this](const DataSet& set) {
    editors_->RefreshEditors(set);
    main_->RefreshPanels();
  };
  session_.Hooks.ProcessEvents = [] { QApplication::processEvents(); };
  // The weapons editor stays disabled while a compile runs.
  session_.Hooks.CompileRunning = [this](bool running) {
    if (EditorWindow* weapons = editors_->Editor(kModuleWeapons)) weapons->setEnabled(!running);
  };
  return 0;
}

int Program::LoadWeaponsEditor() {
  try {
    editors_->OpenEditor(kModuleWeapons);
  } catch (const std::bad_alloc&) {
    return kErrOutOfMemory;
  }
  return 0;
}

void Program::LoadProject(const std::string& path) {
  const std::uint64_t before = session_.ProjectSet.BaseSerial;
  LoadFileByName(session_, path);
  // What reading it lost is named at once, and its file is not saved over unasked.
  if (session_.ProjectSet.BaseSerial != before && OpenDamagedUntitled(session_, path) && main_) {
    main_->SetStatus(LoadedStatus(session_, path));
  }
}

void Program::ShowMainWindow() {
  main_->StartTimers();
  main_->show();
  CloseLoadingWindow();
  if (EditorWindow* weapons = editors_->Editor(kModuleWeapons)) {
    weapons->showNormal();
    weapons->update();
  }
}

void Program::CloseLoadingWindow() {
  ui_.Loading = nullptr;
  loading_.reset();
  splash_.reset();
}

}  // namespace tb::app
