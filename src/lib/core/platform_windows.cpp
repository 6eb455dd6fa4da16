// The library's system calls on Windows. Paths are given to the system as UTF-16; the bytes
// the library holds are code page 1252, as everywhere else.

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "core/encoding.h"
#include "core/platform.h"

namespace tb::platform {

namespace fs = std::filesystem;

namespace {

// Measures the UTF-16 length in a first call, then fills a string of exactly that size in a
// second. Empty input returns empty without calling the system.
std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return wide;
}

// The same two-pass conversion, from UTF-16 to UTF-8.
std::string Utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                      nullptr, nullptr);
  return utf8;
}

// Maps Windows error codes onto errno values, so callers share SystemWords and the POSIX codes.
// For example, ERROR_SHARING_VIOLATION becomes EACCES, and any unlisted code becomes EIO.
int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    default:
      return EIO;
  }
}

std::string SystemWords(int error) {
  return std::generic_category().message(error);
}

// One argument as the C runtime of the started program splits its command line again.
std::wstring Quoted(const std::wstring& argument) {
  // An argument with no blank, tab, newline or quote passes through unchanged. An empty argument
  // is still quoted, so it survives as an empty argument.
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    return argument;
  }
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  // Backslashes are counted, not copied, until the next character decides their form. Before a
  // quote, each one is doubled and one more escapes the quote; before any other character they
  // stay as they are. Example: a\"b becomes "a\\\"b".
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') quoted.append(backslashes * 2 + 1, L'\\');
    if (c != L'"') quoted.append(backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  quoted += L'"';
  return quoted;
}

// True for any reparse point, such as a symbolic link or a junction. False when the attributes
// cannot be read, as for a missing path.
bool IsRedirection(const fs::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

}  // namespace

// GetModuleFileNameW returns the buffer size when the name was cut short, so the buffer doubles
// until the length fits below it. A result of 0 means failure and gives an empty path.
fs::path RunningExecutable() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) {
      buffer.resize(length);
      return fs::path(buffer);
    }
    buffer.resize(buffer.size() * 2);
  }
}

// localtime_s takes its two arguments in the reverse order of localtime_r.
std::tm LocalTime(std::time_t moment) {
  std::tm parts{};
  localtime_s(&parts, &moment);
  return parts;
}

bool CanWrite(const fs::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // A missing or unreadable path counts as not writable.
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    // A folder's read-only mark means nothing on Windows: try a file in it.
    const fs::path probe = path / L".tinkerbay-write-probe";
    // CREATE_NEW with delete-on-close removes the probe when the handle closes. If a probe file of
    // that name already exists, the result is false.
    const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
  }
  // For a file, only the read-only attribute is checked.
  return (attributes & FILE_ATTRIBUTE_READONLY) == 0;
}

// The library's bytes are code page 1252. They pass through UTF-8 to reach the UTF-16 path.
fs::path PathFromBytes(std::string_view bytes) {
  return fs::path(Wide(Cp1252ToUtf8(bytes)));
}

std::string PathToBytes(const fs::path& path) {
  const std::string utf8 = Utf8(path.native());
  // When the whole name fits the code page, its converted bytes are used as they are.
  if (auto bytes = Utf8ToCp1252(utf8)) return *bytes;
  // A name the code page cannot spell: its characters outside it become '?'.
  std::string bytes;
  for (const wchar_t c : path.native()) {
    const std::string one = Utf8(std::wstring_view(&c, 1));
    const auto mapped = Utf8ToCp1252(one);
    bytes += mapped ? *mapped : std::string("?");
  }
  return bytes;
}

// The same three modes as on POSIX, through the C runtime. _O_BINARY stops newline translation,
// and _O_NOINHERIT keeps the descriptor out of started programs. Lock mode leaves it inheritable,
// like the POSIX Lock mode. New files are created readable and writable.
int OpenFile(const fs::path& path, OpenMode mode, int& error) {
  int flags = _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT;
  if (mode == OpenMode::CreateNew)
    flags = _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT;
  if (mode == OpenMode::Lock) flags = _O_RDWR | _O_CREAT | _O_BINARY;
  const int fd = _wopen(path.c_str(), flags, _S_IREAD | _S_IWRITE);
  error = fd < 0 ? errno : 0;
  return fd;
}

int WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // _write takes an unsigned int count, so the data goes in pieces of at most 2^30 bytes. A
    // short write just moves done forward.
    const std::size_t chunk = std::min<std::size_t>(bytes.size() - done, 1U << 30);
    const int wrote = _write(fd, bytes.data() + done, static_cast<unsigned>(chunk));
    if (wrote < 0) return errno;
    done += static_cast<std::size_t>(wrote);
  }
  return 0;
}

int CloseFile(int fd) {
  return _close(fd) == 0 ? 0 : errno;
}

// Locks the whole range of the underlying system handle: the offset starts at 0 and both length
// halves are MAXDWORD. LOCKFILE_FAIL_IMMEDIATELY makes it fail at once instead of waiting.
// ERROR_LOCK_VIOLATION or ERROR_IO_PENDING gives false with error 0, and other failures are mapped
// by ErrnoOf.
bool TryLockFile(int fd, int& error) {
  error = 0;
  const HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  OVERLAPPED whole{};
  if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                 &whole)) {
    return true;
  }
  const DWORD why = GetLastError();
  if (why != ERROR_LOCK_VIOLATION && why != ERROR_IO_PENDING) error = ErrnoOf(why);
  return false;
}

