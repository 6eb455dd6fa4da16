/*
 * Derives sensor display values from a range: resolution and detection shares capped at 1 (also 1
 * for a zero or negative range), a percentage text, and the range in squares.
 */
#include "turrets/sensor_calculations.h"

#include <algorithm>

#include "core/numbers.h"
#include "turrets/weapon_calculations.h"

namespace tb {

double SensorResolution(std::int32_t range) {
  if (range <= 0) return 1;
  return std::min(1.0, 5760 / (range * 3.1415295600891113));
}

double SensorDetection(std::int32_t range) {
  if (range <= 0) return 1;
  return std::min(1.0, 3072.0 / range);
}

std::string PercentText(double share) {
  return FormatFixed(share * 100, 1) + "%";
}

std::string SensorRangeDefaultText(long long units) {
  std::string squares = FormatFixed(static_cast<double>(units) / kUnitsPerSquare, 2);
  while (squares.ends_with('0')) squares.pop_back();
  if (squares.ends_with('.')) squares.pop_back();
  if (squares == "-0") squares = "0";
  return squares + " sq. (" + FormatGrouped(units) + " dst.)";
}

}  // namespace tb
