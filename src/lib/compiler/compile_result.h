#pragma once

// What a compile made, for the modder to read: the archive's full path, size and number of
// entries, the archive tool's own warnings (files it skipped, resource lists it did not find),
// or why the compile failed.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

struct Session;

struct CompileResult {
  int Error = 0;            // 0: the archive was made
  std::string ArchivePath;  // the archive's full path (code page 1252 bytes)
  std::uintmax_t Size = 0;  // bytes
  int EntryCount = 0;       // files in the archive
  bool Unregistered = false;  // made through the companion, but not registered
  bool Busy = false;          // another compile kept the build folder; nothing was done
  bool Refused = false;       // the project cannot be compiled as it is; nothing was done
  std::vector<std::string> ToolWarnings;  // the archive tool's "Warning:" lines
  // Why the compile failed or was refused, in words; on success, what the companion said when
  // it could not register the archive (else empty).
  std::string Failure;

  bool Ok() const { return Error == 0; }
};

// Runs the compile (CompileKVA, with its checklist window, questions and messages) and says
// what it made.
CompileResult CompileArchive(Session& session);

// The "Warning:" lines of the archive tool's output, without the word "Warning:".
std::vector<std::string> ArchiveToolWarnings(std::string_view output);

// The lines the compile wizard shows under its report:
//   Archive written to /home/me/tinkerbay/DemoMod.kva
//   2,345 bytes, 9 entries
// or "The compile failed: " and the reason, or only the reason the project cannot be compiled
// ("The project holds nothing to compile"); the tool's warnings are listed apart.
std::vector<std::string> CompileResultLines(const CompileResult& result);

// "1,234,567" (whole numbers with thousands separators).
std::string GroupedNumber(std::uintmax_t value);

}  // namespace tb
