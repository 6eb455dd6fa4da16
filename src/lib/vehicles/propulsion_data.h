#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

// The models a propulsion system is drawn with on one chassis.
struct PropulsionGfxData {
  std::string BodyID;          // the chassis this entry is for
  std::int16_t IndexHint = 0;  // position cache for finding the chassis; never stored
  std::string LeftGFX;         // "0" for none
  std::string RightGFX;

  bool operator==(const PropulsionGfxData&) const = default;
};

// One propulsion system. Cost, build time, weight and durability are percentages added on
// top of the chassis' own values.
struct PropulsionData {
  std::string ID;
  std::int16_t IndexHint = 0;  // position cache of FindById; never stored
  std::string Name;
  std::int16_t Type = 0;       // 0..8, the propulsion type (row of the terrain table)
  std::int16_t TechLevel = 0;  // bits: 1 level one, 2 level two, 4 level three
  bool Ignore = false;
  bool DesignWindow = false;
  bool AutoEnable = false;
  std::int16_t Cost = 0;
  std::int16_t BuildTime = 0;
  std::int16_t HitPoints = 0;
  std::int16_t SystemPoints = 0;
  std::int32_t Weight = 0;
  std::int32_t BodyPts = 0;
  std::int32_t MaxSpeed = 0;
  std::string IconGFX;
  // The graphics per chassis, in order (the game's entry numbers are the positions + 1).
  std::vector<PropulsionGfxData> GfxList;

  bool operator==(const PropulsionData&) const = default;
};

inline constexpr std::string_view kNullPropulsionId = "ZNULLPROP";

// Propulsion types (the Type field and the rows of the terrain table).
inline constexpr int kPropulsionTypes = 9;
inline constexpr int kLeggedType = 0;
inline constexpr int kWheeledType = 1;
inline constexpr int kHoverType = 5;
inline constexpr int kVtolType = 8;

// The editor's list text ("Legged" ... "VTOL"), the word of Propulsion.txt ("Legged" ... "Lift")
// and the type of a word read from it (any letter case; -1 when it names none).
std::string_view PropulsionTypeListText(int type);
std::string_view PropulsionTypeWord(int type);
int PropulsionTypeOfWord(std::string_view word);

// Types the game counts as air propulsion (jump, propellor, VTOL).
bool IsAirPropulsionType(int type);

// The position of the first entry for the chassis (letter case ignored), or -1.
int FindGfxEntry(const PropulsionData& propulsion, std::string_view bodyId);
// That entry, or a new one at the end with both models "0". Returns its position.
int FindOrAddGfxEntry(PropulsionData& propulsion, std::string_view bodyId);

// Whether an entry has a model at all (entries with both models "0" are not stored).
bool HasGfxModels(const PropulsionGfxData& entry);

}  // namespace tb
