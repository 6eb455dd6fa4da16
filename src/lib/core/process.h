#pragma once

// Starting another program with an argument list (never through a shell), in a chosen
// folder, optionally with its standard output in a file, and waiting for it.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tb {

class ChildProcess {
 public:
  // Starts `program` with `arguments` in `workingFolder`. With `outputFile` its standard
  // output goes there, with `errorFile` its standard error (each replaced). Nothing when it
  // could not be started.
  static std::optional<ChildProcess> Start(const std::filesystem::path& program,
                                           const std::vector<std::string>& arguments,
                                           const std::filesystem::path& workingFolder,
                                           const std::filesystem::path& outputFile = {},
                                           const std::filesystem::path& errorFile = {});

  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();  // ends a process still running

  // True once the process has ended; its exit status (or 128 + signal) is then known.
  bool Finished();
  int ExitStatus() const { return exitStatus_; }
  // Waits until the process ends or `timeout` passes, calling `idle` every few milliseconds.
  // Returns whether it ended.
  bool Wait(std::chrono::milliseconds timeout, const std::function<void()>& idle = {});
  void Kill();

 private:
  explicit ChildProcess(int pid) : pid_(pid) {}
  int pid_ = -1;
  bool finished_ = false;
  int exitStatus_ = -1;
};

// How a command line reads when it is shown or logged: arguments holding a blank or a quote
// are put in double quotes.
std::string CommandLineText(const std::string& program, const std::vector<std::string>& arguments);

// The executable's file name on this platform ("MakeKVA" here, "MakeKVA.exe" on Windows).
std::string ExecutableName(std::string_view base);

}  // namespace tb
