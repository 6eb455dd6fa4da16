/*
 * Drives start-up: it seeds the random generator, reads the settings, starts the log and parses
 * the command line. It then either plays a splash script in test mode and exits, or loads the
 * master database and the windows through the host. DoPrimarySetup loads standard.dtb behind the
 * loading window, and LoadModule wraps each window load so out of memory can be retried. A failure
 * closes the loading window and returns Exit. Success opens a project named on the command line
 * and shows the main window.
 */
#include "core/startup.h"

#include "core/command_line.h"
#include "core/errors.h"
#include "core/file_io.h"
#include "core/session.h"
#include "core/text.h"
#include "data/master_database.h"

namespace tb {

namespace {

// CR LF is appended so each message in the loading window lands on its own line.
std::string Line(std::string_view text) {
  return std::string(text) + std::string(kCrLf);
}

// Runs one window-loading step; out of memory offers a retry, anything else ends start-up.
bool LoadModule(Session& session, const std::function<int()>& load) {
  // The loop repeats only while the user answers Retry to an out-of-memory error; any other error
  // code shows an internal-error box and returns false.
  while (true) {
    const int error = load();
    if (error == 0) return true;
    Message message;
    message.Title = ErrorDescription(error);
    if (error == kErrOutOfMemory) {
      message.Text =
          "Could not load all of KVTB's modules.  Please free up some additional memory and try "
          "again.";
      message.Buttons = MessageButtons::RetryCancel;
      message.Icon = MessageIcon::Critical;
      if (session.Ui.ShowMessage(message) == Answer::Retry) continue;
      return false;
    }
    message.Text = "Internal Error #" + std::to_string(error) +
                   " while loading KVTB's modules.  KVTB cannot start.";
    message.Icon = MessageIcon::Critical;
    session.Ui.ShowMessage(message);
    return false;
  }
}

void MakeProgramFolderCurrent(const Session& session) {
  std::error_code ec;
  // The error_code overload keeps a failure to change folder from throwing, and that failure is
  // ignored.
  std::filesystem::current_path(session.ProgramFolder, ec);
}

}  // namespace

bool DoPrimarySetup(Session& session, StartupHost& host) {
  session.WriteLog("Module1.DoPrimarySetup[", true);
  // The switch can only turn debug mode on. The log line appears only when debug mode was not
  // already on.
  if (Contains(session.CommandLine, kDebugSwitch)) {
    if (!session.DebugMode) session.WriteLog("{\\cf2 * Debugging Functions activated!}");
    session.DebugMode = true;
  }
  session.EasterEggMode = Contains(session.CommandLine, kEasterEggSwitch);
  if (session.EasterEggMode) session.WriteLog("* Easter Eggs hidden in KVTB.  Can you find them?");
  MakeProgramFolderCurrent(session);

  host.LoadSplashWindow();
  host.ShowLoadingWindow();
  session.Ui.SetBusyPointer(true);
  session.Ui.DrawText(Line("Loading master data file..."));
  // A result of zero or below from ReadMasterFile is fatal. The busy pointer is reset and the
  // loading window closed before false is returned.
  if (ReadMasterFile(session, session.InProgramFolder("standard.dtb")) <= 0) {
    session.WriteLog("{\\cf12 FATAL ERROR!!  Could not load {\\cf13 Standard.dtb.}}", true);
    session.Ui.SetBusyPointer(false);
    host.CloseLoadingWindow();
    return false;
  }
  session.Ui.DrawText(
      Line("Loading data for " + session.StandardInfo.StandardID + " standard...."));
  session.Ui.SetBusyPointer(false);
  session.WriteLog("]KVTB Databases loaded and ready for use");
  return true;
}

StartupResult RunStartup(Session& session, StartupHost& host, const std::string& commandLine) {
  // The seed is the seconds since midnight, so two starts within the same second get the same
  // random sequence.
  session.Random.seed(static_cast<unsigned>(session.Time.SecondsSinceMidnight()));
  session.StandardInfo.Corequisites.clear();
  session.StandardInfo.Notes.clear();
  session.CommandLine = commandLine;
  MakeProgramFolderCurrent(session);

  // The settings are read before the log is configured, because the log takes KeepLog from them.
  session.Settings =
      ReadSettings(session.ProgramFolder, session.Ui, session.RecentFiles, session.DebugMode);
  session.Log.Configure(session.ProgramFolder, session.Settings.KeepLog, &session.Time);
  session.Log.StartLog();
  session.Log.CheckLastSession(session.Ui);

  session.WriteLog("Module1.Main[");
  session.WriteLog("Command Line = {\\cf2 " + commandLine + "}");

  const CommandLine parsed = ParseCommandLine(commandLine, IsProjectFilePath);
  // In test mode with no script named, a file dialog opens in the splash folder. Cancelling it
  // leaves the name empty, and start-up goes on as a normal start.
  if (parsed.TestScript) {
    session.WriteLog("* Splash screen debug mode");
    session.SplashScriptName = parsed.TestScriptName;
    if (session.SplashScriptName.empty()) {
      FileDialogRequest request;
      request.Kind = FileDialogKind::Open;
      request.Filter = "Kervane Splash Screen Data Files|*.dtb";
      request.Title = "Select a splash screen to debug";
      request.InitialFolder = PathToBytes(session.ProgramFolder / "splash");
      request.MustExist = true;
      const FileDialogResult chosen = session.Ui.ShowFileDialog(request);
      if (chosen.Accepted) session.SplashScriptName = FileNamePart(chosen.Path);
    }
    if (!session.SplashScriptName.empty()) {
      host.RunSplashTest();
      return StartupResult::Exit;
    }
  }
  if (parsed.Script) {
    session.SplashScriptName = parsed.ScriptName;
    session.WriteLog("* Using " + parsed.ScriptName + " as splash screen");
  }
  if (!parsed.ProjectPath.empty()) {
    session.WriteLog("* Will load " + parsed.ProjectPath + " after startup");
  }

  // The standard set is reset before the master database loads, and the project set only after
  // that load has succeeded.
  ResetDataSet(session, session.StandardSet);
  if (!DoPrimarySetup(session, host)) return StartupResult::Exit;
  ResetDataSet(session, session.ProjectSet);

  // The main window loads before the weapons editor. A failure in either closes the loading window
  // and ends start-up.
  if (!LoadModule(session, [&] { return host.LoadMainWindow(); })) {
    host.CloseLoadingWindow();
    return StartupResult::Exit;
  }
  session.Ui.DrawText(Line("Loading KVTB modules..."));
  if (!LoadModule(session, [&] { return host.LoadWeaponsEditor(); })) {
    host.CloseLoadingWindow();
    return StartupResult::Exit;
  }

  if (!parsed.ProjectPath.empty()) {
    // The path is tested again here. If it fails IsProjectFilePath, it is only logged and start-up
    // continues without a project.
    if (IsProjectFilePath(parsed.ProjectPath)) {
      session.Ui.DrawText(Line("Loading " + FileNamePart(parsed.ProjectPath) + " ... "));
      host.LoadProject(parsed.ProjectPath);
    } else {
      session.WriteLog("* Command-line {\\cf3 " + parsed.ProjectPath + "} not found");
    }
  }
  session.Ui.DrawText(Line("Done!"));
  host.ShowMainWindow();
  session.WriteLog("]KVTB2.0 ready for use!");
  return StartupResult::Ready;
}

}  // namespace tb
