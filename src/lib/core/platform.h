#pragma once

// The few calls the library makes to the operating system beyond the standard library, each
// with one implementation per system (platform_posix.cpp, platform_windows.cpp). Errors are the
// C library's error numbers (errno values).

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tb::platform {

// The running program's own file.
std::filesystem::path RunningExecutable();

// The local time of a moment.
std::tm LocalTime(std::time_t moment);

// Whether this process may write to the file or folder.
bool CanWrite(const std::filesystem::path& path);

// A path from the bytes (code page 1252) a file or a command line gives, and back.
std::filesystem::path PathFromBytes(std::string_view bytes);
std::string PathToBytes(const std::filesystem::path& path);

enum class OpenMode {
  Replace,    // write; created, or emptied first
  CreateNew,  // write; fails when the file exists
  Lock,       // read and write, created when missing, kept across the programs started
};

// Opens a file as a descriptor, in binary mode. -1 and `error` when it could not be opened.
int OpenFile(const std::filesystem::path& path, OpenMode mode, int& error);
// Writes every byte (0, or the error number of the first write that failed).
int WriteAll(int fd, std::string_view bytes);
int CloseFile(int fd);

// Takes an exclusive lock on an open file without waiting: true when taken; false with `error`
// 0 when another holder has it, else the error number.
bool TryLockFile(int fd, int& error);

// Started programs, by a number of the system's (a process ID, or a handle).
using ProcessRef = std::intptr_t;
// Starts `program` with `arguments` as its argument list (never through a shell) in
// `workingFolder`; with `outputFile` its standard output goes there, with `errorFile` its
// standard error (each replaced).
std::optional<ProcessRef> StartProcess(const std::filesystem::path& program,
                                       const std::vector<std::string>& arguments,
                                       const std::filesystem::path& workingFolder,
                                       const std::filesystem::path& outputFile,
                                       const std::filesystem::path& errorFile);
// True once the process has ended, with its exit status (128 + signal when a signal ended it).
bool ProcessEnded(ProcessRef process, int& exitStatus);
// Ends the process, waits for it and gives its exit status.
void KillProcess(ProcessRef process, int& exitStatus);
// Lets go of an ended process's number.
void ReleaseProcess(ProcessRef process);

// Writes `data` as the file `relative` below the folder `root`, making the folders between;
// a symbolic link (or any redirection) in the way is refused, never followed, and the file is
// put in place by a rename from a temporary name `tempName` beside it. Empty, or the error in
// words.
std::string WriteFileBelow(const std::filesystem::path& root, const std::filesystem::path& relative,
                           std::string_view data, const std::string& tempName);

}  // namespace tb::platform
