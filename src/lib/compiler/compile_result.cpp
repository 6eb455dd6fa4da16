/*
 * Runs CompileKVA and turns its outcome into a CompileResult for display. The archive tool's
 * output file is read only when it was written during this compile. On failure the reason is
 * worked out from the current operation and the outcome. On success the archive is read back with
 * ReadArchive to count its entries and confirm registration. CompileResultLines then renders the
 * result as the wizard's lines.
 */
#include "compiler/compile_result.h"

#include <filesystem>

#include "compiler/archive_settings.h"
#include "compiler/build_folder.h"
#include "compiler/compile_kva.h"
#include "compiler/kva_archive.h"
#include "core/errors.h"
#include "core/file_io.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"

namespace tb {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kWarningWord = "Warning:";

// Why the compile stopped, in words.
std::string FailureText(const Session& session, int error, const ArchiveCommand& command,
                        const CompileOutcome& outcome) {
  // A refusal's reason already reads as a full sentence, so it is shown unchanged.
  if (outcome.Refused) return outcome.Reason;
  // The operation CompileKVA left in the session tells whether it stopped while running the
  // archive tool. Only then are the tool-specific texts used; any other stop becomes the internal
  // error text.
  if (session.CurrentOperation == "CompileKVA: Running MakeKVA") {
    const std::string tool = FileNamePart(PathToBytes(command.Program));
    // The tool counts as absent when it is missing or is not a regular file, a symbolic link
    // included.
    if (!IsPlainFile(command.Program)) {
      return "The archive tool " + tool + " is not in the build folder " +
             PathToBytes(command.Program.parent_path()) + ".";
    }
    if (outcome.TimedOut) {
      // The timeout quoted is the one that applied. A run through the companion gets the longer
      // limit, 25 seconds against 11.
      const auto timeout = command.ViaCompanion ? kCompanionTimeout : kArchiveToolTimeout;
      return "The archive tool " + tool + " did not finish within " + FormatInt(timeout.count()) +
             " seconds.";
    }
    // What the tool said, or what was wrong with what it made.
    if (!outcome.Reason.empty()) return outcome.Reason;
    return "The archive tool " + tool + " ended without making the archive.";
  }
  return "Internal Error #" + FormatInt(error) + " in " + session.CurrentOperation + ": " +
         ErrorDescription(error) + ".";
}

}  // namespace

CompileResult CompileArchive(Session& session) {
  CompileResult result;
  const fs::path archive = session.ProgramFolder / session.ProjectSet.ArchiveFile;
  result.ArchivePath = PathToBytes(archive);
  const fs::path toolOutput = BuildFolder(session) / "MakeKVA.txt";
  // Taken before the compile, so that tool output left by an earlier compile (written before this
  // moment) is not read as this one's.
  const auto started = fs::file_time_type::clock::now();

  CompileOutcome outcome;
  result.Error = CompileKVA(session, &outcome);
  result.Busy = outcome.Busy;
  result.Refused = outcome.Refused;
  result.Unregistered = outcome.Unregistered;

  std::error_code ec;
  const auto written = fs::last_write_time(toolOutput, ec);
  // A missing output file sets ec, and the compile then reports no tool warnings.
  if (!ec && written >= started) {
    if (const auto output = ReadFileBytes(toolOutput)) {
      result.ToolWarnings = ArchiveToolWarnings(*output);
    }
  }
  // Rebuilt after the compile, both to name the tool in the failure text and to know whether the
  // companion was used.
  const ArchiveCommand command = BuildArchiveCommand(session, archive);
  if (result.Error != 0) {
    result.Failure = FailureText(session, result.Error, command, outcome);
    return result;
  }
  // On success, Failure carries the companion's explanation when registration failed.
  if (result.Unregistered) result.Failure = outcome.Reason;
  result.Size = fs::file_size(archive, ec);
  // An archive that cannot be read back leaves EntryCount at 0 and Unregistered as CompileKVA
  // reported it.
  if (const auto bytes = ReadFileBytes(archive)) {
    const ArchiveReadResult read = ReadArchive(*bytes);
    if (read.Ok()) {
      for (const ArchiveDirectory& directory : read.Value.Directories) {
        result.EntryCount += static_cast<int>(directory.Entries.size());
      }
      // A companion compile whose archive reads back as unregistered counts as unregistered, even
      // if the companion reported nothing.
      result.Unregistered = result.Unregistered || (command.ViaCompanion && !read.Value.Registered);
    }
  }
  return result;
}

std::vector<std::string> ArchiveToolWarnings(std::string_view output) {
  std::vector<std::string> warnings;
  // Each line is trimmed, then matched on its prefix ignoring case. For example, "  WARNING:
  // skipped a.txt " gives "skipped a.txt".
  for (const std::string& line : SplitLines(output)) {
    const std::string text = Trim(line);
    if (StartsWithNoCase(text, kWarningWord)) {
      warnings.push_back(Trim(std::string_view(text).substr(kWarningWord.size())));
    }
  }
  return warnings;
}

std::string GroupedNumber(std::uintmax_t value) {
  std::string digits = std::to_string(value);
  // Commas are inserted from the right so earlier positions stay valid. For 1234567 (7 digits),
  // at=4 gives "1234,567", then at=1 gives "1,234,567". Three digits or fewer never enter the
  // loop.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), ",");
  }
  return digits;
}

std::vector<std::string> CompileResultLines(const CompileResult& result) {
  // A refusal shows only its reason, and a failure shows its reason after a prefix. Success shows
  // the path, then size and entry count with singular forms, then the registration notice and the
  // companion's reason when there is one.
  if (result.Refused) return {result.Failure};
  if (!result.Ok()) return {"The compile failed: " + result.Failure};
  std::vector<std::string> lines{"Archive written to " + result.ArchivePath};
  lines.push_back(GroupedNumber(result.Size) + (result.Size == 1 ? " byte, " : " bytes, ") +
                  FormatInt(result.EntryCount) + (result.EntryCount == 1 ? " entry" : " entries"));
  if (result.Unregistered) {
    lines.push_back("The archive could not be registered; it was kept unregistered.");
    if (!result.Failure.empty()) lines.push_back(result.Failure);
  }
  return lines;
}

}  // namespace tb
