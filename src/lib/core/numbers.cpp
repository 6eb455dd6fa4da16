/*
 * Formats and parses numbers with locale-independent <charconv> calls, and rounds to whole
 * numbers.
 */
#include "core/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/text.h"

namespace tb {

std::string FormatInt(long long value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string FormatNumber(double value) {
  // Whole values below 1e15 print as integers (600.0 gives "600"); larger or fractional values get
  // the shortest round-trip text.
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
    return FormatInt(static_cast<long long>(value));
  }
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string FormatSingle(float value) {
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e7f) {
    return FormatInt(static_cast<long long>(value));
  }
  char buffer[64];
  // The float overload gives the shortest text for the float itself, so 0.1f prints "0.1" rather
  // than the digits of its double widening.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string FormatFixed(double value, int digits) {
  char buffer[64];
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, digits);
  return std::string(buffer, result.ptr);
}

std::string FormatPadded(long long value, int width) {
  // Pads the magnitude and puts the sign in front: (-7, 3) gives "-007"; longer numbers are never
  // cut, so (1234, 3) gives "1234".
  std::string digits = FormatInt(value < 0 ? -value : value);
  if (static_cast<int>(digits.size()) < width) {
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  }
  return value < 0 ? "-" + digits : digits;
}

std::optional<double> ParseNumber(std::string_view text) {
  const std::string trimmed = Trim(text);
  if (trimmed.empty()) return std::nullopt;
  const char* first = trimmed.data();
  const char* last = first + trimmed.size();
  // from_chars refuses a leading '+', so it is skipped here; trailing text ("12abc"), out-of-range
  // input and the "inf" or "nan" spellings all give nothing.
  if (*first == '+') ++first;
  double value = 0;
  auto result = std::from_chars(first, last, value);
  if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<long long> ParseInteger(std::string_view text) {
  const std::string trimmed = Trim(text);
  if (trimmed.empty()) return std::nullopt;
  const char* first = trimmed.data();
  const char* last = first + trimmed.size();
  if (*first == '+') ++first;
  long long value = 0;
  auto result = std::from_chars(first, last, value);
  if (result.ec != std::errc() || result.ptr != last) return std::nullopt;
  return value;
}

long long RoundHalfEven(double value) {
  // Beyond the range of a long long (a box full of nines) the nearest end of it.
  constexpr double kMost = 9.2e18;
  if (std::isnan(value)) return 0;
  // 9.2e18 lies just under the long long maximum, so the casts never overflow; nearbyint in the
  // default rounding mode sends 2.5 to 2 and 3.5 to 4.
  if (value >= kMost) return static_cast<long long>(kMost);
  if (value <= -kMost) return -static_cast<long long>(kMost);
  return static_cast<long long>(std::nearbyint(value));
}

}  // namespace tb
