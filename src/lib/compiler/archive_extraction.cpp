/*
 * Turns an archive's entries into a plan of files to write, then writes that plan under a folder.
 * PlanExtraction walks every directory and entry, passes each stored path through
 * SafeRelativePath, and drops entries that have no data. For each path it keeps the first data
 * given to it and writes a reason line for each entry it leaves out. WriteExtraction takes the
 * archive's raw bytes and the plan, checks that each file's range lies inside those bytes, and
 * hands each slice to platform::WriteFileBelow under a random temporary name. Failures at either
 * stage come back as text lines and do not stop the remaining files.
 */
#include "compiler/archive_extraction.h"

#include <cstdio>
#include <map>
#include <random>
#include <system_error>

#include "core/file_io.h"
#include "core/numbers.h"
#include "core/platform.h"
#include "core/text.h"
#include "data/game_text.h"

namespace tb {

namespace fs = std::filesystem;

namespace {

// The most bytes one part of a path may have on the file systems we write to.
constexpr std::size_t kNameMost = 255;

// Builds the label that starts a skip line, such as directory 2, entry 5 ("a/b.txt"). The stored
// path is passed through VisibleText before it is shown.
std::string EntryName(std::size_t directory, std::size_t entry, std::string_view path) {
  return "directory " + FormatInt(static_cast<long long>(directory)) + ", entry " +
         FormatInt(static_cast<long long>(entry)) + " (\"" + VisibleText(path) + "\")";
}

// Turns an errno-style value into the generic category's message, so a failure reads as words
// rather than a number.
std::string SystemWords(int error) {
  return std::generic_category().message(error);
}

}  // namespace

// Splits the stored text on both '/' and '\\' and rebuilds it one part at a time. Empty parts and
// "." are dropped, so "a//./b" becomes a/b. A "..", a ":", a part longer than 255 bytes or any
// control byte rejects the whole path. Rejection returns an empty path with `reason` set, and
// callers test for emptiness.
fs::path SafeRelativePath(std::string_view stored, std::string& reason) {
  reason.clear();
  fs::path relative;
  std::string part;
  // Checks the part gathered so far and appends it to `relative`. On refusal it sets `reason` and
  // returns false, and the caller then returns an empty path.
  auto take = [&]() -> bool {
    if (part.empty() || part == ".") return true;
    if (part == "..") {
      reason = "it leads outside the folder (\"..\")";
      return false;
    }
    if (part.find(':') != std::string::npos) {
      reason = "it names a drive or a stream (\":\")";
      return false;
    }
    if (part.size() > kNameMost) {
      reason = "a part of it is " + FormatInt(static_cast<long long>(part.size())) +
               " bytes long; at most " + FormatInt(static_cast<long long>(kNameMost)) + " fit";
      return false;
    }
    relative /= part;
    part.clear();
    return true;
  };
  // A leading separator only yields an empty first part, which is dropped, so "/etc/x" comes out
  // as the relative path etc/x.
  for (const char c : stored) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) {
      reason = "it holds a control character";
      return {};
    }
    if (c == '/' || c == '\\') {
      if (!take()) return {};
      part.clear();
      continue;
    }
    part += c;
  }
  // The last part has no separator after it, so it is taken here. A text made only of separators
  // and dots leaves `relative` empty and is refused as empty.
  if (!take()) return {};
  if (relative.empty()) {
    reason = "it is empty";
    return {};
  }
  return relative;
}

ExtractionPlan PlanExtraction(const Archive& archive) {
  ExtractionPlan plan;
  // Path -> the data it was given first.
  std::map<fs::path, std::pair<std::size_t, std::size_t>> written;
  for (std::size_t d = 0; d < archive.Directories.size(); ++d) {
    const auto& entries = archive.Directories[d].Entries;
    for (std::size_t e = 0; e < entries.size(); ++e) {
      const ArchiveEntry& entry = entries[e];
      // Entries with no bytes, or with the empty-offset marker, have nothing to write and are
      // passed over without a skip line.
      if (entry.Size <= 0 || entry.Offset == kArchiveEmptyOffset) continue;
      std::string reason;
      const fs::path relative = SafeRelativePath(entry.Path, reason);
      if (relative.empty()) {
        plan.Skipped.push_back(EntryName(d, e, entry.Path) + ": skipped, " + reason);
        continue;
      }
      const auto size = static_cast<std::size_t>(entry.Size);
      // emplace keeps whatever mapping is already there, so `added` is false when an earlier entry
      // claimed this path.
      const auto [at, added] = written.emplace(relative, std::pair{entry.DataPosition, size});
      if (!added) {
        // The same file named again (identical files stored once) is written once; other data
        // under a path already written is not written over it.
        if (at->second != std::pair{entry.DataPosition, size}) {
          plan.Skipped.push_back(EntryName(d, e, entry.Path) +
                                 ": skipped, an earlier entry with other data has this path");
        }
        continue;
      }
      plan.Files.push_back({relative, entry.DataPosition, size});
      // TotalBytes counts only planned files, so skipped entries and repeated paths add nothing to
      // it.
      plan.TotalBytes += size;
    }
  }
  return plan;
}

std::vector<std::string> WriteExtraction(std::string_view bytes, const ExtractionPlan& plan,
                                         const fs::path& folder) {
  std::vector<std::string> failures;
  std::error_code ec;
  // The error from create_directories is not checked; is_directory decides. When the path exists
  // but is not a folder, ec stays clear and not_a_directory is reported.
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) {
    failures.push_back(PathToBytes(folder) + ": " +
                       SystemWords(ec ? ec.value() : static_cast<int>(std::errc::not_a_directory)));
    return failures;
  }
  // One generator, seeded once, supplies every temporary name in this run.
  std::mt19937 random{std::random_device{}()};
  for (const ExtractionFile& file : plan.Files) {
    // DataPosition is tested first so the subtraction cannot wrap, and comparing against the
    // remainder avoids overflowing DataPosition + Size. With 100 bytes, position 90 and size 20,
    // the file fails because 20 > 10.
    if (file.DataPosition > bytes.size() || file.Size > bytes.size() - file.DataPosition) {
      failures.push_back(VisibleText(file.Relative.string()) + ": its data is not in the archive");
      continue;
    }
    char temp[32];
    // The name is ".~kvtb", eight hex digits and ".tmp": 18 characters plus the terminator, which
    // fits in 32 bytes.
    std::snprintf(temp, sizeof temp, ".~kvtb%08X.tmp", static_cast<unsigned>(random()));
    const std::string error = platform::WriteFileBelow(
        folder, file.Relative, bytes.substr(file.DataPosition, file.Size), temp);
    // An empty string means the file was written; any other text is the reason, prefixed with the
    // file's relative path.
    if (!error.empty()) failures.push_back(VisibleText(file.Relative.string()) + ": " + error);
  }
  return failures;
}

}  // namespace tb
