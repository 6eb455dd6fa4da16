#pragma once

// Reading a resource list (".kvr"), the file that names what goes into an archive. The
// compile writes them in the build folder, one line each, fields separated by a tab:
//
//   directory<TAB>"folder"        the following files are in this folder, relative to the
//                                 build folder; "" is the build folder itself
//   file<TAB>TYPE<TAB>"name"      one file of the current folder, packed with this type
//   (empty line)                  no meaning
//
// The reader also takes blanks between fields, a field without quotes when it holds no blank,
// the words in any letter case, LF or CR LF line ends. Folders and names are paths relative to
// the build folder: a path that begins at a root or a drive, or that climbs with "..", is an
// error, so a list can never reach outside the build folder.

#include <string>
#include <string_view>
#include <vector>

namespace tb {

struct ListedFile {
  std::string Folder;  // separators as "\", none at either end; empty for the build folder
  std::string Type;    // as listed
  std::string Name;    // as listed, separators as "\" (it may name a subfolder)
  int Line = 0;        // counted from 1
};

struct ResourceListResult {
  std::vector<ListedFile> Files;  // in the list's order
  std::string Error;              // empty when the whole list was read
  int ErrorLine = 0;
  bool Ok() const { return Error.empty(); }
};

ResourceListResult ReadResourceList(std::string_view bytes);

// A relative path with "/" or "\" separators made into the "\" form above ("." parts and
// doubled separators dropped); empty `error` on success. The empty path is the build folder.
std::string NormaliseListedPath(std::string_view path, std::string& error);

}  // namespace tb
