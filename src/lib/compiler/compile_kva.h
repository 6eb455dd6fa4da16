#pragma once

// The compile itself: the game's files into the build folder, then the archive tool packs them
// into the mod archive "<program folder>/<ArchiveFile>".

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace tb {

struct Session;

inline constexpr std::string_view kBackupArchiveName = "ZareroZar_old.kva";
inline constexpr std::string_view kArchiveToolName = "MakeKVA";
inline constexpr std::string_view kCompanionName = "ShellKVA";
// Bit of CompileFlags: register the archive through the companion program.
inline constexpr unsigned kCompileRegister = 0x8;

// How long the archive tool may take before the compile gives up on it; through the companion
// longer than the companion gives the tool itself, so that the companion can clean up first.
inline constexpr std::chrono::seconds kArchiveToolTimeout{11};
inline constexpr std::chrono::seconds kCompanionTimeout{25};

struct ArchiveCommand {
  std::filesystem::path Program;
  std::vector<std::string> Arguments;
  std::string Text;  // as it reads in the log
  bool ViaCompanion = false;
};

// The command that packs the build folder: the archive tool, or the companion with "-reg" when
// the project asks for a registered archive and the companion is in the build folder.
ArchiveCommand BuildArchiveCommand(const Session& session);

// Runs the compile from the compile set (PrepareCompileSet has run). Returns 0 when the
// archive was made, else an error number; the user has been told either way.
int CompileKVA(Session& session);

}  // namespace tb
