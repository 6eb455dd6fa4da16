#pragma once

// Start-up: from the command line to the main window, with the master database loaded.

#include <string>

namespace tb {

struct Session;

// The windows start-up opens; the program implements them with Qt, kvtb and tests with
// nothing or with recorders.
class StartupHost {
 public:
  virtual ~StartupHost() = default;
  // The splash window; loading it plays the splash script.
  virtual void LoadSplashWindow() {}
  // Plays the chosen splash script in test mode; start-up ends afterwards.
  virtual void RunSplashTest() {}
  // The loading window "KVTB is loading!" at the top-left corner, and the busy pointer.
  virtual void ShowLoadingWindow() {}
  // 0, or an error code (7 out of memory) when the window could not be made.
  virtual int LoadMainWindow() { return 0; }
  virtual int LoadWeaponsEditor() { return 0; }
  // Opens a project named on the command line.
  virtual void LoadProject(const std::string& /*path*/) {}
  // Timers on, main window shown, splash and loading windows gone, weapons editor normal.
  virtual void ShowMainWindow() {}
  // The loading window goes (start-up failed).
  virtual void CloseLoadingWindow() {}
};

enum class StartupResult { Ready, Exit };

// Runs start-up with the session's program folder already set. On Exit the process ends.
StartupResult RunStartup(Session& session, StartupHost& host, const std::string& commandLine);

// Loads the master database; false when the process must end.
bool DoPrimarySetup(Session& session, StartupHost& host);

}  // namespace tb
