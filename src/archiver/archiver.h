#pragma once

// The archive tool: reads the resource lists, finds the files they name, packs them with the
// extra files into a version-5 archive and writes it under a temporary name that is renamed
// into place only when complete.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace tb::archiver {

// Runs the tool in `folder` (the build folder: resource lists, listed files and a relative
// -o are found there). Returns the exit status: 0 the archive was written, 1 it was not (a
// resource list or file that cannot be read, an archive that cannot be written; nothing is
// left under the archive's name), 2 a wrong command line. Banner, warnings, verbose lines and
// the summary go to `out`; errors to `err`.
int RunArchiver(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                std::ostream& out, std::ostream& err);

}  // namespace tb::archiver
