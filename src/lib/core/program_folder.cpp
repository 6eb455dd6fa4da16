/*
 * Locates the program folder from where the running executable lies. The build layout beside the
 * programs is tried first, then the installed layout under their parent prefix.
 * ResolveProgramFolderFor chooses among an environment override, the programs' own folder and a
 * per-user folder. The per-user folder is seeded with copies of the shipped data, and seeding
 * never overwrites a file already there.
 */
#include "core/program_folder.h"

#include <cstdlib>

#include "core/platform.h"

namespace tb {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMasterFile = "standard.dtb";
constexpr const char* kToolFolder = "MakeKVA";

// The master file marks a folder as holding the shipped data. An empty path never qualifies.
bool HoldsMasterFile(const fs::path& folder) {
  std::error_code ec;
  return !folder.empty() && fs::is_regular_file(folder / kMasterFile, ec);
}

bool IsProgram(const fs::directory_entry& entry) {
  std::error_code ec;
  return (entry.status(ec).permissions() & fs::perms::owner_exec) != fs::perms::none;
}

// Copies what `to` lacks of the folder `from`, folders included; files already there stay.
void SeedTree(const fs::path& from, const fs::path& to, bool topLevel) {
  std::error_code ec;
  fs::create_directories(to, ec);
  // An error while reading from ends the loop quietly. A per-entry error only skips that entry.
  for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path target = to / it->path().filename();
    std::error_code entryError;
    if (it->is_directory(entryError)) {
      // The archive tools are copied into the build folder by the compile, as programs.
      if (topLevel && it->path().filename() == kToolFolder) continue;
      SeedTree(it->path(), target, false);
      continue;
    }
    // Files with the owner's execute bit are treated as programs and not copied.
    if (!it->is_regular_file(entryError) || IsProgram(*it)) continue;
    if (!fs::exists(target, entryError)) fs::copy_file(it->path(), target, entryError);
  }
}

}  // namespace

fs::path ExecutableFolder() {
  const fs::path self = platform::RunningExecutable();
  // When the executable's path cannot be read, the current working directory is used instead.
  if (!self.empty()) return self.parent_path();
  std::error_code ec;
  return fs::current_path(ec);
}

fs::path ShippedDataFolderOf(const fs::path& programs) {
  if (HoldsMasterFile(programs)) return programs;
  const fs::path installed = programs.parent_path() / "share" / "tinkerbay";
  if (HoldsMasterFile(installed)) return installed;
  return {};
}

fs::path ArchiveToolFolderOf(const fs::path& programs) {
  std::error_code ec;
  const fs::path beside = programs / kToolFolder;
  if (fs::is_directory(beside, ec)) return beside;
  const fs::path installed = programs.parent_path() / "lib" / "tinkerbay" / kToolFolder;
  if (fs::is_directory(installed, ec)) return installed;
  // When neither folder exists, the build-layout path is still returned.
  return beside;
}

fs::path ArchiveToolFolder() {
  return ArchiveToolFolderOf(ExecutableFolder());
}

fs::path UserDataFolder() {
  // XDG_DATA_HOME comes first, then HOME/.local/share, then the temporary folder. An empty
  // variable counts as unset.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
    return fs::path(data) / "tinkerbay";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return fs::path(home) / ".local" / "share" / "tinkerbay";
  }
  return fs::temp_directory_path() / "tinkerbay";
}

bool SeedFolder(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::create_directories(to, ec);
  if (!fs::is_directory(to, ec)) return false;
  SeedTree(from, to, true);
  return true;
}

fs::path ResolveProgramFolderFor(const fs::path& programs) {
  // The environment override wins even if that folder does not exist.
  if (const char* home = std::getenv("TINKERBAY_HOME"); home && *home) return fs::path(home);
  const fs::path shipped = ShippedDataFolderOf(programs);
  // A copy of the build's layout that can be written to is its own program folder.
  if (shipped == programs && platform::CanWrite(programs)) return programs;
  // With no shipped data found anywhere, the programs' folder is used as it is.
  if (shipped.empty()) return programs;
  const fs::path user = UserDataFolder();
  // If the user folder cannot be made, the result falls back to the programs' folder.
  if (SeedFolder(shipped, user)) return user;
  return programs;
}

fs::path ResolveProgramFolder() {
  return ResolveProgramFolderFor(ExecutableFolder());
}

}  // namespace tb
