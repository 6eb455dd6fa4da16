#pragma once

// An exclusive lock on a file, between processes and within one: while one holder has it, no
// other can take it. Programs started while it is held inherit it, so a tool left running by
// a killed compile still holds the build folder until it ends.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

namespace tb {

class FileLock {
 public:
  // Takes the lock on `path` (created when missing), waiting up to `wait` for another holder
  // to let go and calling `idle` every few milliseconds meanwhile. Nothing when it could not be
  // had; `error` is then 0 when another holder kept it, else the error number of opening the
  // file (LastFailureReason says why).
  static std::optional<FileLock> Acquire(const std::filesystem::path& path,
                                         std::chrono::milliseconds wait,
                                         const std::function<void()>& idle, int& error);

  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

 private:
  explicit FileLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace tb
