#pragma once

#include <cstdint>
#include <string>

namespace tb {

// One repair or construction system ("truck"): both kinds share this record and one array of a
// data set, told apart by `Kind`.
struct RepairData {
  std::string ID;
  std::int16_t IndexHint = 0;  // the stock element a project copy was taken from; never stored
  std::string Name;
  std::int16_t Kind = 0;       // 1 repair system, 0 construction system
  std::int16_t Type = 0;       // repair systems: 1 turret ("TURRET"), 0 internal ("DEFAULT")
  std::int16_t TechLevel = 0;  // bits: 1 Tech1, 2 Tech2, 4 Tech3
  bool Ignore = false;         // left out of the compiled archive
  bool DesignWindow = false;
  bool AutoEnable = false;
  std::int16_t Cost = 0;
  std::int16_t BuildTime = 0;
  std::int32_t Weight = 0;
  std::int16_t HitPoints = 0;
  std::int16_t SystemPoints = 0;
  std::int16_t BodyPts = 0;
  std::string MountGFX;
  std::string TurretGFX;
  std::int16_t SkillRate = 0;   // repair or construction points
  std::int16_t RepairMisc = 0;  // repair systems only

  bool operator==(const RepairData&) const = default;
};

using ConstructData = RepairData;

inline constexpr std::int16_t kConstructKind = 0;
inline constexpr std::int16_t kRepairKind = 1;

inline std::int16_t* StockIndexField(RepairData& system) {
  return &system.IndexHint;
}

}  // namespace tb
