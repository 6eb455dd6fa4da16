#pragma once

// The batch file "ShellKVA.bat" in the companion's folder: one line, the record of the archive
// tool's command the companion runs:
//
//   makeKVA -v -o _temp.kva -x 20 Alpha -s 10 Base -w *.kvr -a "my notes.txt" >MakeKVA.txt
//
// Nothing runs this file here; the companion starts the tool with the same arguments as a list
// (ArchiveToolArguments). A value that a command interpreter would read as more than one word
// or as an operator is put in double quotes; a value that no quoting makes safe there (a double
// quote, "%", "!", a control character such as a line break) is refused, and so is an internal
// name the archive header cannot take.

#include <filesystem>
#include <string>
#include <string_view>

#include "companion/shell_options.h"

namespace tb {

// A value as one word of the batch line: as it is, or in double quotes when it holds a blank
// or one of & | < > ^ ( ) , ; =. Empty `error` on success.
std::string BatchWord(std::string_view value, std::string& error);

// The batch line for these options (no line end). Empty `error` on success.
std::string ShellBatchLine(const ShellOptions& options, std::string& error);

struct ShellBatchResult {
  std::filesystem::path Path;  // the batch file, when written
  std::string Error;           // empty on success
  bool Ok() const { return Error.empty(); }
};

// Writes "<folder>/ShellKVA.bat" (replacing it) with the batch line and no line end.
ShellBatchResult WriteShellBatch(const std::filesystem::path& folder, const ShellOptions& options);

}  // namespace tb
