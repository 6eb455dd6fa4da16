#include "core/command_line.h"

#include "core/file_io.h"
#include "core/text.h"

namespace tb {

namespace {

// The word that starts at `from`: up to the next blank or the end.
std::string WordAt(std::string_view text, std::size_t from) {
  if (from >= text.size()) return {};
  const auto blank = text.find(' ', from);
  return std::string(
      text.substr(from, blank == std::string_view::npos ? std::string_view::npos : blank - from));
}

// The project path by the three rules: the whole text naming a project file, else (unless the
// text is quoted) the -file:" switch, else the text between the quotes.
std::string ProjectPathOf(std::string_view text, std::string_view lower,
                          const std::function<bool(std::string_view)>& isProjectFile) {
  const bool quoted = text.size() >= 2 && text.front() == '"' && text.back() == '"';
  if (isProjectFile(text)) return std::string(text);
  if (quoted) return std::string(text.substr(1, text.size() - 2));
  const auto at = lower.find("-file:\"");
  if (at == std::string::npos) return {};
  const std::size_t start = at + std::string_view("-file:\"").size();
  const auto close = text.find('"', start);
  return std::string(
      text.substr(start, close == std::string_view::npos ? std::string_view::npos : close - start));
}

// The text without the hidden switches and the blanks around them.
std::string WithoutHiddenSwitches(std::string_view text) {
  std::string rest(text);
  for (const std::string_view hidden : {kDebugSwitch, kEasterEggSwitch}) {
    for (auto at = rest.find(hidden); at != std::string::npos; at = rest.find(hidden)) {
      rest.erase(at, hidden.size());
    }
  }
  return Trim(rest);
}

}  // namespace

std::string JoinArguments(const std::vector<std::string>& arguments) {
  std::string joined;
  for (const auto& given : arguments) {
    if (!joined.empty()) joined += ' ';
    std::string argument = given;
    // The shell took the quotes of -file:"..." away; put them back (and leave them when it
    // did not).
    if (StartsWithNoCase(argument, "-file:")) {
      if (argument.size() == 6 || argument[6] != '"') {
        argument = argument.substr(0, 6) + "\"" + argument.substr(6) + "\"";
      }
      joined += argument;
      continue;
    }
    const bool quote = argument.find(' ') != std::string::npos &&
                       !(argument.size() >= 2 && argument.front() == '"' && argument.back() == '"');
    joined += quote ? "\"" + argument + "\"" : argument;
  }
  return joined;
}

bool IsProjectFilePath(std::string_view path) {
  if (path.empty() || path.find('"') != std::string_view::npos) return false;
  return Contains(FileNamePart(path), ".kvp") && IsRegularFile(PathFromBytes(path));
}

CommandLine ParseCommandLine(std::string_view text,
                             const std::function<bool(std::string_view)>& isProjectFile) {
  CommandLine result;
  const std::string lower = ToLower(text);

  if (const auto at = lower.find("-testscript"); at != std::string::npos) {
    result.TestScript = true;
    const std::size_t after = at + std::string_view("-testscript").size();
    if (after < text.size() && text[after] == ' ') result.TestScriptName = WordAt(text, after + 1);
  }
  if (const auto at = lower.find("-script:"); at != std::string::npos) {
    result.Script = true;
    result.ScriptName = WordAt(text, at + std::string_view("-script:").size());
  }

  result.ProjectPath = ProjectPathOf(text, lower, isProjectFile);
  result.DebugSwitch = Contains(text, kDebugSwitch);
  result.EasterEggSwitch = Contains(text, kEasterEggSwitch);
  // A project named beside a hidden switch ("-letmetinkerwiththeinside C:\Mods\tank.kvp") is
  // loaded too: the path rules apply to what the switches leave.
  if (result.ProjectPath.empty() && (result.DebugSwitch || result.EasterEggSwitch)) {
    const std::string rest = WithoutHiddenSwitches(text);
    result.ProjectPath = ProjectPathOf(rest, ToLower(rest), isProjectFile);
  }
  return result;
}

}  // namespace tb
