#pragma once

// Writing the files of a registered archive into a folder (kvtb archive extract). The archive
// may come from anywhere, so nothing in it decides where a file lands: each stored path must
// be a plain relative path (no "..", no drive, no control characters, every part a name the
// file system can hold), each path is written once, nothing is written through a symbolic
// link, and the files together must stay within a size limit. An entry that breaks a rule is
// reported and skipped; the others are written.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/kva_archive.h"

namespace tb {

inline constexpr std::uint64_t kDefaultExtractLimit = std::uint64_t{1} << 30;  // 1 GiB

struct ExtractionFile {
  std::filesystem::path Relative;  // under the target folder
  std::size_t DataPosition = 0;    // in the archive's bytes
  std::size_t Size = 0;
};

struct ExtractionPlan {
  std::vector<ExtractionFile> Files;
  std::vector<std::string> Skipped;  // one line per entry left out, saying why
  std::uint64_t TotalBytes = 0;      // of Files
};

// The stored path as a relative path, or empty (with `reason`) when it may not be used.
std::filesystem::path SafeRelativePath(std::string_view stored, std::string& reason);

// What extracting the archive would write (an archive read by ReadArchive).
ExtractionPlan PlanExtraction(const Archive& archive);

// Writes the planned files under `folder` (made when missing). The folder itself may be a
// link; below it no symbolic link is followed. Each file is written under a temporary name
// and renamed into place. Returns one line per file that could not be written.
std::vector<std::string> WriteExtraction(std::string_view bytes, const ExtractionPlan& plan,
                                         const std::filesystem::path& folder);

}  // namespace tb
