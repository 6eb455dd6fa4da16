/*
 * Picks and plays the start-up splash script. PlaySplash takes the script asked for on the command
 * line or in an open dialog, otherwise a random one from the folder's list, and falls back to the
 * default script once the list is empty. Each pick is located with ScriptPath, read and handed to
 * RunSplashScript. A script that cannot be found or that fails is dropped and the request cleared,
 * so the loop ends when one plays or nothing is left. The styles and the pause allowance are
 * created once, so they carry over from a failed script to the next.
 */
#include "core/splash_player.h"

#include <algorithm>
#include <limits>
#include <random>

#include "core/file_io.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/splash_script.h"
#include "core/splash_surface.h"
#include "core/text.h"

namespace tb {

namespace {

// A script named on the command line or chosen in a dialog: a file of the splash folder.
bool IsPlainFileName(std::string_view name) {
  // Only a bare name passes: no separator, no drive colon, not "." or "..", and not empty.
  return !name.empty() && name.find_first_of("/\\:") == std::string_view::npos && name != "." &&
         name != "..";
}

std::optional<std::filesystem::path> ScriptPath(const std::filesystem::path& folder,
                                                std::string_view name) {
  if (!IsPlainFileName(name)) return std::nullopt;
  // The folder is searched without regard to letter case, and a name that is not a regular file
  // there gives nullopt.
  const auto path = FindNoCase(folder, name);
  if (!IsRegularFile(path)) return std::nullopt;
  return path;
}

}  // namespace

std::filesystem::path SplashFolder(const Session& session) {
  return session.ProgramFolder / "splash";
}

std::vector<std::string> SplashScriptList(const std::filesystem::path& folder) {
  std::vector<std::string> names = FileNamesEndingWith(folder, ".dtb");
  std::erase_if(names,
                [](const std::string& name) { return EqualsNoCase(name, kDefaultSplashScript); });
  std::sort(names.begin(), names.end());
  return names;
}

bool PlaySplash(Session& session, SplashSurface& surface, bool testMode) {
  const std::string commandLine = ToLower(session.CommandLine);
  const std::filesystem::path folder = SplashFolder(session);
  session.WriteLog("formSplash.Form_Load[");

  // The dialog opens only when no name is set yet. "-script:" is matched in the lowercased command
  // line, so any case works, and cancelling leaves the name empty so a random script plays.
  if (session.SplashScriptName.empty() && Contains(commandLine, "-script:")) {
    FileDialogRequest request;
    request.Kind = FileDialogKind::Open;
    request.Filter = "KVTB Splash Screen Databases (*.dtb)|*.dtb";
    request.InitialFolder = PathToBytes(folder);
    request.MustExist = true;
    const FileDialogResult chosen = session.Ui.ShowFileDialog(request);
    session.SplashScriptName = chosen.Accepted ? FileNamePart(chosen.Path) : std::string();
  }

  std::vector<std::string> scripts = SplashScriptList(folder);
  SplashStyles styles = InitialSplashStyles();
  double allowance = kSplashPauseAllowance;
  bool defaultTried = false;
  // Removes by exact string only; a requested name that is not in the list removes nothing, but
  // the request is always cleared alongside it.
  auto forget = [&](const std::string& name) {
    scripts.erase(std::remove(scripts.begin(), scripts.end(), name), scripts.end());
  };

  // Each pass returns, removes a name, clears the request or marks the default as tried, so the
  // loop cannot repeat forever.
  while (true) {
    std::string name;
    if (!scripts.empty()) {
      if (!session.SplashScriptName.empty()) {
        name = session.SplashScriptName;
      } else {
        std::uniform_int_distribution<std::size_t> pick(0, scripts.size() - 1);
        name = scripts[pick(session.Random)];
      }
    } else if (!defaultTried && ScriptPath(folder, kDefaultSplashScript)) {
      name = std::string(kDefaultSplashScript);
    } else {
      session.WriteLog("]No splash script to play");
      return false;
    }
    // This also marks a request for the default script itself, so it is not played again as the
    // fallback.
    if (EqualsNoCase(name, kDefaultSplashScript)) defaultTried = true;

    const auto path = ScriptPath(folder, name);
    if (!path) {
      if (!session.SplashScriptName.empty()) {
        ShowInfo(session.Ui, "Could not locate " + name + " to use.");
        session.SplashScriptName.clear();
      }
      forget(name);
      continue;
    }

    session.WriteLog("Playing splash script {\\cf2 " + name + "}");
    SplashScriptRun run;
    run.ScriptName = name;
    run.TestMode = testMode;
    // One allowance is shared by all attempts of this start; test mode waits out every pause in
    // full.
    run.PauseAllowance = testMode ? nullptr : &allowance;
    SplashScriptResult result;
    if (const auto bytes = ReadFileBytes(*path)) {
      result = RunSplashScript(run, *bytes, styles, surface);
    } else {
      result.Outcome = SplashOutcome::Failed;
      result.ErrorText = "Script file \"" + name + "\" does not exist.";
    }
    if (result.PausesCut) {
      session.WriteLog("{\\cf4 The splash pauses reached " + FormatNumber(kSplashPauseAllowance) +
                       " seconds; the rest were skipped}");
    }
    if (result.Outcome != SplashOutcome::Failed) {
      if (result.Outcome == SplashOutcome::PictureMissing) {
        // Keeps only the text before the first CR, dropping the note that LoadImage appends after
        // a line break.
        session.WriteLog("{\\cf4 " + result.ErrorText.substr(0, result.ErrorText.find('\r')) +
                         "; the splash stays as drawn}");
      }
      session.WriteLog("]");
      // A missing picture after the first display still counts as shown; test mode returns false
      // even after a full run.
      return !testMode;
    }

    session.WriteLog("{\\cf12 Splash script " + name + ", command " +
                     FormatInt(result.CommandCount) + ": " + result.ErrorText + ": " +
                     result.Detail + "}");
    // Test mode reports the failure and stops instead of trying another script.
    if (testMode) {
      Message message;
      message.Title = "Splash Script Error";
      message.Icon = MessageIcon::Critical;
      message.Text = SplashErrorReport(name, result);
      session.Ui.ShowMessage(message);
      surface.HideWindow();
      session.WriteLog("]");
      return false;
    }
    // The window is hidden before the next attempt, while the style changes made by the failed
    // script are kept.
    surface.HideWindow();
    if (!session.SplashScriptName.empty()) {
      ShowInfo(session.Ui,
               "Cannot process requested \"" + name + "\".  Choosing another script....",
               result.ErrorText);
    }
    forget(name);
    session.SplashScriptName.clear();
  }
}

}  // namespace tb
