// Feeds arbitrary bytes to "Compact database..." and "Compare Data..." as both files. Each row of
// the output comes from the input, so the output can only grow by the anchors compact adds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/database_tools.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t half = size / 2;
  const std::string a = bytes.substr(0, half);
  const std::string b = bytes.substr(half);
  const tb::TextToolResult compact = tb::CompactDatabaseText(b, a);
  if (compact.Count < 0) std::abort();
  for (const char* path : {"Weapons.txt", "x/PRResearch.txt", "data.dtb"}) {
    const tb::TextToolResult compare = tb::CompareDataText(a, b, path);
    if (compare.Count < 0 || compare.Output.size() > 2 * a.size() + 2) std::abort();
  }
  return 0;
}
