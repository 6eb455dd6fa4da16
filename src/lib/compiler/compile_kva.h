#pragma once

// The compile itself: the game's files into the build folder, then the archive tool packs them
// into the mod archive "<program folder>/<ArchiveFile>".
//
// The archive path always holds a complete archive. The tool builds the new one under
// kNewArchiveName beside it; only when that is complete and reads back whole is the old
// archive linked to the backup (kBackupArchiveName) and the new one renamed into place, each
// step a rename in the program folder. Any failure leaves the archive and the backup as they
// were. The whole compile holds an exclusive lock on the build folder, so two compiles in one
// program folder (the program's and kvtb's alike) never mix their files; the next compile
// removes what a killed one left behind.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/archive_settings.h"

namespace tb {

struct DataSet;
struct Session;

inline constexpr std::string_view kArchiveToolName = "MakeKVA";
inline constexpr std::string_view kCompanionName = "ShellKVA";
// Bit of CompileFlags: register the archive through the companion program.
inline constexpr unsigned kCompileRegister = 0x8;

// How long the archive tool may take before the compile gives up on it; through the companion
// longer than the companion gives the tool itself, so that the companion can clean up first.
inline constexpr std::chrono::seconds kArchiveToolTimeout{11};
inline constexpr std::chrono::seconds kCompanionTimeout{25};
// How long a compile waits for another one to let go of the build folder.
inline constexpr std::chrono::seconds kBuildFolderWait{10};
// The lock file in the build folder.
inline constexpr std::string_view kBuildLockName = "compile.lock";

struct ArchiveCommand {
  std::filesystem::path Program;
  std::vector<std::string> Arguments;
  std::string Text;  // as it reads in the log
  bool ViaCompanion = false;
};

// The command that packs the build folder into `output`: the archive tool, or the companion
// with "-reg" when the project asks for a registered archive and the companion is in the build
// folder.
ArchiveCommand BuildArchiveCommand(const Session& session, const std::filesystem::path& output);

struct CompileOutcome {
  int Error = 0;              // 0 when the archive was made, else the number the user was shown
  bool Unregistered = false;  // made, but the companion could not register it
  bool Busy = false;          // another compile kept the build folder; nothing was done
  bool Refused = false;       // the project cannot be compiled as it is; nothing was done
  bool TimedOut = false;      // the archive tool did not finish in time
  // Why it failed, or was refused, in words (the file and the reason); when the archive was
  // made but not registered, what the companion said.
  std::string Reason;
};

inline constexpr std::string_view kNothingToCompile = "The project holds nothing to compile";

// True when the set holds nothing a compile could put into an archive: no record of any kind,
// no row of the warheads chart or the terrain table of its own, and no model file.
bool HoldsNothingToCompile(const DataSet& set);

// The archive tool and the companion are run only as regular files of the build folder: true
// for a regular file itself, false for a symbolic link (or anything else).
bool IsPlainFile(const std::filesystem::path& path);

// Why the project cannot be compiled as it is: it holds nothing to compile, or its archive
// settings cannot be used. Empty when it can.
std::string CompileRefusal(const Session& session);

// Runs the compile from the compile set (PrepareCompileSet has run). Returns 0 when the
// archive was made, else an error number; the user has been told either way. `outcome`, when
// given, receives the details.
int CompileKVA(Session& session, CompileOutcome* outcome = nullptr);

}  // namespace tb
