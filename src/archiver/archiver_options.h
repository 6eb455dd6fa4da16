#pragma once

// The archive tool's command line: an argument list, never a shell string.
//
//   -o FILE             the archive to make (required)
//   -x PRIORITY NAME    the archive's priority and internal name (required)
//   -s PRIORITY NAME    a required archive, repeatable
//   -w PATTERN          a resource list, wildcards "*" and "?" allowed, repeatable
//   -a FILE             an extra file for the miscellaneous directory, repeatable
//   -v                  verbose: one line per packed file

#include <string>
#include <vector>

#include "compiler/kva_archive.h"

namespace tb::archiver {

struct ArchiverOptions {
  std::string Output;
  std::string InternalName;
  std::int32_t Priority = 0;
  std::vector<ArchivePrerequisite> Prerequisites;
  std::vector<std::string> ListPatterns;
  std::vector<std::string> ExtraFiles;
  bool Verbose = false;
  bool Help = false;
};

// Empty `error` on success.
ArchiverOptions ParseArchiverOptions(const std::vector<std::string>& arguments, std::string& error);

// Whether a text can be an internal name in the archive header: 1 to 16 bytes, each a
// printable character other than the blank.
bool IsArchiveName(std::string_view name);

extern const char* const kArchiverUsage;

}  // namespace tb::archiver
