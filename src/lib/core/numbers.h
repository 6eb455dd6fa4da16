#pragma once

// Every number that goes into a file is written here, in the C locale: no grouping, '.' as
// the decimal point, '-' for negatives.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tb {

std::string FormatInt(long long value);
// Shortest text that reads back as the same value; whole values have no decimal point.
std::string FormatNumber(double value);
// The same for single-precision values (settings), without double-precision noise.
std::string FormatSingle(float value);
// `value` with exactly `digits` decimals.
std::string FormatFixed(double value, int digits);
// Whole number padded with leading zeros to `width` digits ("000" style formats).
std::string FormatPadded(long long value, int width);

// A whole text that is a number (blanks around it allowed), or nothing.
std::optional<double> ParseNumber(std::string_view text);
// A whole text that is an integer (blanks around it allowed), or nothing.
std::optional<long long> ParseInteger(std::string_view text);
// Rounds half to even, as the game's tools always did when turning values into whole numbers.
long long RoundHalfEven(double value);

}  // namespace tb
