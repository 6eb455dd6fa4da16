/*
 * Builds the one-line batch record of the archive tool's command and writes it to "ShellKVA.bat".
 * Internal names are checked against the header's rule, and file values go through BatchWord,
 * which quotes or refuses them. Errors travel through the caller's `error` string, and the first
 * one empties the line.
 */
#include "companion/shell_batch.h"

#include "compiler/archive_settings.h"
#include "core/file_io.h"
#include "core/numbers.h"

namespace tb {

namespace {

bool IsRefused(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // Double quotes cannot make these harmless in a command interpreter: "%" and "!" still expand
  // inside quotes, and a control character breaks the line.
  return byte < 0x20 || byte == 0x7F || c == '"' || c == '%' || c == '!';
}

bool NeedsQuotes(char c) {
  return std::string_view(" &|<>^(),;=").find(c) != std::string_view::npos;
}

// On failure this returns empty with `error` set, so the caller must check `error` rather than the
// word.
std::string NameWord(std::string_view name, std::string& error) {
  if (!IsValidInternalName(name)) {
    error = "\"" + std::string(name) +
            "\" is not an internal name (1 to 16 letters, digits, \"-\" and \"_\")";
    return {};
  }
  return std::string(name);
}

}  // namespace

std::string BatchWord(std::string_view value, std::string& error) {
  error.clear();
  if (value.empty()) {
    error = "an empty file name";
    return {};
  }
  bool quote = false;
  for (char c : value) {
    if (IsRefused(c)) {
      error = "\"" + std::string(value) +
              "\" holds a character that cannot stand in the command (a double quote, \"%\", "
              "\"!\" or a control character)";
      return {};
    }
    // One character that needs quoting quotes the whole value. For example, "my notes.txt" becomes
    // "\"my notes.txt\"", while "a.txt" stays bare.
    quote = quote || NeedsQuotes(c);
  }
  return quote ? "\"" + std::string(value) + "\"" : std::string(value);
}

std::string ShellBatchLine(const ShellOptions& options, std::string& error) {
  error.clear();
  std::string line = "makeKVA -v -o " + std::string(kShellTempArchive) + " -x " +
                     FormatInt(options.Priority) + " " + NameWord(options.InternalName, error);
  // Each loop checks `error` before its next call because BatchWord clears `error` on entry.
  // Without the check, a later valid value would erase an earlier failure.
  for (const auto& corequisite : options.Corequisites) {
    if (!error.empty()) return {};
    line += " -s " + FormatInt(corequisite.Priority) + " ";
    line += NameWord(corequisite.InternalName, error);
  }
  for (const auto& pattern : options.ResourceLists) {
    if (!error.empty()) return {};
    line += " -w " + BatchWord(pattern, error);
  }
  for (const auto& extra : options.ExtraFiles) {
    if (!error.empty()) return {};
    line += " -a " + BatchWord(extra, error);
  }
  // This catches a failure in the last value appended, which no loop check follows.
  if (!error.empty()) return {};
  return line + " >" + std::string(kShellVerboseName);
}

ShellBatchResult WriteShellBatch(const std::filesystem::path& folder, const ShellOptions& options) {
  ShellBatchResult result;
  const std::string line = ShellBatchLine(options, result.Error);
  if (!result.Ok()) return result;
  const std::filesystem::path path = folder / std::string(kShellBatchName);
  // A nonzero return is treated as failure. `Path` is set only after a successful write.
  if (WriteFileAtomic(path, line) != 0) {
    result.Error = "cannot write " + PathToBytes(path);
    return result;
  }
  result.Path = path;
  return result;
}

}  // namespace tb
