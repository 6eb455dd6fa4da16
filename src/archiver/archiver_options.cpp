/*
 * Turns the makekva argument list into ArchiverOptions. It stops at the first fault, leaving a
 * one-line reason in error and the options as filled so far. -o and -x may each appear once and
 * both are required, -s, -w and -a gather in the order given, and -v and -h are plain switches.
 * Two lambdas share the checking of an option's values.
 */
#include "archiver_options.h"

#include <limits>
#include <optional>

#include "core/numbers.h"

namespace tb::archiver {

// Printed for -h, and after every command-line error.
const char* const kArchiverUsage =
    "Usage: makekva -o FILE -x PRIORITY NAME [-s PRIORITY NAME]... [-w PATTERN]... [-a FILE]... "
    "[-v]\n"
    "\n"
    "  -o FILE             the archive to make\n"
    "  -x PRIORITY NAME    the archive's priority and internal name\n"
    "  -s PRIORITY NAME    an archive this one requires (repeatable)\n"
    "  -w PATTERN          resource lists to pack, \"*\" and \"?\" allowed (repeatable)\n"
    "  -a FILE             an extra file for the miscellaneous directory (repeatable)\n"
    "  -v                  print one line for every packed file\n"
    "\n"
    "Files named by the resource lists are found relative to the current folder.\n";

bool IsArchiveName(std::string_view name) {
  if (name.empty() || name.size() > kArchiveNameSize) return false;
  for (char c : name) {
    // With signed char, bytes 0x80 and above are negative and fail the first test; with unsigned
    // char they fail the second. Either way only '!' to '~' pass.
    if (c <= ' ' || c > '~') return false;
  }
  return true;
}

namespace {

// Example: "2147483647" passes, while "2147483648" and "-2147483649" give nothing, as does any
// text ParseInteger refuses.
std::optional<std::int32_t> ParsePriority(const std::string& text) {
  const auto value = ParseInteger(text);
  if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
      *value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(*value);
}

// A file name as given; one pair of double quotes around it (left by a caller that copied a
// quoted name from a command line text) is dropped.
std::string FileValue(const std::string& value) {
  // A lone '"' is kept, because both ends must be quotes and the text at least two bytes long; a
  // quoted empty name becomes empty, which the callers refuse.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

ArchiverOptions ParseArchiverOptions(const std::vector<std::string>& arguments,
                                     std::string& error) {
  ArchiverOptions options;
  error.clear();
  bool haveOutput = false;
  bool haveHeader = false;
  // The values after a switch; false (with the error set) when they are missing.
  auto take = [&](std::size_t& i, std::size_t count) {
    // Example: for the arguments {"-x", "5"}, i is 0 and count 2, and 0 + 2 >= 2 reports "-x needs
    // a priority and a name".
    if (i + count >= arguments.size()) {
      error = arguments[i] + " needs " + (count == 1 ? "a value" : "a priority and a name");
      return false;
    }
    return true;
  };
  // A priority and a name after -x or -s.
  auto archive = [&](std::size_t i, ArchivePrerequisite& into) {
    // The caller must first check with take(i, 2) that i + 1 and i + 2 exist.
    const auto priority = ParsePriority(arguments[i + 1]);
    if (!priority) {
      error =
          arguments[i] + ": \"" + arguments[i + 1] + "\" is not a whole number in the 32-bit range";
      return false;
    }
    if (!IsArchiveName(arguments[i + 2])) {
      error = arguments[i] + ": \"" + arguments[i + 2] +
              "\" is not an internal name (1 to 16 printable characters, no blanks)";
      return false;
    }
    into.Priority = *priority;
    into.InternalName = arguments[i + 2];
    return true;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    if (word == "-v") {
      options.Verbose = true;
    } else if (word == "-h" || word == "--help") {
      options.Help = true;
    } else if (word == "-o") {
      if (!take(i, 1)) return options;
      if (haveOutput) {
        error = "-o is given twice";
        return options;
      }
      options.Output = FileValue(arguments[++i]);
      if (options.Output.empty()) {
        error = "-o needs a file name";
        return options;
      }
      haveOutput = true;
    } else if (word == "-x" || word == "-s") {
      if (!take(i, 2)) return options;
      ArchivePrerequisite named;
      if (!archive(i, named)) return options;
      i += 2;
      if (word == "-s") {
        options.Prerequisites.push_back(std::move(named));
      } else if (haveHeader) {
        error = "-x is given twice";
        return options;
      } else {
        options.Priority = named.Priority;
        options.InternalName = std::move(named.InternalName);
        haveHeader = true;
      }
    } else if (word == "-w" || word == "-a") {
      if (!take(i, 1)) return options;
      const std::string value = FileValue(arguments[++i]);
      if (value.empty()) {
        error = word + " needs a file name";
        return options;
      }
      (word == "-w" ? options.ListPatterns : options.ExtraFiles).push_back(value);
    } else {
      error = "unknown argument \"" + word + "\"";
      return options;
    }
  }
  // With -h nothing is demanded; otherwise a missing -o is reported before a missing -x.
  if (options.Help) return options;
  if (!haveOutput) {
    error = "no archive named (-o FILE)";
  } else if (!haveHeader) {
    error = "no priority and internal name (-x PRIORITY NAME)";
  }
  return options;
}

}  // namespace tb::archiver
