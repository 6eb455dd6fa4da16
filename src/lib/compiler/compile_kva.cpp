#include "compiler/compile_kva.h"

#include <array>
#include <fstream>

#include "compiler/archive_settings.h"
#include "compiler/auto_enable_script.h"
#include "compiler/build_folder.h"
#include "compiler/guarded.h"
#include "compiler/names_output.h"
#include "compiler/research_jump_script.h"
#include "compiler/resource_lists.h"
#include "core/errors.h"
#include "core/file_io.h"
#include "core/numbers.h"
#include "core/process.h"
#include "core/program_folder.h"
#include "core/session.h"
#include "core/text.h"
#include "research/function_stats.h"
#include "research/message_stats.h"
#include "research/research_stats.h"
#include "turrets/commander_stats.h"
#include "turrets/repair_stats.h"
#include "turrets/sensor_stats.h"
#include "turrets/warhead_stats.h"
#include "turrets/weapon_stats.h"
#include "vehicles/chassis_stats.h"
#include "vehicles/propulsion_stats.h"
#include "vehicles/terrain_stats.h"

namespace tb {

namespace fs = std::filesystem;

namespace {

struct StatsWriter {
  int (*Write)(Session& session);
};

// The game-stats writers in the order they run; a new kind adds its line.
// clang-format off
constexpr StatsWriter kStatsWriters[] = {
    {WriteWeaponStats},
    {WriteBrainStats},
    {WriteSensorStats},
    {WriteMaintenanceStats},
    {WriteBodyStats},
    {WritePropulsionStats},
    {WriteWarheadStats},
    {WriteTerrainStats},
    {WriteResearchStats},
    {WriteMessageStats},
    {WriteFunctionStats},
};
// clang-format on

std::string Line(std::string_view text) {
  return std::string(text) + std::string(kCrLf);
}

bool IsCompleteArchive(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  char signature[4] = {};
  return in.read(signature, 4) && std::string_view(signature, 4) == "KVA5";
}

// Keeps the previous archive as the backup while a new one is made, and puts it back when the
// compile fails.
class ArchiveBackup {
 public:
  ArchiveBackup(fs::path archive, fs::path backup)
      : archive_(std::move(archive)), backup_(std::move(backup)) {}

  int Make() {
    std::error_code ec;
    if (!fs::exists(archive_, ec)) return 0;
    fs::remove(backup_, ec);
    fs::rename(archive_, backup_, ec);
    if (ec) return ErrorOfFilesystem(ec);
    made_ = true;
    return 0;
  }

  void Restore() {
    std::error_code ec;
    fs::remove(archive_, ec);
    if (made_) fs::rename(backup_, archive_, ec);
    made_ = false;
  }

