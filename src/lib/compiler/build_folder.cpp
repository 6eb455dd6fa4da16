/*
 * Builds the build-folder paths from the session's program folder and creates, clears and writes
 * output files in them. Each folder path extends the one before it, so CreateBuildFolders makes
 * them parent first. Every public operation runs inside Guarded and returns 0 or an error code.
 * Deletion collects the matching entries first and removes them only after the scan, so the folder
 * is not changed while it is being listed.
 */
#include "compiler/build_folder.h"

#include <system_error>
#include <vector>

#include "compiler/guarded.h"
#include "core/file_io.h"
#include "core/session.h"
#include "core/text.h"

namespace tb {

namespace fs = std::filesystem;

fs::path BuildFolder(const Session& session) {
  return session.ProgramFolder / PathFromBytes(kBuildFolderName);
}

fs::path StatsFolder(const Session& session) {
  return BuildFolder(session) / PathFromBytes(kStatsFolderName);
}

fs::path MessagesFolder(const Session& session) {
  return BuildFolder(session) / PathFromBytes(kMessagesFolderName);
}

fs::path MessageStringsFolder(const Session& session) {
  return MessagesFolder(session) / PathFromBytes(kStringsFolderName);
}

namespace {

int MakeFolder(const fs::path& folder) {
  std::error_code ec;
  // An existing folder is accepted at once; create_directory makes only the last level, so the
  // parent must already exist.
  if (fs::is_directory(folder, ec)) return 0;
  fs::create_directory(folder, ec);
  // When no error is reported but the path is still not a folder afterwards, the result is
  // kErrPathNotFound.
  if (ec || !fs::is_directory(folder)) return ec ? ErrorOfFilesystem(ec) : kErrPathNotFound;
  return 0;
}

// `name` ignoring letter case; a "*" in it stands for any run of characters.
bool MatchesOutputName(std::string_view fileName, std::string_view name) {
  // Only the first "*" counts: "ResMessages*.txt" splits into head "ResMessages" and tail ".txt".
  const auto star = name.find('*');
  if (star == std::string_view::npos) return EqualsNoCase(fileName, name);
  const std::string_view head = name.substr(0, star);
  const std::string_view tail = name.substr(star + 1);
  // The length test keeps head and tail from overlapping: with "ab*ba", the name "aba" starts with
  // "ab" and ends with "ba", but 3 < 4, so it does not match.
  return fileName.size() >= head.size() + tail.size() && StartsWithNoCase(fileName, head) &&
         EndsWithNoCase(fileName, tail);
}

}  // namespace

int CreateBuildFolders(Session& session) {
  session.CurrentOperation = "CompileKVA: Create folders";
  return Guarded([&] {
    // The order is parent before child, as MakeFolder requires, and the first failure stops the
    // rest.
    for (const fs::path& folder : {BuildFolder(session), StatsFolder(session),
                                   MessagesFolder(session), MessageStringsFolder(session)}) {
      if (const int error = MakeFolder(folder)) return error;
    }
    return 0;
  });
}

int DeleteOutputFile(const fs::path& folder, std::string_view name) {
  return Guarded([&] {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return 0;
    std::vector<fs::path> doomed;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      // Folders are never collected, and an error from is_directory ends the scan.
      if (MatchesOutputName(PathToBytes(it->path().filename()), name) && !it->is_directory(ec)) {
        doomed.push_back(it->path());
      }
    }
    if (ec) return ErrorOfFilesystem(ec);
    for (const fs::path& path : doomed) {
      // The first failed removal returns, and any later matches stay.
      fs::remove(path, ec);
      if (ec) return ErrorOfFilesystem(ec);
    }
    return 0;
  });
}

int WriteOutputFile(const fs::path& folder, std::string_view name, std::string_view bytes) {
  return Guarded([&] {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
      // Unlike MakeFolder, this makes every missing level.
      fs::create_directories(folder, ec);
      if (ec) return ErrorOfFilesystem(ec);
    }
    return WriteFileAtomic(folder / PathFromBytes(name), bytes);
  });
}

}  // namespace tb
