#pragma once

// How questions name the desktop the program returns to ("Exit KVTB and return to Windows?"
// on Windows, "... return to the desktop?" elsewhere).

#include <string_view>

namespace tb {

constexpr std::string_view DesktopName() {
#ifdef _WIN32
  return "Windows";
#else
  return "the desktop";
#endif
}

}  // namespace tb
