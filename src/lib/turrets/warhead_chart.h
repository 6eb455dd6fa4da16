#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tb {

inline constexpr int kWarheadRows = 6;
inline constexpr int kTargetTypeCount = 13;  // 9 propulsion types, then 4 structure strengths

// One warhead type: its effect in percent against each target type (100 is neutral).
struct WarheadRow {
  std::string ID;
  std::string Name;
  bool Enabled = false;  // part of the project; stock rows never are
  std::array<std::int16_t, kTargetTypeCount> Modifiers{};

  bool operator==(const WarheadRow&) const = default;
};

// Rows 1 to 6; row 0 is not used.
struct WarheadChart {
  std::array<WarheadRow, kWarheadRows + 1> Rows{};

  bool operator==(const WarheadChart&) const = default;
};

struct TargetType {
  std::string ID;
  std::string Name;
  bool IsPropulsion = true;  // false: a structure strength
};

}  // namespace tb
