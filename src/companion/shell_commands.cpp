/*
 * Implements the two windowless modes. One hands the arguments unchanged to the archive tool found
 * beside the companion. The other parses the registration switches, then builds and registers with
 * every message routed to the error stream. The usage text is printed only when the parser rejects
 * the command line.
 */
#include "shell_commands.h"

#include "companion/build_and_register.h"
#include "companion/shell_options.h"
#include "core/file_io.h"
#include "core/process.h"
#include "stderr_interaction.h"

namespace tb::companion {

namespace {

constexpr const char* kUsage =
    "Usage: ShellKVA                          open the window\n"
    "       ShellKVA -reg -o FILE -x PRIORITY NAME [-s PRIORITY NAME]... [-w PATTERN]... "
    "[-a FILE]...\n"
    "                                         build the archive with MakeKVA and register it\n"
    "       ShellKVA ARGUMENTS...             run MakeKVA with these arguments\n";

}  // namespace

int RunPassThrough(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                   std::ostream& err) {
  const std::filesystem::path tool = folder / ExecutableName(kShellToolName);
  if (!IsRegularFile(tool)) {
    err << "ShellKVA: Unable to locate the MakeKVA program.  Please place it in the same "
           "directory as Shell KVA.\n";
    return 1;
  }
  auto process = ChildProcess::Start(tool, arguments, {});
  if (!process) {
    err << "ShellKVA: could not start " << PathToBytes(tool) << '\n';
    return 1;
  }
  // Waits in hour-long slices until Wait reports that the tool finished, so a long build has no
  // overall time limit.
  while (!process->Wait(std::chrono::hours(1))) {
  }
  return process->ExitStatus();
}

int RunRegister(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                std::ostream& err) {
  std::string error;
  const ShellOptions options = ParseShellOptions(arguments, error);
  if (!error.empty()) {
    err << "ShellKVA: " << error << "\n\n" << kUsage;
    return 2;
  }
  // No window exists here, so every message takes its preselected answer and its text is written
  // to err.
  StderrInteraction ui(err);
  return BuildAndRegister(folder, options, ui) == BuildResult::Registered ? 0 : 1;
}

}  // namespace tb::companion
