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

  const bool quoted = text.size() >= 2 && text.front() == '"' && text.back() == '"';
  if (isProjectFile(text)) {
    result.ProjectPath = std::string(text);
  } else if (!quoted) {
    if (const auto at = lower.find("-file:\""); at != std::string::npos) {
      const std::size_t start = at + std::string_view("-file:\"").size();
      const auto close = text.find('"', start);
      result.ProjectPath = std::string(text.substr(
          start, close == std::string_view::npos ? std::string_view::npos : close - start));
    }
  } else {
    result.ProjectPath = std::string(text.substr(1, text.size() - 2));
  }

  result.DebugSwitch = Contains(text, kDebugSwitch);
  result.EasterEggSwitch = Contains(text, kEasterEggSwitch);
  return result;
}

}  // namespace tb
