#pragma once

#include <cstdint>
#include <string>

namespace tb {

// One weapon. Distances are in game units (128 to a map square), times in tenths of a second.
struct WeaponData {
  std::string ID;
  std::int16_t IndexHint = 0;  // position cache of FindById; never stored
  std::string Name;
  std::int16_t Type = 0;  // 0..16, the weapon type (upgrade family)
  bool Ignore = false;    // left out of the compiled archive
  bool AutoEnable = false;
  std::int16_t DefaultIndex = 0;  // element of the stock version; never stored
  std::int16_t TechLevel = 0;     // bits: 1 Tech1, 2 Tech2, 4 Tech3
  std::int16_t Cost = 0;
  std::int16_t BuildTime = 0;
  std::int16_t HitPoints = 0;
  std::int16_t SystemPoints = 0;  // not part of the project record
  std::int32_t Weight = 0;
  std::int32_t BodyPts = 0;
  bool DesignWindow = false;
  std::int32_t ShotRecoil = 0;
  std::int32_t MinimumRange = 0;
  std::int32_t ShortRange = 0;
  std::int32_t LongRange = 0;
  std::int16_t ShortHit = 0;
  std::int16_t LongHit = 0;
  bool ShotFacesCam = false;
  bool ExploFacesCam = false;
  std::int16_t ShotReload = 0;
  std::int16_t SalvoReload = 0;
  std::int16_t Explosions = 0;
  std::int16_t SalvoFire = 0;
  std::int16_t ShotVisible = 0;
  std::int16_t Firepower = 0;
  std::int16_t WeaponClass = 0;  // 0 kinetic, 1 thermal
  std::int16_t Warhead = 0;      // 0..5, row 1..6 of the warheads chart
  std::int32_t BlastRadius = 0;
  std::int32_t RadiusHit = 0;
  std::int32_t RadiusDamage = 0;
  std::int32_t ImpactVisible = 0;
  std::int32_t Incendiary = 0;
  std::int32_t IncenSize = 0;
  std::int32_t IncenDamage = 0;
  std::int16_t Airspeed = 0;
  std::int16_t IDFHeight = 0;
  bool UseMoving = false;
  std::int16_t FlightPath = 0;  // 0..5
  bool RotateSide = false;
  std::uint8_t RotateDown = 0;
  std::uint8_t RotateUp = 0;
  std::int16_t Targets = 0;  // bits: 1 ground, 2 aircraft
  std::int16_t VTOLSalvoes = 0;
  bool ExploLight = false;
  std::string TurretGFX;
  std::string MuzzleGFX;
  std::string FiringGFX;
  std::string ShotGFX;
  std::string ExploHitGFX;
  std::string ExploMissGFX;
  std::string ExploSplashGFX;
  std::uint8_t ExploSize = 0;
  std::string TrailGFX;
  std::string FiringSoundFX;
  std::string ExploSoundFX;

  bool operator==(const WeaponData&) const = default;
};

inline std::int16_t* StockIndexField(WeaponData& weapon) {
  return &weapon.DefaultIndex;
}

}  // namespace tb
