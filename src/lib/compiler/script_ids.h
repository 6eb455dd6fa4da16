#pragma once

// What the generated game scripts can carry: an ID is written between double quotes on one
// line of a value file, so an ID with a double quote or a line break would break the file.

#include <string_view>

namespace tb {

inline bool IsScriptableId(std::string_view id) {
  return !id.empty() && id.find_first_of("\"\r\n") == std::string_view::npos;
}

}  // namespace tb
