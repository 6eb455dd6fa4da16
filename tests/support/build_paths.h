#pragma once

// Where the source tree and the built programs are. The paths live in one source file so that
// the other tests compile the same wherever the tree is checked out.

#include <filesystem>
#include <string>

namespace tb::test {

std::filesystem::path SourceFolder();
std::string KvtbPath();
std::string MakeKvaPath();
// Empty when the companion is not built (no Qt).
std::string ShellKvaPath();

}  // namespace tb::test