 private:
  fs::path archive_;
  fs::path backup_;
  bool made_ = false;
};

// The archive tool and the companion live in the build folder. A program folder that is not
// the programs' own (TINKERBAY_HOME, a per-user folder) gets copies of the ones installed
// beside the programs.
void ProvideArchiveTools(Session& session) {
  const fs::path installed = ExecutableFolder() / std::string(kBuildFolderName);
  const fs::path build = BuildFolder(session);
  std::error_code ec;
  if (fs::equivalent(installed, build, ec)) return;
  for (std::string_view tool : {kArchiveToolName, kCompanionName}) {
    const std::string name = ExecutableName(tool);
    if (fs::exists(build / name, ec) || !fs::is_regular_file(installed / name, ec)) continue;
    fs::copy_file(installed / name, build / name, ec);
    if (!ec) session.WriteLog("Copied {\\cf2 " + name + "} into the build folder");
  }
}

int RunWriters(Session& session) {
  for (const StatsWriter& writer : kStatsWriters) {
    if (const int error = writer.Write(session); error != 0) return error;
  }
  session.Ui.SetBusyPointer(true);
  const int names = WriteNames(session);
  session.Ui.SetBusyPointer(false);
  if (names != 0) return names;
  bool enablerWritten = false;
  if (const int error = WriteEnablerScript(session, enablerWritten); error != 0) return error;
  int jumpMask = 0;
  if (const int error = WriteResearchJumpScript(session, jumpMask); error != 0) return error;
  return WriteResourceLists(session, enablerWritten, jumpMask);
}

// `unregistered`: the companion made the archive but could not register it.
int RunArchiveTool(Session& session, const fs::path& archive, bool& unregistered) {
  session.CurrentOperation = "CompileKVA: Running MakeKVA";
  session.Ui.DrawText("Compiling main KVA file...");
  const ArchiveCommand command = BuildArchiveCommand(session);
  session.WriteLog("Running {\\cf2 " + command.Text + "}");
  std::error_code ec;
  if (!fs::is_regular_file(command.Program, ec)) {
    session.WriteLog("{\\cf12 " + PathToBytes(command.Program) + " is missing}");
    return kErrFileNotFound;
  }
  // The companion writes the archive tool's output to "MakeKVA.txt" itself.
  const char* output = command.ViaCompanion ? "ShellKVA.txt" : "MakeKVA.txt";
  auto process = ChildProcess::Start(command.Program, command.Arguments, BuildFolder(session),
                                     BuildFolder(session) / output);
  if (!process) return kErrFileNotFound;
  const auto timeout = command.ViaCompanion ? kCompanionTimeout : kArchiveToolTimeout;
  if (!process->Wait(timeout, session.Hooks.ProcessEvents)) {
    process->Kill();
    session.WriteLog("{\\cf12 The archive tool did not finish within " +
                     FormatInt(timeout.count()) + " seconds}");
    return kErrDeviceIo;
  }
  if (!IsCompleteArchive(archive)) {
    session.WriteLog("{\\cf12 The archive tool ended (status " + FormatInt(process->ExitStatus()) +
                     ") without making the archive}");
    return kErrFileNotFound;
  }
  if (command.ViaCompanion && process->ExitStatus() != 0) {
    // The companion keeps the complete archive unregistered when registration fails.
    session.WriteLog("{\\cf12 The archive could not be registered; it was kept unregistered}");
    unregistered = true;
  }
  session.Ui.DrawText(Line("") + "done!" + Line("") + "Cleaning up...");
  return 0;
}

void ReportFailure(Session& session, int error) {
  session.WriteLog("{\\cf12 Error # " + FormatInt(error) + " during " + session.CurrentOperation +
                   "portion of makeKVA routine}");
  Message message;
  message.Icon = MessageIcon::Warning;
  message.Title = ErrorDescription(error);
  message.Text = "Internal Error #" + FormatInt(error) + " in " + session.CurrentOperation +
                 std::string(kCrLf) + std::string(kCrLf) +
                 " -- could not compile project data into a KVA. Sorry!";
  session.Ui.ShowMessage(message);
}

}  // namespace

ArchiveCommand BuildArchiveCommand(const Session& session) {
  const DataSet& project = session.ProjectSet;
  ArchiveCommand command;
  const fs::path companion = BuildFolder(session) / ExecutableName(kCompanionName);
  std::error_code ec;
  const bool viaCompanion =
      (project.CompileFlags & kCompileRegister) != 0 && fs::is_regular_file(companion, ec);
  command.Program =
      viaCompanion ? companion : BuildFolder(session) / ExecutableName(kArchiveToolName);
  command.ViaCompanion = viaCompanion;
  if (viaCompanion) command.Arguments.push_back("-reg");
  const std::string archive = PathToBytes(session.ProgramFolder / project.ArchiveFile);
  command.Arguments.insert(
      command.Arguments.end(),
      {"-o", archive, "-x", FormatInt(project.Priority), project.InternalName});
  for (const auto* list : {&session.StandardInfo.Corequisites, &project.Corequisites}) {
    for (const auto& required : *list) {
      command.Arguments.insert(command.Arguments.end(),
                               {"-s", FormatInt(required.Priority), required.InternalName});
    }
  }
  command.Arguments.insert(command.Arguments.end(), {"-w", "*.kvr"});
  command.Text = CommandLineText(FileNamePart(PathToBytes(command.Program)), command.Arguments);
  return command;
}

int CompileKVA(Session& session) {
  session.CurrentOperation = "CompileKVA";
  session.WriteLog("modMakeKVA.CompileKVA[");
  const DataSet& project = session.ProjectSet;
  if (const std::string problem = ArchiveSettingsProblem(project, session.StandardInfo);
      !problem.empty()) {
    Message message;
    message.Icon = MessageIcon::Warning;
    message.Title = "Cannot compile";
    message.Text = problem;
    session.Ui.ShowMessage(message);
    session.WriteLog("]{\\cf12 " + problem + "}");
    return kErrInvalidCall;
  }

  session.Ui.SetBusyPointer(true);
  if (session.Hooks.CompileRunning) session.Hooks.CompileRunning(true);
  session.Ui.OpenTextWindow("KVA Compilation Checklist");
  const fs::path archive = session.ProgramFolder / project.ArchiveFile;
  ArchiveBackup backup(archive, session.ProgramFolder / std::string(kBackupArchiveName));

  bool unregistered = false;
  const int error = Guarded([&]() -> int {
    if (const int made = CreateBuildFolders(session); made != 0) return made;
    if (const int cleared = DeleteOldResourceLists(session); cleared != 0) return cleared;
    ProvideArchiveTools(session);
    session.Ui.SetBusyPointer(false);
    if (const int written = RunWriters(session); written != 0) return written;
    session.CurrentOperation = "CompileKVA: backup last KVA";
    if (const int kept = backup.Make(); kept != 0) return kept;
    return RunArchiveTool(session, archive, unregistered);
  });
  session.Ui.SetBusyPointer(false);

  if (error != 0) {
    ReportFailure(session, error);
    backup.Restore();
  } else {
    if (session.Hooks.ProcessEvents) session.Hooks.ProcessEvents();
    session.Ui.SetStatus(unregistered
                             ? "4|Compiled all data into a KVA, but it could not be registered"
                             : "1|Compiled all data into a KVA");
  }
  session.Ui.CloseTextWindow();
  if (session.Hooks.CompileRunning) session.Hooks.CompileRunning(false);
  session.WriteLog("]");
  return error;
}

}  // namespace tb
