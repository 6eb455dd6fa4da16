#pragma once

// Status messages travel as "<icon digit>|<text>[|<seconds>]".

#include <string>
#include <string_view>

namespace tb {

struct StatusText {
  int Icon = 0;  // 1 success, 3 information, 4 warning, 5 error; 0 none
  std::string Text;
  int DisplayMs = 4000;
};

StatusText ParseStatusText(std::string_view message);

}  // namespace tb
