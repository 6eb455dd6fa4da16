// The library's system calls on Linux and other POSIX systems.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "core/platform.h"

extern char** environ;

namespace tb::platform {

namespace fs = std::filesystem;

namespace {

// Turns a waitpid status into one number. A normal exit gives its exit code, a death by signal
// gives 128 plus the signal number (SIGTERM, 15, gives 143), and anything else, such as a stopped
// child, gives -1.
int Decode(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// Text of an errno value from the standard generic category, used in the messages that
// WriteFileBelow returns.
std::string SystemWords(int error) {
  return std::generic_category().message(error);
}

// A folder descriptor that closes itself.
class Folder {
 public:
  // -1 means no descriptor is held, and both Ok and the destructor test fd_ >= 0.
  explicit Folder(int fd = -1) : fd_(fd) {}
  Folder(Folder&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  // Closes the descriptor it held before taking the other's. The self check keeps a self-move from
  // closing its own descriptor.
  Folder& operator=(Folder&& other) noexcept {
    if (this != &other) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = other.fd_;
      other.fd_ = -1;
    }
    return *this;
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  ~Folder() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Fd() const { return fd_; }
  bool Ok() const { return fd_ >= 0; }

 private:
  int fd_;
};

}  // namespace

// Reads the /proc/self/exe link. When it cannot be read, the result is an empty path, and
// ExecutableFolder then falls back to the working directory.
fs::path RunningExecutable() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self;
}

// localtime_r fills a struct owned by the caller, so no static buffer is shared between calls.
std::tm LocalTime(std::time_t moment) {
  std::tm parts{};
  localtime_r(&moment, &parts);
  return parts;
}

// access checks with the real user and group IDs, not the effective ones.
bool CanWrite(const fs::path& path) {
  return ::access(path.c_str(), W_OK) == 0;
}

// On POSIX a path is its bytes as they stand, with no conversion either way.
fs::path PathFromBytes(std::string_view bytes) {
  return fs::path(std::string(bytes));
}

std::string PathToBytes(const fs::path& path) {
  return path.string();
}

// Returns the descriptor or -1 and sets error to errno or 0. The default mode truncates an
// existing file, and Lock opens read-write without truncating.
int OpenFile(const fs::path& path, OpenMode mode, int& error) {
  int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
  // With O_EXCL and O_NOFOLLOW, an existing file or a link at that name makes the open fail
  // instead of being written through.
  if (mode == OpenMode::CreateNew) flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  // Not closed on exec: the programs the holder starts keep a lock alive.
  if (mode == OpenMode::Lock) flags = O_RDWR | O_CREAT;
  const int fd = ::open(path.c_str(), flags, 0644);
  error = fd < 0 ? errno : 0;
  return fd;
}

// Loops because write may take fewer bytes than asked, and retries when a signal interrupts it
// (EINTR). Returns 0, or the errno of the first real failure. Empty data writes nothing and
// returns 0.
int WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<std::size_t>(wrote);
  }
  return 0;
}

int CloseFile(int fd) {
  return ::close(fd) == 0 ? 0 : errno;
}

// A non-blocking exclusive flock, retried on EINTR. Returns true when the lock is taken. When
// another holder has it (EWOULDBLOCK), it returns false with error 0; any other failure returns
// false with errno.
bool TryLockFile(int fd, int& error) {
  error = 0;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) error = errno;
    return false;
  }
  return true;
}

// Spawns program directly with posix_spawn, with no PATH search, so program must be a path.
// argv[0] is the program path, then the arguments. Returns the pid as a ProcessRef, or nothing
// when posix_spawn reports an error.
std::optional<ProcessRef> StartProcess(const fs::path& program,
                                       const std::vector<std::string>& arguments,
                                       const fs::path& workingFolder, const fs::path& outputFile,
                                       const fs::path& errorFile) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
  if (!outputFile.empty()) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  if (!errorFile.empty()) {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  std::vector<std::string> argv{program.string()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // posix_spawn needs a null-terminated array of mutable char pointers. They point into argv,
  // which must outlive the call.
  std::vector<char*> pointers;
  for (auto& argument : argv) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  pid_t pid = -1;
  const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return std::nullopt;
  return static_cast<ProcessRef>(pid);
}

// Polls without blocking. While the child runs, waitpid returns 0 and the result is false. When
// the child is reaped, the result is true and exitStatus is set. If waitpid fails, the result is
// also true but exitStatus is left as it was.
bool ProcessEnded(ProcessRef process, int& exitStatus) {
  int status = 0;
  const pid_t done = ::waitpid(static_cast<pid_t>(process), &status, WNOHANG);
  if (done == static_cast<pid_t>(process)) {
    exitStatus = Decode(status);
    return true;
  }
  return done < 0;
}

// Sends SIGKILL, then waits with blocking so the child is reaped. exitStatus is set only when
// waitpid returns that pid.
void KillProcess(ProcessRef process, int& exitStatus) {
  ::kill(static_cast<pid_t>(process), SIGKILL);
  int status = 0;
  if (::waitpid(static_cast<pid_t>(process), &status, 0) == static_cast<pid_t>(process)) {
    exitStatus = Decode(status);
  }
}

// A pid holds no handle, so there is nothing to release here.
void ReleaseProcess(ProcessRef) {}

// Opens root as a folder descriptor, then makes each inner folder if missing and opens it relative
// to the one before. The data goes to tempName in the innermost folder and is renamed onto the
// last name. Example: relative "a/b/c.txt" makes and opens a, then b, writes tempName in b, then
// renames it to c.txt. Returns empty text on success, else a message.
std::string WriteFileBelow(const fs::path& root, const fs::path& relative, std::string_view data,
                           const std::string& tempName) {
  Folder current(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!current.Ok()) return SystemWords(errno);
  std::vector<std::string> parts;
  for (const auto& part : relative) parts.push_back(part.string());
  // i + 1 < size stops before the last part, which is the file name. A one-part path writes
  // straight into root.
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    // EEXIST is accepted so that an existing folder is simply opened.
    if (::mkdirat(current.Fd(), parts[i].c_str(), 0755) != 0 && errno != EEXIST) {
      return "cannot make the folder " + parts[i] + ": " + SystemWords(errno);
    }
    // O_NOFOLLOW: a symbolic link in the way is refused, never followed.
    Folder next(
        ::openat(current.Fd(), parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!next.Ok()) {
      const int error = errno;
      if (error == ELOOP || error == ENOTDIR) {
        return parts[i] +
               " is a symbolic link or a file, not a folder; nothing is written "
               "through it";
      }
      return "cannot open the folder " + parts[i] + ": " + SystemWords(error);
    }
    // Assigning closes the outer folder's descriptor, so only the innermost one stays open.
    current = std::move(next);
  }
  // O_EXCL makes a leftover file named tempName fail the write rather than be overwritten.
  const int fd = ::openat(current.Fd(), tempName.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot write here: " + SystemWords(errno);
  int error = WriteAll(fd, data);
  // A close error counts only when the write succeeded, so the first failure is the one reported.
  if (const int closed = CloseFile(fd); error == 0) error = closed;
  // The rename replaces a link of that name rather than writing through it.
  if (error == 0 &&
      ::renameat(current.Fd(), tempName.c_str(), current.Fd(), parts.back().c_str()) != 0) {
    error = errno;
  }
  // On any failure the temporary file is removed, and the target name is left as it was.
  if (error != 0) {
    ::unlinkat(current.Fd(), tempName.c_str(), 0);
    return SystemWords(error);
  }
  return {};
}

}  // namespace tb::platform
