#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tb {

// One chassis (the game's "body"): the hull of a vehicle design, carrying its weight, engine,
// armour and durability.
struct ChassisData {
  std::string ID;
  std::int16_t IndexHint = 0;  // position cache of FindById; never stored
  std::string Name;
  std::int16_t TechLevel = 0;  // bits: 1 level one, 2 level two, 4 level three
  bool Ignore = false;         // left out of the compiled archive
  bool DesignWindow = false;   // shown on the game's design screen
  bool AutoEnable = false;     // available without research
  std::int16_t Size = 0;       // 0 Light, 1 Medium, 2 Heavy, 3 Super Heavy
  std::int16_t Cost = 0;
  std::int16_t BuildTime = 0;
  std::int16_t Spare = 0;  // carried through the database and the project file unchanged
  std::int16_t SystemPoints = 0;
  std::int32_t EngineOutput = 0;
  std::int32_t Weight = 0;
  std::array<std::int16_t, 2> Armor{};  // 0 kinetic, 1 thermal
  std::int32_t BodyPts = 0;
  std::string BodyGFX;      // model (".kvm"), "0" for none
  std::string JetTrailGFX;  // jet trail of VTOL designs, "0" for none

  bool operator==(const ChassisData&) const = default;
};

inline constexpr std::string_view kNullChassisId = "ZNULLBODY";
inline constexpr int kChassisSizes = 4;

}  // namespace tb
