/*
 * Runs the archive tool to build "_temp.kva" in the companion's folder, then registers that
 * archive into the options' file name, reporting each failure through `ui` as a BuildResult. The
 * steps run in a fixed order: check the target name, find the tool, remove the old temporary
 * archive, write the batch record, then start and wait for the tool. Only a non-empty temporary
 * archive goes on to registration. When registration fails, the built archive is moved to the
 * target unregistered.
 */
#include "companion/build_and_register.h"

#include "companion/archive_registration.h"
#include "companion/shell_batch.h"
#include "core/file_io.h"
#include "core/numbers.h"
#include "core/process.h"
#include "core/text.h"

namespace tb {

namespace fs = std::filesystem;

namespace {

// Shows the message and hands back `result`, so each failure branch reports and returns in one
// statement.
BuildResult Tell(UserInteraction& ui, BuildResult result, const std::string& text,
                 MessageIcon icon = MessageIcon::Warning, const std::string& title = {}) {
  ShowInfo(ui, text, title, icon);
  return result;
}

// Puts the complete archive `from` under `to`: renamed, or copied beside it and renamed into
// place when the two are on different file systems.
bool PlaceArchive(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (!ec) return true;
  const auto bytes = ReadFileBytes(from);
  if (!bytes || WriteFileAtomic(to, *bytes) != 0) return false;
  // A failure to remove `from` here is ignored, since `to` already holds the whole archive.
  fs::remove(from, ec);
  return true;
}

bool HasArchive(const fs::path& path) {
  std::error_code ec;
  // A zero-length file counts as no archive. `ec` is checked last because a failed size query
  // returns a huge value that would pass the size test.
  return fs::is_regular_file(path, ec) && fs::file_size(path, ec) > 0 && !ec;
}

}  // namespace

BuildResult BuildAndRegister(const fs::path& folder, const ShellOptions& options,
                             UserInteraction& ui, const std::function<void()>& idle,
                             std::chrono::milliseconds timeout) {
  const fs::path temp = folder / std::string(kShellTempArchive);
  const fs::path target = ResolveInFolder(folder, PathFromBytes(options.FileName));
  // The target may not be the temporary archive, because that file is deleted after registration.
  // For example, "_temp.kva" and "./_temp.kva" both normalise to the same path and are refused.
  if (!IsArchiveFileName(FileNamePart(options.FileName)) ||
      target.lexically_normal() == temp.lexically_normal()) {
    return Tell(ui, BuildResult::Refused, "Please specify a new file name for the registered KVA.",
                MessageIcon::Information);
  }
  const fs::path tool = folder / ExecutableName(kShellToolName);
  if (!IsRegularFile(tool)) {
    return Tell(ui, BuildResult::ToolMissing,
                "Unable to locate the MakeKVA program.  Please place it in the same directory as "
                "Shell KVA.");
  }
  std::error_code ec;
  // Removing any old "_temp.kva" first keeps HasArchive from mistaking it for this run's output. A
  // missing file is not an error here.
  fs::remove(temp, ec);
  if (ec) {
    return Tell(ui, BuildResult::Refused, "Could not delete " + PathToBytes(temp) + ".");
  }
  // The batch file is only a record, but an option it refuses still stops the build before the
  // tool starts.
  const ShellBatchResult batch = WriteShellBatch(folder, options);
  if (!batch.Ok()) {
    return Tell(ui, BuildResult::Refused, "The KVA was not built: " + batch.Error + ".");
  }

  ui.SetBusyPointer(true);
  // The tool's standard output goes to "MakeKVA.txt" in `folder`, where RegisterArchive looks for
  // it beside the input.
  auto process = ChildProcess::Start(tool, ArchiveToolArguments(options), folder,
                                     folder / std::string(kShellVerboseName));
  bool ended = false;
  int status = -1;
  if (process) {
    ended = process->Wait(timeout, idle);
    if (!ended) {
      process->Kill();
      fs::remove(temp, ec);  // never a partial archive
    }
    // `status` stays -1 when no process started; it is only shown in the NoArchive message.
    status = process->ExitStatus();
  }
  ui.SetBusyPointer(false);
  if (!process) {
    return Tell(ui, BuildResult::ToolNotStarted, "Could not start " + PathToBytes(tool) + ".");
  }
  if (!ended) {
    return Tell(ui, BuildResult::TimedOut,
                "MakeKVA timeout error.  The KVA may or may not have been compiled.");
  }
  if (!HasArchive(temp)) {
    return Tell(ui, BuildResult::NoArchive,
                "MakeKVA ended (status " + FormatInt(status) +
                    ") without making the KVA.  Its output is in " +
                    std::string(kShellVerboseName) + ".");
  }

  ui.SetBusyPointer(true);
  // The input is given as a bare name so it resolves inside `folder`. The raw FileName resolves
  // beside it, the same place `target` names.
  const RegisterResult registered =
      RegisterArchive(folder, std::string(kShellTempArchive), PathFromBytes(options.FileName));
  ui.SetBusyPointer(false);
  if (registered.Ok()) {
    fs::remove(temp, ec);
    return BuildResult::Registered;
  }
  // The archive is placed unregistered so the build is not lost; the registration error's
  // description becomes the title.
  if (!PlaceArchive(temp, target)) {
    return Tell(
        ui, BuildResult::NotPlaced,
        "Could not register this KVA, nor put the unregistered one at " + PathToBytes(target) + ".",
        MessageIcon::Warning, std::string(RegisterErrorDescription(registered.Error)));
  }
  return Tell(
      ui, BuildResult::KeptUnregistered,
      "Could not register this KVA." + std::string(kCrLf) + std::string(kCrLf) + registered.Message,
      MessageIcon::Information, std::string(RegisterErrorDescription(registered.Error)));
}

}  // namespace tb
