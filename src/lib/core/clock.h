#pragma once

#include <cstdint>
#include <string>

namespace tb {

// Where every time stamp comes from; tests put a fixed clock in its place.
class Clock {
 public:
  virtual ~Clock() = default;
  // Whole seconds since midnight (the program's change and load stamps).
  virtual std::int32_t SecondsSinceMidnight() const = 0;
  // The current date and time in the short date and long time forms of the log.
  virtual std::string ShortDate() const = 0;
  virtual std::string LongTime() const = 0;
};

class SystemClock final : public Clock {
 public:
  std::int32_t SecondsSinceMidnight() const override;
  std::string ShortDate() const override;
  std::string LongTime() const override;
};

// A clock that stands still until told otherwise.
class FixedClock final : public Clock {
 public:
  std::int32_t Seconds = 3600;
  std::string Date = "12/12/2026";
  std::string Time = "1:00:00 AM";
  std::int32_t SecondsSinceMidnight() const override { return Seconds; }
  std::string ShortDate() const override { return Date; }
  std::string LongTime() const override { return Time; }
};

}  // namespace tb
