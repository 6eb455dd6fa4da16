#pragma once

#include <cstdint>
#include <string>

namespace tb {

// One feature: a map object no player owns (trees, boulders, oil, wrecks, buildings). There is
// no null feature: element 0 of every set is an empty placeholder.
struct FeatureData {
  std::string ID;
  std::string Name;
  std::int16_t IndexHint = 0;  // position cache of FindById; never stored
  bool Ignore = false;         // left out of the compiled archive
  std::int16_t Type = 0;       // 0..8 (FeatureTypeWord)
  std::int16_t Width = 0;      // map squares
  std::int16_t Length = 0;     // map squares
  std::int16_t Armor = 0;
  std::int32_t BodyPts = 0;
  bool Indestructible = false;
  bool Obstacle = false;
  bool MiscFlag = false;
  std::string FeatureGFX;

  bool operator==(const FeatureData&) const = default;
};

inline constexpr int kFeatureTypes = 9;

}  // namespace tb
