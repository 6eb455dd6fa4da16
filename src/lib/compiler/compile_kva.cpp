#include "compiler/compile_kva.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>

#include "companion/shell_options.h"
#include "compiler/archive_settings.h"
#include "compiler/auto_enable_script.h"
#include "compiler/build_folder.h"
#include "compiler/guarded.h"
#include "compiler/kva_archive.h"
#include "compiler/names_output.h"
#include "compiler/research_jump_script.h"
#include "compiler/resource_lists.h"
#include "core/errors.h"
#include "core/file_io.h"
#include "core/file_lock.h"
#include "core/numbers.h"
#include "core/process.h"
#include "core/program_folder.h"
#include "core/session.h"
#include "core/text.h"
#include "data/data_set.h"
#include "research/function_stats.h"
#include "research/message_stats.h"
#include "research/research_stats.h"
#include "turrets/commander_stats.h"
#include "turrets/repair_stats.h"
#include "turrets/sensor_stats.h"
#include "turrets/warhead_stats.h"
#include "turrets/weapon_stats.h"
#include "vehicles/chassis_stats.h"
#include "vehicles/feature_stats.h"
#include "vehicles/propulsion_stats.h"
#include "vehicles/structure_stats.h"
#include "vehicles/template_stats.h"
#include "vehicles/terrain_stats.h"

