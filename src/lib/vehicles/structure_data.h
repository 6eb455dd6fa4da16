#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tb {

// One structure: anything a player builds on the map (walls, defences, factories, generators,
// research facilities). Element 0 of the standard's structures is the demolish entry.
struct StructureData {
  std::string ID;
  std::int16_t IndexHint = 0;  // position cache of FindById; never stored
  std::string Name;
  bool Ignore = false;         // left out of the compiled archive
  bool AutoEnable = false;     // available without research
  std::int16_t Type = 0;       // 0..19 (StructureTypeWord); -1 the demolish entry of a game file
  std::int16_t TechLevel = 0;  // bits: 1 level one, 2 level two, 4 level three
  std::int16_t Cost = 0;       // build power
  std::int16_t BuildTime = 0;  // build points
  std::int32_t BodyPts = 0;    // durability
  std::int16_t Strength = 0;   // armour type: 0 Soft, 1 Medium, 2 Hard, 3 Bunker
  std::int16_t Armor = 0;
  std::int16_t Spare1 = 0;  // carried through unchanged
  std::int16_t Misc = 0;
  std::int16_t Width = 0;   // map squares
  std::int16_t Length = 0;  // map squares
  std::int16_t Height = 0;
  std::int16_t Diameter = 0;
  std::int16_t Spare2 = 0;  // carried through unchanged
  std::int16_t Spare3 = 0;  // carried through unchanged
  std::int16_t Limit = 0;   // quantity limit
  std::string ECM;          // secondary (internal) ECM
  std::string Sensor;       // secondary (internal) sensor
  // 0 none, 1 sensor turret, 2 ECM turret, 3 or more a weapon (files give 3, the editor 6).
  std::int16_t TurretType = 0;
  std::string Turret;
  std::int16_t TurretHint = 0;  // position cache for Turret; never stored
  std::string MatGFX;           // base plate model
  std::string FormGFX;          // structure model
  std::string Function;         // the function the structure performs; empty for none

  bool operator==(const StructureData&) const = default;
};

inline constexpr std::string_view kDemolishStructureId = "A0ADemolishStructure";
inline constexpr int kStructureTypes = 20;
inline constexpr int kStructureStrengthCount = 4;
inline constexpr std::int16_t kStructureTurretSensor = 1;
inline constexpr std::int16_t kStructureTurretEcm = 2;
inline constexpr std::int16_t kStructureTurretWeapon = 3;  // 3 or more
inline constexpr std::int16_t kEditorTurretWeapon = 6;     // what the editor stores
inline constexpr int kFirstFactoryLimitType = 14;

// The structure's type, for the checks of research results (a corner wall cannot be given).
inline int StructureTypeOf(const StructureData& structure) {
  return structure.Type;
}

}  // namespace tb
