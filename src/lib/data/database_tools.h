#pragma once

// The text tools of the Debug menu: "Compact database..." keeps the rows of a database file
// that differ from the base file "Basic.dtb" (as edit rows), "Compare Data..." lists the rows of
// one file that another does not have. Both read missing files as empty.

#include <filesystem>
#include <string>
#include <string_view>

namespace tb {

struct Session;

struct TextToolResult {
  std::string Output;  // the file to write, lines ended by CR LF
  int Count = 0;       // modifications found / differences
};

// Compacts `input` against `base`: each section line becomes "Edit.<word>", each row that is
// not a whole row of the base is written as an edit row anchored after the row before it.
TextToolResult CompactDatabaseText(std::string_view base, std::string_view input);
// The rows of `a` (the file at `aPath`, whose name decides the section rules) that do not occur
// in `b`.
TextToolResult CompareDataText(std::string_view a, std::string_view b, std::string_view aPath);

// "3|<n> modifications found" ("1 modification found" for one).
std::string CompactStatus(int count);
// "3|Found <n> difference(s) between the two files" or "3|There are no differences ...".
std::string CompareStatus(int count);
inline constexpr std::string_view kCompareItselfStatus = "4|Cannot compare one file with itself";

// The base Compact compares with unless another is chosen: the program folder's "Basic.dtb".
std::filesystem::path CompactBasePath(const Session& session);
// Compacts the file at `path` against the base file `basePath` (empty: CompactBasePath) into
// `path` + ".dtb". Returns 0 or the error of writing the output; `count` gets the
// modifications.
int CompactDatabaseFile(Session& session, const std::string& path, int& count,
                        const std::string& basePath = {});
// Compares file `a` with file `b` into the program folder's "Compared" + a's name; the two
// must differ. Returns 0 or an error code (-1 for one file with itself).
int CompareDataFiles(Session& session, const std::string& a, const std::string& b, int& count);

}  // namespace tb