namespace tb {

namespace fs = std::filesystem;

namespace {

enum class ToolTrouble { None, TimedOut, Failed };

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
    {WriteTemplateStats},
    {WriteStructureStats},
    {WriteFeatureStats},
    {WriteWarheadStats},
    {WriteTerrainStats},
    {WriteResearchStats},
    {WriteMessageStats},
    {WriteFunctionStats},
};
// clang-format on

// In the program folder while the archive is put in place: the next backup while it is being
// made, and the current backup until the new archive is in place.
constexpr std::string_view kBackupMaking = ".ZareroZar_old.kva.~new";
constexpr std::string_view kBackupKeeping = ".ZareroZar_old.kva.~prev";

std::string Line(std::string_view text) {
  return std::string(text) + std::string(kCrLf);
}

fs::path InProgramFolder(const Session& session, std::string_view name) {
  return session.ProgramFolder / PathFromBytes(name);
}

void RemoveQuietly(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

// Files a killed compile may have left: the new archive and the backup being made in the
// program folder, and the temporary files of the writers, the archive tool and the companion
// in the build folder. Only this compile writes them while it holds the build folder.
void RemoveLeftovers(Session& session) {
  std::vector<fs::path> doomed;
  std::error_code ec;
  for (fs::directory_iterator it(session.ProgramFolder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = PathToBytes(it->path().filename());
    if (name == kNewArchiveName || name == kBackupMaking || name == kBackupKeeping ||
        IsAtomicTempNameOf(name, kNewArchiveName)) {
      doomed.push_back(it->path());
    }
  }
  for (const fs::path& folder : {BuildFolder(session), StatsFolder(session),
                                 MessagesFolder(session), MessageStringsFolder(session)}) {
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = PathToBytes(it->path().filename());
      if (IsAtomicTempName(name) || name == kShellTempArchive) doomed.push_back(it->path());
    }
  }
  for (const fs::path& path : doomed) {
    if (fs::is_directory(fs::symlink_status(path, ec))) continue;
    fs::remove(path, ec);
    session.WriteLog("Removed {\\cf2 " + PathToBytes(path) + "}, left by an earlier compile");
  }
}

bool SameBytes(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (!fs::is_regular_file(b, ec)) return false;
  if (fs::file_size(a, ec) != fs::file_size(b, ec) || ec) return false;
  const auto x = ReadFileBytes(a);
  const auto y = ReadFileBytes(b);
  return x && y && *x == *y;
}

// Copies an installed tool into the build folder: under a temporary name first, made
// executable, then renamed, so the build folder never holds a partial tool.
int CopyTool(const fs::path& from, const fs::path& to) {
  const auto bytes = ReadFileBytes(from);
  if (!bytes) return NoteFileFailure(from, std::make_error_code(std::errc::io_error));
  const fs::path temp = AtomicTempPathFor(to);
  if (const int error = WriteWholeFile(temp, *bytes); error != 0) return error;
  std::error_code ec;
  fs::permissions(temp,
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                      fs::perms::others_read | fs::perms::others_exec,
                  ec);
  if (!ec) fs::rename(temp, to, ec);
  if (ec) {
    RemoveQuietly(temp);
    return NoteFileFailure(to, ec);
  }
  return 0;
}

// The archive tool and the companion live in the build folder, as regular files of that folder.
// A program folder that is not the programs' own (TINKERBAY_HOME, a per-user folder) gets
// copies of the ones installed beside the programs; a copy that differs from the installed
// tool (an older one, or one cut short by a full disk) is replaced. A symbolic link there is
// replaced by a copy too: a linked companion would work in the folder it links to and pack
// that folder's files under this project's name.
int ProvideArchiveTools(Session& session) {
  session.CurrentOperation = "CompileKVA: Copy archive tools";
  const fs::path installed = ArchiveToolFolder();
  const fs::path build = BuildFolder(session);
  std::error_code ec;
  const bool ownFolder = fs::equivalent(installed, build, ec);
  for (std::string_view tool : {kArchiveToolName, kCompanionName}) {
    const std::string name = ExecutableName(tool);
    const fs::path used = build / name;
    const bool linked = fs::is_symlink(fs::symlink_status(used, ec));
    // In the programs' own folder the installed tool is the one the link leads to.
    const fs::path source = ownFolder ? used : installed / name;
    if (!linked && (ownFolder || !IsRegularFile(source) || SameBytes(source, used))) continue;
    if (!IsRegularFile(source)) {
      fs::remove(used, ec);
      session.WriteLog("Removed the link {\\cf2 " + PathToBytes(used) +
                       "}; no installed tool takes its place");
      continue;
    }
    if (const int error = CopyTool(source, used); error != 0) return error;
    session.WriteLog("Copied {\\cf2 " + name + "} into the build folder" +
                     (linked ? " in place of a link" : ""));
  }
  return 0;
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

// The line in which the tool said why it failed, from its error output: the last line the
// archive tool printed (through the companion too), else the last line; without the name of
// the program in front. Empty when it printed nothing.
std::string ToolReasonLine(const fs::path& errors) {
  const auto bytes = ReadFileBytes(errors);
  if (!bytes) return {};
  const std::string toolPrefix = std::string(kArchiveToolName) + ":";
  std::string chosen;
  bool fromTool = false;
  for (const std::string& raw : SplitLines(*bytes)) {
    const std::string line = Trim(raw);
    if (line.empty()) continue;
    const bool byTool = StartsWithNoCase(line, toolPrefix);
    if (byTool || !fromTool) {
      chosen = line;
      fromTool = byTool;
    }
  }
  for (std::string_view program : {kArchiveToolName, kCompanionName}) {
    const std::string prefix = std::string(program) + ":";
    if (StartsWithNoCase(chosen, prefix))
      return Trim(std::string_view(chosen).substr(prefix.size()));
  }
  return chosen;
}

// A full disk in the tool is a full disk here too.
int ToolFailureCode(std::string_view reason) {
  const bool diskFull = reason.find("Disk full") != std::string_view::npos ||
                        reason.find("No space left on device") != std::string_view::npos;
  return diskFull ? kErrDiskFull : kErrFileNotFound;
}

// Runs the tool that makes `output`. `trouble`: it did not end in time, or ended without the
// archive; `unregistered`: the companion made the archive but could not register it, and
// `registerReason` is what it said.
int RunArchiveTool(Session& session, const fs::path& output, ToolTrouble& trouble,
                   bool& unregistered, std::string& registerReason) {
  session.CurrentOperation = "CompileKVA: Running MakeKVA";
  session.Ui.DrawText("Compiling main KVA file...");
  const ArchiveCommand command = BuildArchiveCommand(session, output);
  session.WriteLog("Running {\\cf2 " + command.Text + "}");
  std::error_code ec;
  if (!IsPlainFile(command.Program)) {
    session.WriteLog("{\\cf12 " + PathToBytes(command.Program) + " is missing}");
    NoteFailureReason(PathToBytes(command.Program) + ": the archive tool is missing");
    return kErrFileNotFound;
  }
  // The companion writes the archive tool's output to "MakeKVA.txt" itself.
  const char* log = command.ViaCompanion ? "ShellKVA.txt" : "MakeKVA.txt";
  const std::string tool(command.ViaCompanion ? kCompanionName : kArchiveToolName);
  const fs::path errors = BuildFolder(session) / (tool + "-errors.txt");
  auto process = ChildProcess::Start(command.Program, command.Arguments, BuildFolder(session),
                                     BuildFolder(session) / log, errors);
  if (!process) {
    NoteFailureReason(PathToBytes(command.Program) + ": could not be started");
    return kErrFileNotFound;
  }
  const auto timeout = command.ViaCompanion ? kCompanionTimeout : kArchiveToolTimeout;
  if (!process->Wait(timeout, session.Hooks.ProcessEvents)) {
    process->Kill();
    // What the companion had begun is no archive: its partial one goes at once.
    RemoveQuietly(BuildFolder(session) / std::string(kShellTempArchive));
    trouble = ToolTrouble::TimedOut;
    const std::string reason = "The archive tool " + tool + " did not finish within " +
                               FormatInt(timeout.count()) +
                               " seconds; it was stopped and the previous KVA kept.";
    session.WriteLog("{\\cf12 " + reason + "}");
    NoteFailureReason(reason);
    return kErrDeviceIo;
  }
  const std::string said = ToolReasonLine(errors);
  if (!fs::is_regular_file(output, ec)) {
    trouble = ToolTrouble::Failed;
    const std::string reason =
        said.empty() ? "The archive tool " + tool + " ended (status " +
                           FormatInt(process->ExitStatus()) + ") without making the KVA; its " +
                           "output is in " + PathToBytes(BuildFolder(session) / log) + "."
                     : "The archive tool " + tool + " failed: " + said;
    session.WriteLog("{\\cf12 " + reason + "}");
    NoteFailureReason(reason);
    return ToolFailureCode(said);
  }
  if (command.ViaCompanion && process->ExitStatus() != 0) {
    // The companion keeps the complete archive unregistered when registration fails.
    session.WriteLog("{\\cf12 The archive could not be registered; it was kept unregistered}");
    if (!said.empty()) session.WriteLog("{\\cf12 " + tool + ": " + said + "}");
    unregistered = true;
    registerReason = said;
  }
  session.Ui.DrawText(Line("") + "done!" + Line("") + "Cleaning up...");
  return 0;
}

// The new archive must be whole before it replaces the old one: a version-5 archive with the
// project's internal name and priority, every directory and entry within the file.
int CheckNewArchive(Session& session, const fs::path& path) {
  const auto bytes = ReadFileBytes(path);
  if (!bytes) return NoteFileFailure(path, std::make_error_code(std::errc::io_error));
  const ArchiveReadResult read = ReadArchive(*bytes);
  std::string problem;
  if (!read.Ok()) {
    problem = read.Message;
  } else if (read.Value.Header.Version != 5) {
    problem = "it is not a mod archive (KVA5)";
  } else if (read.Value.Header.InternalName != session.ProjectSet.InternalName ||
             read.Value.Header.Priority != session.ProjectSet.Priority) {
    problem = "its internal name and priority are not the project's";
  }
  if (problem.empty()) return 0;
  NoteFailureReason(PathToBytes(path) + ": the archive tool made a damaged KVA (" + problem + ")");
  return kErrDeviceIo;
}

// The old archive becomes the backup and the new one takes its place. The archive path holds a
// complete archive at every moment: the backup is a second name of the old archive (a hard
// link, a copy where the file system has none), and the new archive arrives by a rename.
int PutArchiveInPlace(Session& session, const fs::path& made, const fs::path& archive) {
  session.CurrentOperation = "CompileKVA: backup last KVA";
  const fs::path backup = InProgramFolder(session, kBackupArchiveName);
  const fs::path making = InProgramFolder(session, kBackupMaking);
  const fs::path keeping = InProgramFolder(session, kBackupKeeping);
  std::error_code ec;
  bool hadBackup = false;
  if (fs::exists(archive, ec)) {
    RemoveQuietly(making);
    fs::create_hard_link(archive, making, ec);
    if (ec) {
      ec.clear();
      fs::copy_file(archive, making, ec);
    }
    if (ec) {
      RemoveQuietly(making);
      return NoteFileFailure(making, ec);
    }
    hadBackup = fs::exists(backup, ec);
    if (hadBackup) {
      RemoveQuietly(keeping);
      fs::create_hard_link(backup, keeping, ec);
      ec.clear();
    }
    fs::rename(making, backup, ec);
    if (ec) {
      const int error = NoteFileFailure(backup, ec);
      RemoveQuietly(making);
      RemoveQuietly(keeping);
      return error;
    }
  }
  fs::rename(made, archive, ec);
  if (ec) {
    const int error = NoteFileFailure(archive, ec);
    // The backup goes back to what it was.
    std::error_code ignored;
    if (fs::exists(keeping, ignored)) {
      fs::rename(keeping, backup, ignored);
    } else if (!hadBackup) {
      fs::remove(backup, ignored);
    }
    return error;
  }
  RemoveQuietly(keeping);
  return 0;
}

void ReportFailure(Session& session, int error, ToolTrouble trouble) {
  session.WriteLog("{\\cf12 Error # " + FormatInt(error) + " during " + session.CurrentOperation +
                   "portion of makeKVA routine}");
  Message message;
  message.Icon = MessageIcon::Warning;
  const std::string crlf(kCrLf);
  if (trouble == ToolTrouble::Failed) {
    // The tool's own words, with the file it names; no internal error of ours.
    message.Title = "Archive tool failed";
    message.Text = LastFailureReason() + crlf + crlf + "The previous KVA was kept.";
    session.Ui.ShowMessage(message);
    return;
  }
  message.Title =
      trouble == ToolTrouble::TimedOut ? "Archive tool timed out" : ErrorDescription(error);
  message.Text = "Internal Error #" + FormatInt(error) + " in " + session.CurrentOperation + crlf +
                 crlf + " -- could not compile project data into a KVA. Sorry!";
  if (!LastFailureReason().empty()) message.Text += crlf + crlf + LastFailureReason();
  session.Ui.ShowMessage(message);
}

void ReportRefusal(Session& session, const std::string& refusal) {
  Message message;
  message.Icon = MessageIcon::Warning;
  message.Title = "Cannot compile";
  message.Text = refusal;
  session.Ui.ShowMessage(message);
  session.WriteLog("]{\\cf12 " + refusal + "}");
}

void ReportBusy(Session& session) {
  const std::string text = "Another compile is using the build folder " +
                           PathToBytes(BuildFolder(session)) + " and did not finish within " +
                           FormatInt(kBuildFolderWait.count()) +
                           " seconds.  Nothing was compiled; try again when it has finished.";
  session.WriteLog("{\\cf12 " + text + "}");
  Message message;
  message.Icon = MessageIcon::Warning;
  message.Title = "Build folder in use";
  message.Text = text;
  session.Ui.ShowMessage(message);
}

}  // namespace

bool HoldsNothingToCompile(const DataSet& set) {
  for (int kind = 1; kind < kKindCount; ++kind) {
    if (CountOf(set, static_cast<ComponentKind>(kind)) > 0) return false;
  }
  const auto& rows = set.Warheads.Rows;
  const bool warheads =
      std::any_of(rows.begin(), rows.end(), [](const WarheadRow& row) { return row.Enabled; });
  return !warheads && !set.Terrain.AnyEnabled() && set.ModelLinks.empty();
}

bool IsPlainFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(fs::symlink_status(path, ec));
}

std::string CompileRefusal(const Session& session) {
  if (HoldsNothingToCompile(session.ProjectSet)) return std::string(kNothingToCompile);
  return ArchiveSettingsProblem(session.ProjectSet, session.StandardInfo);
}

ArchiveCommand BuildArchiveCommand(const Session& session, const fs::path& output) {
  const DataSet& project = session.ProjectSet;
  ArchiveCommand command;
  const fs::path companion = BuildFolder(session) / ExecutableName(kCompanionName);
  const bool viaCompanion =
      (project.CompileFlags & kCompileRegister) != 0 && IsPlainFile(companion);
  command.Program =
      viaCompanion ? companion : BuildFolder(session) / ExecutableName(kArchiveToolName);
  command.ViaCompanion = viaCompanion;
  if (viaCompanion) command.Arguments.push_back("-reg");
  command.Arguments.insert(
      command.Arguments.end(),
      {"-o", PathToBytes(output), "-x", FormatInt(project.Priority), project.InternalName});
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

int CompileKVA(Session& session, CompileOutcome* outcome) {
  CompileOutcome result;
  session.CurrentOperation = "CompileKVA";
  session.WriteLog("modMakeKVA.CompileKVA[");
  const DataSet& project = session.ProjectSet;
  if (std::string refusal = CompileRefusal(session); !refusal.empty()) {
    ReportRefusal(session, refusal);
    result.Error = kErrInvalidCall;
    result.Refused = true;
    result.Reason = std::move(refusal);
    if (outcome) *outcome = result;
    return result.Error;
  }

  ClearFailureReason();
  session.Ui.SetBusyPointer(true);
  if (session.Hooks.CompileRunning) session.Hooks.CompileRunning(true);
  session.Ui.OpenTextWindow("KVA Compilation Checklist");
  const fs::path archive = session.ProgramFolder / PathFromBytes(project.ArchiveFile);
  const fs::path made = InProgramFolder(session, kNewArchiveName);

  std::optional<FileLock> lock;
  ToolTrouble trouble = ToolTrouble::None;
  const int error = Guarded([&]() -> int {
    if (const int created = CreateBuildFolders(session); created != 0) return created;
    session.CurrentOperation = "CompileKVA: Lock build folder";
    int lockError = 0;
    lock = FileLock::Acquire(BuildFolder(session) / std::string(kBuildLockName), kBuildFolderWait,
                             session.Hooks.ProcessEvents, lockError);
    if (!lock) {
      result.Busy = lockError == 0;
      return lockError != 0 ? lockError : kErrFileAlreadyOpen;
    }
    RemoveLeftovers(session);
    if (const int cleared = DeleteOldResourceLists(session); cleared != 0) return cleared;
    if (const int provided = ProvideArchiveTools(session); provided != 0) return provided;
    session.Ui.SetBusyPointer(false);
    if (const int written = RunWriters(session); written != 0) return written;
    if (const int ran = RunArchiveTool(session, made, trouble, result.Unregistered, result.Reason);
        ran != 0) {
      return ran;
    }
    if (const int checked = CheckNewArchive(session, made); checked != 0) return checked;
    return PutArchiveInPlace(session, made, archive);
  });
  session.Ui.SetBusyPointer(false);
  if (lock) RemoveQuietly(made);  // a new archive that did not get its place

  result.Error = error;
  result.TimedOut = trouble == ToolTrouble::TimedOut;
  if (error != 0 && !result.Busy) result.Reason = LastFailureReason();
  if (result.Busy) {
    ReportBusy(session);
  } else if (error != 0) {
    ReportFailure(session, error, trouble);
  } else {
    if (session.Hooks.ProcessEvents) session.Hooks.ProcessEvents();
    session.Ui.SetStatus(result.Unregistered
                             ? "4|Compiled all data into a KVA, but it could not be registered"
                             : "1|Compiled all data into a KVA");
  }
  lock.reset();
  session.Ui.CloseTextWindow();
  if (session.Hooks.CompileRunning) session.Hooks.CompileRunning(false);
  session.WriteLog("]");
  if (outcome) *outcome = result;
  return error;
}

}  // namespace tb
