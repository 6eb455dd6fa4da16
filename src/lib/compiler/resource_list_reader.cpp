/*
 * Reads a resource list in which each non-blank line is either "directory <folder>" or "file
 * <type> <name>". Lines are split at blanks into fields, and double-quoted fields may contain
 * blanks. A directory line sets the folder taken by every file line after it. Paths go through
 * NormaliseListedPath, which keeps them relative and joins their parts with backslashes. The first
 * bad line ends the read, returning its message and line number with no files.
 */
#include "compiler/resource_list_reader.h"

#include "core/text.h"

namespace tb {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Splits a line into fields at blanks; a field that begins with a double quote runs to the
// next double quote (blanks included). Empty `error` on success.
std::vector<std::string> Fields(std::string_view line, std::string& error) {
  std::vector<std::string> fields;
  std::size_t pos = 0;
  while (true) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    if (pos >= line.size()) break;
    // A quoted field loses its quotes and may be empty, so `file "my type" a.txt` gives file, my
    // type and a.txt.
    if (line[pos] == '"') {
      const std::size_t close = line.find('"', pos + 1);
      if (close == std::string_view::npos) {
        error = "a double quote is not closed";
        return {};
      }
      fields.emplace_back(line.substr(pos + 1, close - pos - 1));
      pos = close + 1;
      // A closing quote must be followed by a blank or the end of the line.
      if (pos < line.size() && !IsBlank(line[pos])) {
        error = "text follows a closing double quote";
        return {};
      }
    } else {
      const std::size_t start = pos;
      while (pos < line.size() && !IsBlank(line[pos])) ++pos;
      fields.emplace_back(line.substr(start, pos - start));
    }
  }
  return fields;
}

bool HasControlByte(std::string_view text) {
  for (char c : text) {
    // Bytes 0x80 and above pass, so UTF-8 text is not rejected.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  }
  return false;
}

}  // namespace

std::string NormaliseListedPath(std::string_view path, std::string& error) {
  error.clear();
  if (HasControlByte(path)) {
    error = "a control character in \"" + std::string(path) + "\"";
    return {};
  }
  // Only a leading slash or backslash is rejected here; a drive such as C: is caught by the colon
  // test below.
  if (!path.empty() && (path[0] == '/' || path[0] == '\\')) {
    error = "\"" + std::string(path) + "\" begins at a root folder";
    return {};
  }
  std::string normal;
  std::size_t start = 0;
  // The <= lets the part after the last separator be read. An empty path runs the loop once and
  // returns empty with no error.
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    start = end + 1;
    // Empty and "." parts drop out, so "a//./b/" becomes "a\b".
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      error = "\"" + std::string(path) + "\" leaves the build folder";
      return {};
    }
    if (part.find(':') != std::string_view::npos) {
      error = "\"" + std::string(path) + "\" names a drive or a stream";
      return {};
    }
    if (!normal.empty()) normal += '\\';
    normal += part;
  }
  return normal;
}

namespace {

ResourceListResult ReadLines(std::string_view bytes) {
  ResourceListResult result;
  // A UTF-8 byte order mark at the start is skipped.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  const std::vector<std::string> lines = SplitLines(bytes);
  std::string folder;
  // fail clears Files, so a partial list is never returned with an error.
  auto fail = [&](int line, std::string message) {
    result.Files.clear();
    result.Error = std::move(message);
    result.ErrorLine = line;
    return result;
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    std::string error;
    const std::vector<std::string> fields = Fields(lines[i], error);
    if (!error.empty()) return fail(number, error);
    if (fields.empty()) continue;
    const std::string& word = fields[0];
    // The keywords are matched regardless of case.
    if (EqualsNoCase(word, "directory")) {
      if (fields.size() != 2) return fail(number, "a directory line needs one folder");
      // A directory may normalise to empty. File lines after it then have no folder, just like
      // file lines before the first directory line.
      folder = NormaliseListedPath(fields[1], error);
      if (!error.empty()) return fail(number, error);
    } else if (EqualsNoCase(word, "file")) {
      if (fields.size() != 3) return fail(number, "a file line needs a type and a name");
      ListedFile file;
      file.Folder = folder;
      file.Type = fields[1];
      file.Line = number;
      if (file.Type.empty() || HasControlByte(file.Type)) {
        return fail(number, "the file type is empty or holds a control character");
      }
      file.Name = NormaliseListedPath(fields[2], error);
      if (!error.empty()) return fail(number, error);
      // A name such as "." normalises to empty and is rejected here.
      if (file.Name.empty()) return fail(number, "the file name is empty");
      result.Files.push_back(std::move(file));
    } else {
      return fail(number, "\"" + word + "\" is neither \"directory\" nor \"file\"");
    }
  }
  return result;
}

}  // namespace

ResourceListResult ReadResourceList(std::string_view bytes) {
  try {
    return ReadLines(bytes);
  } catch (...) {  // out of memory: the only thing that can go wrong here
    // ErrorLine keeps its default value in this case.
    ResourceListResult result;
    result.Error = "out of memory";
    return result;
  }
}

}  // namespace tb
