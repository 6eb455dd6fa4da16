/*
 * Takes an exclusive file lock by polling a non-blocking attempt, and owns the locked descriptor
 * as a move-only value. Acquire opens the file, retries every 20 ms until the deadline, and hands
 * the descriptor to the private constructor. The destructor and move assignment close it, and a
 * moved-from object holds -1, so only one object ever closes a given descriptor.
 */
#include "core/file_lock.h"

#include <thread>

#include "core/file_io.h"
#include "core/platform.h"

namespace tb {

std::optional<FileLock> FileLock::Acquire(const std::filesystem::path& path,
                                          std::chrono::milliseconds wait,
                                          const std::function<void()>& idle, int& error) {
  error = 0;
  // Kept open in the programs the holder starts: they keep the lock alive (see above).
  int openError = 0;
  const int fd = platform::OpenFile(path, platform::OpenMode::Lock, openError);
  if (fd < 0) {
    error = NoteFileFailure(path, std::error_code(openError, std::generic_category()));
    return std::nullopt;
  }
  // A zero wait still makes one attempt, because the deadline is checked only after a failed try.
  const auto until = std::chrono::steady_clock::now() + wait;
  int lockError = 0;
  while (!platform::TryLockFile(fd, lockError)) {
    if (lockError != 0) {
      error = NoteFileFailure(path, std::error_code(lockError, std::generic_category()));
      platform::CloseFile(fd);
      return std::nullopt;
    }
    if (std::chrono::steady_clock::now() >= until) {
      platform::CloseFile(fd);
      return std::nullopt;
    }
    if (idle) idle();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return FileLock(fd);
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(other.fd_) {
  other.fd_ = -1;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) platform::CloseFile(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

FileLock::~FileLock() {
  if (fd_ >= 0) platform::CloseFile(fd_);
}

}  // namespace tb
