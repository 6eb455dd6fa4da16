/*
 * Runs a child program on POSIX and tracks it. Start spawns the program with posix_spawn and wraps
 * the pid. Finished polls with waitpid without blocking and caches the result, and Wait repeats
 * Finished until a deadline. Kill, move assignment and the destructor end and reap a child still
 * running, and a moved-from object's pid of -1 makes them do nothing. Also formats a command line
 * for display and gives the platform's executable file name.
 */
#include "core/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;

namespace tb {

namespace {

// A status that is neither an exit nor a signal leaves exitStatus untouched.
void Decode(int status, int& exitStatus) {
  if (WIFEXITED(status)) {
    exitStatus = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    exitStatus = 128 + WTERMSIG(status);
  }
}

}  // namespace

std::optional<ChildProcess> ChildProcess::Start(const std::filesystem::path& program,
                                                const std::vector<std::string>& arguments,
                                                const std::filesystem::path& workingFolder,
                                                const std::filesystem::path& outputFile,
                                                const std::filesystem::path& errorFile) {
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
  std::vector<char*> pointers;
  for (auto& argument : argv) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  pid_t pid = -1;
  const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return std::nullopt;
  return ChildProcess(pid);
}

// Setting the other's pid to -1 makes its destructor's Kill do nothing, so each child is killed
// and reaped at most once.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(other.pid_), finished_(other.finished_), exitStatus_(other.exitStatus_) {
  other.pid_ = -1;
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    // The process this object held is killed and reaped before the other's is taken over.
    Kill();
    pid_ = other.pid_;
    finished_ = other.finished_;
    exitStatus_ = other.exitStatus_;
    other.pid_ = -1;
  }
  return *this;
}

ChildProcess::~ChildProcess() {
  Kill();
}

// A failed waitpid, such as for a pid that is not this process's child, also counts as finished
// and leaves the exit status unchanged.
bool ChildProcess::Finished() {
  if (finished_ || pid_ < 0) return true;
  int status = 0;
  const pid_t done = waitpid(pid_, &status, WNOHANG);
  if (done == pid_) {
    finished_ = true;
    Decode(status, exitStatus_);
  } else if (done < 0) {
    finished_ = true;
  }
  return finished_;
}

// Polls every 5 ms, checking the deadline before calling idle. A zero timeout returns false after
// one check unless the process had already ended. A 100 ms timeout calls idle about 20 times.
bool ChildProcess::Wait(std::chrono::milliseconds timeout, const std::function<void()>& idle) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (!Finished()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    if (idle) idle();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

void ChildProcess::Kill() {
  // Does nothing for a moved-from, never-started or already reaped process.
  if (pid_ < 0 || finished_) return;
  kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  Decode(status, exitStatus_);
  finished_ = true;
}

// For display only. An argument is quoted when it holds a blank or a quote or is empty, and inner
// quotes are copied as they are. Example: program "p" with arguments a b and an empty one gives p
// "a b" "".
std::string CommandLineText(const std::string& program, const std::vector<std::string>& arguments) {
  std::string text = program;
  for (const auto& argument : arguments) {
    text += ' ';
    const bool quote = argument.find_first_of(" \"") != std::string::npos || argument.empty();
    text += quote ? "\"" + argument + "\"" : argument;
  }
  return text;
}

std::string ExecutableName(std::string_view base) {
#ifdef _WIN32
  return std::string(base) + ".exe";
#else
  return std::string(base);
#endif
}

}  // namespace tb
