#pragma once

// The program's command line: one text, searched for its switches.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

struct CommandLine {
  bool TestScript = false;  // -testscript [name]
  std::string TestScriptName;
  bool Script = false;  // -script:name
  std::string ScriptName;
  std::string ProjectPath;       // a bare path, -file:"path" or "path"
  bool DebugSwitch = false;      // the hidden debugging switch (case-sensitive)
  bool EasterEggSwitch = false;  // the hidden easter-egg switch (case-sensitive)
};

// The arguments joined with blanks; an argument holding a blank is put in double quotes.
std::string JoinArguments(const std::vector<std::string>& arguments);

// `isProjectFile` answers whether a text names an existing file whose name holds ".kvp".
CommandLine ParseCommandLine(std::string_view text,
                             const std::function<bool(std::string_view)>& isProjectFile);

// Whether a path names an existing file whose file name holds ".kvp" (lower case, exactly).
bool IsProjectFilePath(std::string_view path);

inline constexpr std::string_view kDebugSwitch = "-letmetinkerwiththeinside";
inline constexpr std::string_view kEasterEggSwitch = "-pixiesfinder";

}  // namespace tb
