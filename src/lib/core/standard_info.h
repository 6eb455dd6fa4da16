#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/data_set.h"

namespace tb {

struct ResourceListBlock {
  std::string Name;                // e.g. "stats.kvr", "Cam*T.kvr"
  std::vector<std::string> Lines;  // only the lines holding a colon
};

// The standard (game version) that is loaded now.
struct StandardInfo {
  std::string StandardID;
  std::string StandardName;
  std::string DefinitionFile;
  std::int32_t LoadStamp = 0;
  std::string Notes;  // every note line followed by CR LF
  std::vector<CorequisiteArchive> Corequisites;
  std::string NamesReference;
  std::vector<ResourceListBlock> ResourceLists;
};

}  // namespace tb
