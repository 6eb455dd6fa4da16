#include "turrets/weapon_fields.h"

#include <array>
#include <string>
#include <utility>

#include "data/binary_io.h"
#include "turrets/warhead_chart.h"

namespace tb {

namespace {

// Fields of 32 bits that the project record stores in 16.
constexpr std::int64_t kI16Low = -32768;
constexpr std::int64_t kI16High = 32767;

// What the weapon record of a project file can hold: a byte or a few bits where it packs a
// field (tech levels 3 bits, targets 2, the weapon class 1), the lists' indices where a value
// past the list has no name in the game's files (type, flight path, warhead), 16 bits for the
// 32-bit fields it stores as I16, 63 characters for the names it scrambles.
const std::array<RecordField<WeaponData>, 59> kFields{{
    {"ID", &WeaponData::ID, 0, 255},
    {"IndexHint", &WeaponData::IndexHint, 0, 0, false},
    {"Name", &WeaponData::Name, 0, kNameTextMost, true, GameTextForm::Quoted},
    {"Type", &WeaponData::Type, 0, 16},
    {"Ignore", &WeaponData::Ignore},
    {"AutoEnable", &WeaponData::AutoEnable},
    {"DefaultIndex", &WeaponData::DefaultIndex, 0, 0, false},
    {"TechLevel", &WeaponData::TechLevel, 0, 7},
    {"Cost", &WeaponData::Cost},
    {"BuildTime", &WeaponData::BuildTime},
    {"HitPoints", &WeaponData::HitPoints},
    {"SystemPoints", &WeaponData::SystemPoints, 0, 0, false},
    {"Weight", &WeaponData::Weight},
    {"BodyPts", &WeaponData::BodyPts, kI16Low, kI16High},
    {"DesignWindow", &WeaponData::DesignWindow},
    {"ShotRecoil", &WeaponData::ShotRecoil, kI16Low, kI16High},
    {"MinimumRange", &WeaponData::MinimumRange},
    {"ShortRange", &WeaponData::ShortRange},
    {"LongRange", &WeaponData::LongRange},
    {"ShortHit", &WeaponData::ShortHit},
    {"LongHit", &WeaponData::LongHit},
    {"ShotFacesCam", &WeaponData::ShotFacesCam},
    {"ExploFacesCam", &WeaponData::ExploFacesCam},
    {"ShotReload", &WeaponData::ShotReload},
    {"SalvoReload", &WeaponData::SalvoReload},
    {"Explosions", &WeaponData::Explosions},
    {"SalvoFire", &WeaponData::SalvoFire, 0, 255},
    {"ShotVisible", &WeaponData::ShotVisible},
    {"Firepower", &WeaponData::Firepower},
    {"WeaponClass", &WeaponData::WeaponClass, 0, 1},
    {"Warhead", &WeaponData::Warhead, 0, kWarheadRows - 1},
    {"BlastRadius", &WeaponData::BlastRadius, kI16Low, kI16High},
    {"RadiusHit", &WeaponData::RadiusHit, kI16Low, kI16High},
    {"RadiusDamage", &WeaponData::RadiusDamage, kI16Low, kI16High},
    {"ImpactVisible", &WeaponData::ImpactVisible, kI16Low, kI16High},
    {"Incendiary", &WeaponData::Incendiary, kI16Low, kI16High},
    {"IncenSize", &WeaponData::IncenSize, kI16Low, kI16High},
    {"IncenDamage", &WeaponData::IncenDamage, kI16Low, kI16High},
    {"Airspeed", &WeaponData::Airspeed},
    {"IDFHeight", &WeaponData::IDFHeight},
    {"UseMoving", &WeaponData::UseMoving},
    {"FlightPath", &WeaponData::FlightPath, 0, 5},
    {"RotateSide", &WeaponData::RotateSide},
    {"RotateDown", &WeaponData::RotateDown},
    {"RotateUp", &WeaponData::RotateUp},
    {"Targets", &WeaponData::Targets, 0, 3},
    {"VTOLSalvoes", &WeaponData::VTOLSalvoes},
    {"ExploLight", &WeaponData::ExploLight},
    {"TurretGFX", &WeaponData::TurretGFX, 0, kNameTextMost},
    {"MuzzleGFX", &WeaponData::MuzzleGFX, 0, kNameTextMost},
    {"FiringGFX", &WeaponData::FiringGFX, 0, kNameTextMost},
    {"ShotGFX", &WeaponData::ShotGFX, 0, kNameTextMost},
    {"ExploHitGFX", &WeaponData::ExploHitGFX, 0, kNameTextMost},
    {"ExploMissGFX", &WeaponData::ExploMissGFX, 0, kNameTextMost},
    {"ExploSplashGFX", &WeaponData::ExploSplashGFX, 0, kNameTextMost},
    {"ExploSize", &WeaponData::ExploSize},
    {"TrailGFX", &WeaponData::TrailGFX, 0, kNameTextMost},
    {"FiringSoundFX", &WeaponData::FiringSoundFX, 0, kNameTextMost},
    {"ExploSoundFX", &WeaponData::ExploSoundFX, 0, kNameTextMost},
}};

}  // namespace

std::span<const RecordField<WeaponData>> WeaponFields() {
  return kFields;
}

std::string WeaponRecordProblem(const WeaponData& weapon) {
  if (std::string problem = RecordLimitProblem(weapon, WeaponFields()); !problem.empty()) {
    return problem;
  }
  // The record keeps the blast's hit chance and damage only with a blast radius.
  if (weapon.BlastRadius <= 0) {
    for (const auto& [name, value] : {std::pair{"RadiusHit", weapon.RadiusHit},
                                      std::pair{"RadiusDamage", weapon.RadiusDamage}}) {
      if (value != 0) {
        return std::string(name) + " " + std::to_string(value) +
               " is not kept in a project file while BlastRadius is " +
               std::to_string(weapon.BlastRadius) + "; only 0 is";
      }
    }
  }
  return {};
}

}  // namespace tb
