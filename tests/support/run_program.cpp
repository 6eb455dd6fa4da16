/*
 * Starts a program with posix_spawn, with its output and error streams sent to temporary files. It
 * waits for the program and returns its status together with the contents of both files. The child
 * gets this process's environment, with the given names replaced or added.
 */
#include "run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

extern char** environ;

namespace tb::test {

namespace {

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::map<std::string, std::string>& environment,
                      const std::string& workingFolder) {
  std::random_device random;
  const auto base =
      std::filesystem::temp_directory_path() / ("tinkerbay-run-" + std::to_string(random()));
  const auto outPath = base.string() + ".out";
  const auto errPath = base.string() + ".err";

  std::vector<std::string> env;
  // Entries whose name, the text before the first '=', is being set are dropped, so each name
  // appears once.
  for (char** entry = environ; *entry; ++entry) {
    const std::string text(*entry);
    const auto name = text.substr(0, text.find('='));
    if (!environment.count(name)) env.push_back(text);
  }
  for (const auto& [name, value] : environment) env.push_back(name + "=" + value);

  std::vector<std::string> argv{program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // The pointer arrays point into argv and env, which must stay alive until posix_spawn returns.
  // Both arrays end with a null entry.
  std::vector<char*> argPointers, envPointers;
  for (auto& a : argv) argPointers.push_back(a.data());
  argPointers.push_back(nullptr);
  for (auto& e : env) envPointers.push_back(e.data());
  envPointers.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // posix_spawn_file_actions_addchdir_np is a non-standard extension, and it changes folder only
  // in the child.
  if (!workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
  ProgramRun run;
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argPointers.data(),
                  envPointers.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A normal exit gives its exit code; a signal gives 128 plus the signal number, so signal 9
    // yields 137. If the spawn fails, Status stays -1.
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  run.Out = Slurp(outPath);
  run.Err = Slurp(errPath);
  std::remove(outPath.c_str());
  std::remove(errPath.c_str());
  return run;
}

}  // namespace tb::test
