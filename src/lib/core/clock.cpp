/*
 * Reads the local time from the system on each call, through platform::LocalTime, and gives it as
 * seconds since midnight or as locale-formatted date and time.
 */
#include "core/clock.h"

#include <ctime>

#include "core/platform.h"

namespace tb {

namespace {

std::tm LocalNow() {
  return platform::LocalTime(std::time(nullptr));
}

std::string Format(const char* pattern) {
  const std::tm parts = LocalNow();
  char buffer[64];
  // strftime returns 0 when the text does not fit 64 bytes, so such a result comes out empty.
  const std::size_t n = std::strftime(buffer, sizeof buffer, pattern, &parts);
  return std::string(buffer, n);
}

}  // namespace

std::int32_t SystemClock::SecondsSinceMidnight() const {
  const std::tm parts = LocalNow();
  // For example, 13:05:09 gives 47109.
  return parts.tm_hour * 3600 + parts.tm_min * 60 + parts.tm_sec;
}

std::string SystemClock::ShortDate() const {
  return Format("%x");
}

std::string SystemClock::LongTime() const {
  return Format("%X");
}

}  // namespace tb
