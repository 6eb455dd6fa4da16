/*
 * Splits a status message into an icon digit, the text and a display time.
 */
#include "core/status_text.h"

#include "core/numbers.h"

namespace tb {

StatusText ParseStatusText(std::string_view message) {
  StatusText status;
  std::string rest(message);
  // E.g. "4|Saved|2.5" gives icon 4, text "Saved" and 2500 ms. A time that does not parse keeps
  // the 4000 ms default, but it is still cut from the text.
  if (rest.size() >= 2 && rest[1] == '|' && rest[0] >= '0' && rest[0] <= '9') {
    status.Icon = rest[0] - '0';
    rest.erase(0, 2);
  }
  if (const auto bar = rest.find('|'); bar != std::string::npos) {
    if (const auto seconds = ParseNumber(rest.substr(bar + 1))) {
      status.DisplayMs = static_cast<int>(*seconds * 1000);
    }
    rest.erase(bar);
  }
  status.Text = std::move(rest);
  return status;
}

}  // namespace tb
