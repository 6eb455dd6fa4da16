#include "core/program_folder.h"

#include <unistd.h>

#include <cstdlib>

namespace tb {

namespace fs = std::filesystem;

fs::path ExecutableFolder() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) return self.parent_path();
  return fs::current_path(ec);
}

fs::path UserDataFolder() {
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
  for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    // The programs stay where they are; only the data files are per user.
    if ((it->status(ec).permissions() & fs::perms::owner_exec) != fs::perms::none) continue;
    const fs::path target = to / it->path().filename();
    if (!fs::exists(target, ec)) fs::copy_file(it->path(), target, ec);
  }
  return true;
}

fs::path ResolveProgramFolder() {
  if (const char* home = std::getenv("TINKERBAY_HOME"); home && *home) return fs::path(home);
  const fs::path exe = ExecutableFolder();
  if (access(exe.c_str(), W_OK) == 0) return exe;
  const fs::path user = UserDataFolder();
  if (SeedFolder(exe, user)) return user;
  return exe;
}

}  // namespace tb
