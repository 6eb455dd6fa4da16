/*
 * Turns a companion command line into a mode and, for -reg, into ShellOptions, and turns options
 * back into the archive tool's argument list. ParseShellOptions starts from the struct's defaults
 * but drops the default corequisite and resource list. It walks the arguments switch by switch and
 * stops at the first problem, returning the partly filled options with a message in `error`.
 * ArchiveToolArguments keeps the batch line's order, so the record and the run match.
 */
#include "companion/shell_options.h"

#include <limits>
#include <optional>

#include "compiler/archive_settings.h"
#include "core/numbers.h"
#include "core/text.h"

namespace tb {

namespace {

// A file value as given; an opening double quote is skipped, and so is the closing one (a
// caller may copy a quoted name from a command line text).
std::string Unquoted(std::string_view value) {
  // Each quote is stripped on its own, so "\"a.kva" loses its opening quote without a closing one.
  // A lone "\"" becomes empty, which the parser then refuses.
  if (!value.empty() && value.front() == '"') value.remove_prefix(1);
  if (!value.empty() && value.back() == '"') value.remove_suffix(1);
  return std::string(value);
}

std::optional<std::int32_t> ParsePriority(std::string_view text) {
  // The range check makes "2147483648" fail instead of being narrowed into a wrong priority.
  const auto value = ParseInteger(text);
  if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
      *value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(*value);
}

}  // namespace

ShellMode ShellModeOf(const std::vector<std::string>& arguments) {
  // "-reg" anywhere wins, so "-o x.kva -reg" also registers. Any other non-empty list goes to the
  // tool as it is.
  if (arguments.empty()) return ShellMode::Window;
  for (const auto& argument : arguments) {
    if (argument == kShellRegisterSwitch) return ShellMode::Register;
  }
  return ShellMode::PassThrough;
}

bool IsArchiveFileName(std::string_view name) {
  // `size > 4` rejects a bare ".kva"; letter case is ignored, so "A.KVI" passes.
  return name.size() > 4 && (EndsWithNoCase(name, ".kva") || EndsWithNoCase(name, ".kvi"));
}

ShellOptions ParseShellOptions(const std::vector<std::string>& arguments, std::string& error) {
  ShellOptions options;
  // A parsed command line names all its corequisites and lists: the start entries go.
  options.Corequisites.clear();
  options.ResourceLists.clear();
  error.clear();
  bool haveFile = false;
  bool haveName = false;
  // Every failure returns the options built so far, so callers must go by `error`, not by the
  // options.
  auto fail = [&](std::string text) {
    error = std::move(text);
    return options;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    // "-reg" and "-v" may appear anywhere, any number of times.
    if (word == kShellRegisterSwitch || word == "-v") continue;
    const bool named = word == "-x" || word == "-s";
    const bool file = word == "-o" || word == "-w" || word == "-a";
    if (!named && !file) return fail("unknown argument \"" + word + "\"");
    const std::size_t values = named ? 2 : 1;
    // This keeps the last value inside the list. With {"-x", "5"}, i=0 and values=2, so 2 >= 2
    // fails before arguments[2] is read.
    if (i + values >= arguments.size()) {
      return fail(word + " needs " + (named ? "a priority and a name" : "a file name"));
    }
    if (named) {
      const std::string& number = arguments[i + 1];
      const std::string& name = arguments[i + 2];
      // This skips the two values; the loop's ++i then moves to the next switch.
      i += 2;
      const auto priority = ParsePriority(number);
      if (!priority) {
        return fail(word + ": \"" + number + "\" is not a whole number in the 32-bit range");
      }
      if (!IsValidInternalName(name)) {
        return fail(word + ": \"" + name +
                    "\" is not an internal name (1 to 16 letters, digits, \"-\" and \"_\")");
      }
      if (word == "-x") {
        // Only -x and -o may come once; -s, -w and -a append in the order given.
        if (haveName) return fail("-x is given twice");
        haveName = true;
        options.Priority = *priority;
        options.InternalName = name;
      } else {
        options.Corequisites.push_back({name, *priority});
      }
      continue;
    }
    // Quotes are stripped before the empty check, so "\"\"" counts as empty.
    const std::string value = Unquoted(arguments[++i]);
    if (value.empty()) return fail(word + " needs a file name");
    if (word == "-o") {
      if (haveFile) return fail("-o is given twice");
      if (!IsArchiveFileName(value)) {
        return fail("-o: \"" + value + "\" does not end in \".kva\" or \".kvi\"");
      }
      haveFile = true;
      options.FileName = value;
    } else if (word == "-w") {
      options.ResourceLists.push_back(value);
    } else {
      options.ExtraFiles.push_back(value);
    }
  }
  // A missing -o or -x is not an error: FileName, InternalName and Priority keep their start
  // values.
  return options;
}

std::vector<std::string> ArchiveToolArguments(const ShellOptions& options) {
  // Values are passed unquoted because no command interpreter reads this list; only the batch line
  // quotes them.
  std::vector<std::string> arguments{"-v",
                                     "-o",
                                     std::string(kShellTempArchive),
                                     "-x",
                                     FormatInt(options.Priority),
                                     options.InternalName};
  for (const auto& corequisite : options.Corequisites) {
    arguments.insert(arguments.end(),
                     {"-s", FormatInt(corequisite.Priority), corequisite.InternalName});
  }
  for (const auto& pattern : options.ResourceLists) {
    arguments.insert(arguments.end(), {"-w", pattern});
  }
  for (const auto& extra : options.ExtraFiles) arguments.insert(arguments.end(), {"-a", extra});
  return arguments;
}

}  // namespace tb
