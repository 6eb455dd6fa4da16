#pragma once

#include <cstdint>
#include <string>

namespace tb {

// One sensor or ECM system: both kinds share this record and one array of a data set, told
// apart by `Kind`. Ranges are in game units (128 to a map square).
struct SensorData {
  std::string ID;
  std::int16_t IndexHint = 0;  // the stock element a project copy was taken from; never stored
  std::int16_t Kind = 0;       // 0 sensor, 1 ECM system
  // Sensors: 0 internal ("DEFAULT"), 1 standard, 2 indirect CB, 3 VTOL intercept, 4 VTOL CB,
  // 5 wide spectrum ("SUPER"); ECM: 0 internal, 1 turret. Above 0 the system is a turret.
  std::int16_t Type = 0;
  std::string Name;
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
  std::int32_t Range = 0;  // sensors only: sight range
  std::int16_t Power = 0;
  std::string MountGFX;
  std::string TurretGFX;

  bool operator==(const SensorData&) const = default;
};

using EcmData = SensorData;

inline constexpr std::int16_t kSensorKind = 0;
inline constexpr std::int16_t kEcmKind = 1;

inline std::int16_t* StockIndexField(SensorData& sensor) {
  return &sensor.IndexHint;
}

}  // namespace tb
