#pragma once

// What the sensors editor works out for display: a sensor's resolution and detection, and the
// text of a stock range for the help display.

#include <cstdint>
#include <string>

namespace tb {

// 5760 / (range x 3.1415295600891113), at most 1; 1 for a range of 0 or less.
double SensorResolution(std::int32_t range);
// 3072 / range, at most 1; 1 for a range of 0 or less.
double SensorDetection(std::int32_t range);
// A share as a percentage with one decimal ("##0.0%"): 1 -> "100.0%".
std::string PercentText(double share);
// The stock range in the range box's tag: squares with two decimals at most, then the game
// units grouped: "8 sq. (1,024 dst.)", "2.5 sq. (320 dst.)".
std::string SensorRangeDefaultText(long long units);

}  // namespace tb
