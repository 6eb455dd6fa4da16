#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tb {

namespace fs = std::filesystem;

// The whole file as bytes; nothing when it is missing, a folder or unreadable.
std::optional<std::string> ReadFileBytes(const fs::path& path);
// At most the first `count` bytes of the file; nothing when it cannot be read.
std::optional<std::string> ReadFileHead(const fs::path& path, std::size_t count);

// Writes all the bytes to an open file descriptor and closes it. 0, or the system's error
// number (errno) of the first write or the close that failed.
int WriteAndClose(int fd, std::string_view bytes);

// Writes the bytes to `path`, which is created or emptied first; a file that could not be
// written whole is removed. Returns 0 or an error code (61 disk full, 70 permission denied,
// 76 path not found, 75 otherwise); LastFailureReason() then names the file and the cause.
int WriteWholeFile(const fs::path& path, std::string_view bytes);

// Writes the bytes beside the target under a temporary name (AtomicTempName) and renames them
// into place, so the target is either the old file or the complete new one. Returns 0 or an
// error code as WriteWholeFile; the temporary file never stays behind.
int WriteFileAtomic(const fs::path& target, std::string_view bytes);

// The temporary name WriteFileAtomic writes `target` under: "." + the target's name (its first
// 100 bytes, so that long names still fit the file system) + ".~" + random digits + ".tmp".
// Whether a file name is such a temporary name, of any target or of the one given.
bool IsAtomicTempName(std::string_view fileName);
// A fresh temporary path beside `target` of that form.
fs::path AtomicTempPathFor(const fs::path& target);
bool IsAtomicTempNameOf(std::string_view fileName, std::string_view targetName);

// Notes a failed file call for the error message: the path and the system's words for the
// error ("/home/m/MakeKVA/stats/Weapons.txt: No space left on device"). Returns the error
// number that goes with it (as WriteWholeFile).
int NoteFileFailure(const fs::path& path, const std::error_code& error);

bool IsRegularFile(const fs::path& path);

// `name` inside `folder`: the exact name when it exists, else the first entry whose name
// matches ignoring letter case, else the exact name (which does not exist).
fs::path FindNoCase(const fs::path& folder, std::string_view name);

// The names of the regular files of a folder whose names end in `suffix` (letter case
// ignored), in no particular order; none when the folder cannot be read.
std::vector<std::string> FileNamesEndingWith(const fs::path& folder, std::string_view suffix);
// A path made from bytes as they stand (file names on disk are native bytes).
fs::path PathFromBytes(std::string_view bytes);
std::string PathToBytes(const fs::path& path);

// The file name part of a path given as text: what follows the last slash or backslash.
std::string FileNamePart(std::string_view path);

}  // namespace tb
