#include "core/process.h"

#include <thread>

namespace tb {

std::optional<ChildProcess> ChildProcess::Start(const std::filesystem::path& program,
                                                const std::vector<std::string>& arguments,
                                                const std::filesystem::path& workingFolder,
                                                const std::filesystem::path& outputFile,
                                                const std::filesystem::path& errorFile) {
  const auto process =
      platform::StartProcess(program, arguments, workingFolder, outputFile, errorFile);
  if (!process) return std::nullopt;
  return ChildProcess(*process);
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : process_(other.process_),
      owned_(other.owned_),
      finished_(other.finished_),
      exitStatus_(other.exitStatus_) {
  other.owned_ = false;
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    Kill();
    if (owned_) platform::ReleaseProcess(process_);
    process_ = other.process_;
    owned_ = other.owned_;
    finished_ = other.finished_;
    exitStatus_ = other.exitStatus_;
    other.owned_ = false;
  }
  return *this;
}

ChildProcess::~ChildProcess() {
  Kill();
  if (owned_) platform::ReleaseProcess(process_);
}

bool ChildProcess::Finished() {
  if (finished_ || !owned_) return true;
  finished_ = platform::ProcessEnded(process_, exitStatus_);
  return finished_;
}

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
  if (!owned_ || finished_) return;
  platform::KillProcess(process_, exitStatus_);
  finished_ = true;
}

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