std::optional<ProcessRef> StartProcess(const fs::path& program,
                                       const std::vector<std::string>& arguments,
                                       const fs::path& workingFolder, const fs::path& outputFile,
                                       const fs::path& errorFile) {
  // Builds one command line from the quoted program and arguments. The argument bytes are read as
  // code page 1252 through PathFromBytes.
  std::wstring commandLine = Quoted(program.native());
  for (const std::string& argument : arguments) {
    commandLine += L' ';
    commandLine += Quoted(PathFromBytes(argument).native());
  }
  // The redirection files are opened with inheritable handles so the child can receive them as its
  // standard streams.
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  auto openOutput = [&](const fs::path& file) {
    return file.empty() ? INVALID_HANDLE_VALUE
                        : CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  const HANDLE output = openOutput(outputFile);
  const HANDLE errors = openOutput(errorFile);
  // The child inherits handles only when something is redirected.
  const bool redirected = output != INVALID_HANDLE_VALUE || errors != INVALID_HANDLE_VALUE;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (redirected) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    // STARTF_USESTDHANDLES sets all three streams, so a stream that is not redirected takes this
    // process's own standard handle.
    startup.hStdOutput = output != INVALID_HANDLE_VALUE ? output : GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = errors != INVALID_HANDLE_VALUE ? errors : GetStdHandle(STD_ERROR_HANDLE);
  }
  PROCESS_INFORMATION started{};
  // If a redirection file could not be opened, CreateProcessW is never called and the result is
  // nothing.
  const bool failedToOpen = (!outputFile.empty() && output == INVALID_HANDLE_VALUE) ||
                            (!errorFile.empty() && errors == INVALID_HANDLE_VALUE);
  const BOOL ok =
      !failedToOpen &&
      CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, redirected,
                     CREATE_NO_WINDOW, nullptr,
                     workingFolder.empty() ? nullptr : workingFolder.c_str(), &startup, &started);
  // This process's copies of the redirection handles are closed whether or not the start
  // succeeded. The child keeps its inherited copies.
  if (output != INVALID_HANDLE_VALUE) CloseHandle(output);
  if (errors != INVALID_HANDLE_VALUE) CloseHandle(errors);
  if (!ok) return std::nullopt;
  // The thread handle is not needed. The process handle becomes the ProcessRef and must be passed
  // to ReleaseProcess.
  CloseHandle(started.hThread);
  return reinterpret_cast<ProcessRef>(started.hProcess);
}

// Waits with a zero timeout, so the result is false while the process runs. Once it has ended,
// exitStatus is set from GetExitCodeProcess and left unchanged if that call fails.
bool ProcessEnded(ProcessRef process, int& exitStatus) {
  const HANDLE handle = reinterpret_cast<HANDLE>(process);
  if (WaitForSingleObject(handle, 0) != WAIT_OBJECT_0) return false;
  DWORD code = 0;
  if (GetExitCodeProcess(handle, &code)) exitStatus = static_cast<int>(code);
  return true;
}

// Terminates with a fixed exit code and waits without a time limit. It then reads the code the
// process really ended with, which differs from the fixed one only if the process had already
// exited.
void KillProcess(ProcessRef process, int& exitStatus) {
  const HANDLE handle = reinterpret_cast<HANDLE>(process);
  TerminateProcess(handle, 137);
  WaitForSingleObject(handle, INFINITE);
  DWORD code = 0;
  if (GetExitCodeProcess(handle, &code)) exitStatus = static_cast<int>(code);
}

// Closes the handle that StartProcess returned; the ProcessRef must not be used afterwards.
void ReleaseProcess(ProcessRef process) {
  CloseHandle(reinterpret_cast<HANDLE>(process));
}

// Builds each inner folder by full path below root: a reparse point is refused, and a missing
// folder is created. The data then goes to a temporary file created new, which is moved onto the
// final name. Returns empty text on success, else a message.
std::string WriteFileBelow(const fs::path& root, const fs::path& relative, std::string_view data,
                           const std::string& tempName) {
  fs::path current = root;
  std::vector<fs::path> parts(relative.begin(), relative.end());
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    current /= parts[i];
    // A link or junction in the way is refused, never followed.
    if (IsRedirection(current)) {
      return PathToBytes(parts[i]) +
             " is a symbolic link or a file, not a folder; nothing is written through it";
    }
    std::error_code ec;
    // An existing folder is used as it is. If creating the folder fails while the name exists,
    // something other than a folder is in the way.
    if (!fs::is_directory(current, ec) && !CreateDirectoryW(current.c_str(), nullptr)) {
      if (fs::exists(current, ec)) {
        return PathToBytes(parts[i]) +
               " is a symbolic link or a file, not a folder; nothing is written through it";
      }
      return "cannot make the folder " + PathToBytes(parts[i]) + ": " +
             SystemWords(ErrnoOf(GetLastError()));
    }
  }
  // tempName is in the library's byte encoding, so it goes through PathFromBytes like any other
  // name.
  const fs::path temp = current / PathFromBytes(tempName);
  int error = 0;
  const int fd = OpenFile(temp, OpenMode::CreateNew, error);
  if (fd < 0) return "cannot write here: " + SystemWords(error);
  error = WriteAll(fd, data);
  if (const int closed = CloseFile(fd); error == 0) error = closed;
  // MoveFileEx replaces a link of that name rather than writing through it.
  if (error == 0 &&
      !MoveFileExW(temp.c_str(), (current / parts.back()).c_str(), MOVEFILE_REPLACE_EXISTING)) {
    error = ErrnoOf(GetLastError());
  }
  // On failure the temporary file is deleted, and the target name is left as it was.
  if (error != 0) {
    DeleteFileW(temp.c_str());
    return SystemWords(error);
  }
  return {};
}

}  // namespace tb::platform
