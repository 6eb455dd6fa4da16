/*
 * Reads and writes whole files and turns system error codes into the program's error numbers.
 * Along the way it notes the file and the system's reason through NoteFailureReason.
 * WriteFileAtomic writes to a temporary file beside the target and renames it over the target. The
 * temporary name is "." plus up to 100 characters of the target's name, ".~", six hex digits and
 * ".tmp". The IsAtomicTempName checks recognise names of that pattern.
 */
#include "core/file_io.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <random>

#include "core/errors.h"
#include "core/numbers.h"
#include "core/platform.h"
#include "core/text.h"

namespace tb {

std::optional<std::string> ReadFileBytes(const fs::path& path) {
  std::error_code ec;
  // A missing path, or one that is not a regular file, gives nothing.
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  const auto size = fs::file_size(path, ec);
  if (!ec) {
    // In one piece; a file that grew meanwhile gets the rest read on.
    bytes.resize(static_cast<std::size_t>(size));
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return std::nullopt;
    // A short read leaves eof and fail set, so the append below reads nothing more. After a full
    // read the state is cleared so that any growth is read on.
    if (!in.eof()) in.clear();
  }
  bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::optional<std::string> ReadFileHead(const fs::path& path, std::size_t count) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // The buffer is trimmed to what was read, so a file shorter than count gives fewer bytes and a
  // count of 0 gives an empty text.
  std::string bytes(count, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  if (in.bad()) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

namespace {

constexpr std::size_t kTempNameKept = 100;
constexpr std::string_view kTempMark = ".~";
constexpr std::string_view kTempSuffix = ".tmp";

// Disk quota is included only where EDQUOT exists. Every unlisted errno becomes 75.
int ErrorOfErrno(int error) {
  switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return kErrDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
      return kErrPermissionDenied;
    case ENOENT:
    case ENOTDIR:
      return kErrPathNotFound;
    default:
      return kErrPathFileAccess;
  }
}

int Fail(const fs::path& path, int error) {
  // Returns the mapped number so callers can return it straight on.
  NoteFailureReason(PathToBytes(path) + ": " + std::generic_category().message(error));
  return ErrorOfErrno(error);
}

std::string TempPrefix(std::string_view targetName) {
  // For example, "Weapons.txt" gives ".Weapons.txt.~". A name longer than 100 bytes is cut, which
  // bounds the length of the temporary name.
  return "." + std::string(targetName.substr(0, kTempNameKept)) + std::string(kTempMark);
}

}  // namespace

int NoteFileFailure(const fs::path& path, const std::error_code& error) {
  return Fail(path, error.value());
}

int WriteAndClose(int fd, std::string_view bytes) {
  const int error = platform::WriteAll(fd, bytes);
  const int closed = platform::CloseFile(fd);
  // The file is closed even after a failed write, and a write error outranks a close error.
  return error != 0 ? error : closed;
}

namespace {

// WriteWholeFile, its failure named as `named` (the file a temporary one stands for).
int WriteWholeFileAs(const fs::path& path, std::string_view bytes, const fs::path& named) {
  int openError = 0;
  const int fd = platform::OpenFile(path, platform::OpenMode::Replace, openError);
  if (fd < 0) return Fail(named, openError);
  const int error = WriteAndClose(fd, bytes);
  if (error == 0) return 0;
  std::error_code ec;
  // A failed write removes the partly written file, and the error still names `named`.
  fs::remove(path, ec);
  return Fail(named, error);
}

}  // namespace

int WriteWholeFile(const fs::path& path, std::string_view bytes) {
  return WriteWholeFileAs(path, bytes, path);
}

bool IsAtomicTempName(std::string_view fileName) {
  // Matches any leftover, for any target: a leading '.', ".~" after the first character, and
  // ".tmp" at the end, as in ".x.~00A1F3.tmp".
  return fileName.size() > 1 && fileName.front() == '.' &&
         fileName.find(kTempMark, 1) != std::string_view::npos && fileName.ends_with(kTempSuffix);
}

bool IsAtomicTempNameOf(std::string_view fileName, std::string_view targetName) {
  // The prefix must match the target's name exactly as cut to 100 bytes, case included.
  return fileName.starts_with(TempPrefix(targetName)) && fileName.ends_with(kTempSuffix);
}

fs::path AtomicTempPathFor(const fs::path& target) {
  // One generator is seeded once per process and shared by every call. "%06X" zero-pads the 24
  // bits, so 0xA1F3 gives "00A1F3".
  static std::mt19937 random{std::random_device{}()};
  // A bare file name puts the temporary file in the current folder.
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  char digits[16];
  std::snprintf(digits, sizeof digits, "%06X", static_cast<unsigned>(random() & 0xFFFFFF));
  return folder / (TempPrefix(PathToBytes(target.filename())) + digits + std::string(kTempSuffix));
}

int WriteFileAtomic(const fs::path& target, std::string_view bytes) {
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::error_code ec;
  // A missing folder is reported as path not found (76), naming the folder, before any file is
  // created.
  if (!fs::is_directory(folder, ec)) return Fail(folder, ENOENT);
  const fs::path temp = AtomicTempPathFor(target);
  // A failure names the file the caller asked for, not the temporary one.
  if (const int error = WriteWholeFileAs(temp, bytes, target); error != 0) return error;
  fs::rename(temp, target, ec);
  if (ec) {
    // The rename's code is saved first because remove reuses ec.
    const int error = ec.value();
    fs::remove(temp, ec);
    return Fail(target, error);
  }
  return 0;
}

bool IsRegularFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

fs::path FindNoCase(const fs::path& folder, std::string_view name) {
  const fs::path exact = folder / PathFromBytes(name);
  std::error_code ec;
  // The exact name is tried first. Otherwise the first entry matching without regard to case wins,
  // in the folder's listing order. When there is no match or the folder cannot be read, the exact
  // path comes back anyway, even though it may not exist.
  if (fs::exists(exact, ec)) return exact;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (EqualsNoCase(PathToBytes(it->path().filename()), name)) return it->path();
  }
  return exact;
}

std::vector<std::string> FileNamesEndingWith(const fs::path& folder, std::string_view suffix) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = PathToBytes(it->path().filename());
    std::error_code kind;
    // The suffix is matched without regard to case, and only regular files count. A listing error
    // ends the loop but keeps the names found so far.
    if (EndsWithNoCase(name, suffix) && it->is_regular_file(kind)) names.push_back(name);
  }
  return names;
}

fs::path PathFromBytes(std::string_view bytes) {
  return platform::PathFromBytes(bytes);
}

std::string PathToBytes(const fs::path& path) {
  return platform::PathToBytes(path);
}

std::string FileNamePart(std::string_view path) {
  // Both '/' and '\' count as separators on every platform, so "C:\Mods\tank.kvp" gives
  // "tank.kvp". A text with no separator comes back whole.
  const auto pos = path.find_last_of("/\\");
  return std::string(pos == std::string_view::npos ? path : path.substr(pos + 1));
}

}  // namespace tb
