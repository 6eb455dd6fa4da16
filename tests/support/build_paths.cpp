/*
 * Returns the source-tree and program paths the build supplies as preprocessor definitions.
 */
#include "build_paths.h"

namespace tb::test {

std::filesystem::path SourceFolder() {
  return TINKERBAY_SOURCE_DIR;
}
std::string KvtbPath() {
  return KVTB_PATH;
}
std::string MakeKvaPath() {
  return MAKEKVA_PATH;
}
std::string ShellKvaPath() {
  return SHELLKVA_PATH;
}

}  // namespace tb::test
