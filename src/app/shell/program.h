#pragma once

// One run of the program: the session with its Qt interaction, and the windows of start-up.

#include <memory>
#include <string>

#include "core/clock.h"
#include "core/session.h"
#include "core/startup.h"
#include "shell/editor_hub.h"
#include "shell/loading_window.h"
#include "shell/main_window.h"
#include "shell/qt_interaction.h"
#include "shell/splash_window.h"

namespace tb::app {

class Program final : public StartupHost {
 public:
  explicit Program(const Clock& clock);
  ~Program() override;

  // Runs start-up on the given program folder and command line.
  StartupResult Start(const std::filesystem::path& programFolder, const std::string& commandLine);

  tb::Session& Session() { return session_; }
  QtInteraction& Interaction() { return ui_; }
  MainWindow* Main() const { return main_.get(); }
  EditorHub* Editors() const { return editors_.get(); }
  LoadingWindow* Loading() const { return loading_.get(); }
  SplashWindow* Splash() const { return splash_.get(); }

  // StartupHost
  void LoadSplashWindow() override;
  void RunSplashTest() override;
  void ShowLoadingWindow() override;
  int LoadMainWindow() override;
  int LoadWeaponsEditor() override;
  void LoadProject(const std::string& path) override;
  void ShowMainWindow() override;
  void CloseLoadingWindow() override;

 private:
  QtInteraction ui_;
  tb::Session session_;
  std::unique_ptr<LoadingWindow> loading_;
  std::unique_ptr<SplashWindow> splash_;
  std::unique_ptr<EditorHub> editors_;
  std::unique_ptr<MainWindow> main_;
};

}  // namespace tb::app
