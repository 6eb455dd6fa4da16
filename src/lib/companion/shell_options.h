#pragma once

// The companion's options: what it asks the archive tool to build, from its command line or
// its window, and the argument list it starts the tool with.
//
//   ShellKVA                       opens the window
//   ShellKVA -reg SWITCHES...      builds the archive and registers it
//   ShellKVA ANYTHING ELSE         runs the archive tool beside it with the same arguments
//
// Switches read with -reg:
//   -o FILE            the archive to make (".kva" or ".kvi"); a relative name lands in the
//                      companion's folder
//   -x PRIORITY NAME   the archive's priority and internal name
//   -s PRIORITY NAME   a required archive, repeatable
//   -w PATTERN         resource lists to read ("*" and "?" allowed), repeatable
//   -a FILE            an extra file for the archive's miscellaneous section, repeatable
//   -v                 accepted and ignored (the archive tool always runs verbose)

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/kva_archive.h"

namespace tb {

inline constexpr std::string_view kShellProgramName = "ShellKVA";
inline constexpr std::string_view kShellToolName = "MakeKVA";
inline constexpr std::string_view kShellBatchName = "ShellKVA.bat";
inline constexpr std::string_view kShellVerboseName = "MakeKVA.txt";
inline constexpr std::string_view kShellTempArchive = "_temp.kva";
inline constexpr std::string_view kShellRegisterSwitch = "-reg";

struct ShellOptions {
  std::string FileName = "MyMod.kva";
  std::string InternalName = "MyMod";
  std::int32_t Priority = 700;
  std::vector<ArchivePrerequisite> Corequisites{{"nov", 11}};
  std::vector<std::string> ResourceLists{"*.kvr"};
  std::vector<std::string> ExtraFiles;
};

enum class ShellMode { Window, PassThrough, Register };

// No arguments: the window; an argument "-reg" anywhere: build and register; else pass the
// arguments through to the archive tool.
ShellMode ShellModeOf(const std::vector<std::string>& arguments);

// The switches of a -reg command line over the start values; the start corequisite and
// resource list are dropped (a command line names all it wants). `error` is empty on success,
// else it names the first problem (an unknown argument, a missing value, a priority that is
// not a 32-bit whole number, an internal name the archive header cannot take, an archive name
// without ".kva" or ".kvi", a switch given twice where only one counts).
ShellOptions ParseShellOptions(const std::vector<std::string>& arguments, std::string& error);

// Whether a name is one the companion makes archives under: ends in ".kva" or ".kvi" (letter
// case ignored) and has something before it.
bool IsArchiveFileName(std::string_view name);

// The archive tool's arguments for these options, in the order of the batch line: -v, -o
// "_temp.kva", -x, every -s, every -w, every -a.
std::vector<std::string> ArchiveToolArguments(const ShellOptions& options);

}  // namespace tb
