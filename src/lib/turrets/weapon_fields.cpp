#include "turrets/weapon_fields.h"

#include <array>

namespace tb {

namespace {

const std::array<RecordField<WeaponData>, 59> kFields{{
    {"ID", &WeaponData::ID},
    {"IndexHint", &WeaponData::IndexHint},
    {"Name", &WeaponData::Name},
    {"Type", &WeaponData::Type},
    {"Ignore", &WeaponData::Ignore},
    {"AutoEnable", &WeaponData::AutoEnable},
    {"DefaultIndex", &WeaponData::DefaultIndex},
    {"TechLevel", &WeaponData::TechLevel},
    {"Cost", &WeaponData::Cost},
    {"BuildTime", &WeaponData::BuildTime},
    {"HitPoints", &WeaponData::HitPoints},
    {"SystemPoints", &WeaponData::SystemPoints},
    {"Weight", &WeaponData::Weight},
    {"BodyPts", &WeaponData::BodyPts},
    {"DesignWindow", &WeaponData::DesignWindow},
    {"ShotRecoil", &WeaponData::ShotRecoil},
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
    {"SalvoFire", &WeaponData::SalvoFire},
    {"ShotVisible", &WeaponData::ShotVisible},
    {"Firepower", &WeaponData::Firepower},
    {"WeaponClass", &WeaponData::WeaponClass},
    {"Warhead", &WeaponData::Warhead},
    {"BlastRadius", &WeaponData::BlastRadius},
    {"RadiusHit", &WeaponData::RadiusHit},
    {"RadiusDamage", &WeaponData::RadiusDamage},
    {"ImpactVisible", &WeaponData::ImpactVisible},
    {"Incendiary", &WeaponData::Incendiary},
    {"IncenSize", &WeaponData::IncenSize},
    {"IncenDamage", &WeaponData::IncenDamage},
    {"Airspeed", &WeaponData::Airspeed},
    {"IDFHeight", &WeaponData::IDFHeight},
    {"UseMoving", &WeaponData::UseMoving},
    {"FlightPath", &WeaponData::FlightPath},
    {"RotateSide", &WeaponData::RotateSide},
    {"RotateDown", &WeaponData::RotateDown},
    {"RotateUp", &WeaponData::RotateUp},
    {"Targets", &WeaponData::Targets},
    {"VTOLSalvoes", &WeaponData::VTOLSalvoes},
    {"ExploLight", &WeaponData::ExploLight},
    {"TurretGFX", &WeaponData::TurretGFX},
    {"MuzzleGFX", &WeaponData::MuzzleGFX},
    {"FiringGFX", &WeaponData::FiringGFX},
    {"ShotGFX", &WeaponData::ShotGFX},
    {"ExploHitGFX", &WeaponData::ExploHitGFX},
    {"ExploMissGFX", &WeaponData::ExploMissGFX},
    {"ExploSplashGFX", &WeaponData::ExploSplashGFX},
    {"ExploSize", &WeaponData::ExploSize},
    {"TrailGFX", &WeaponData::TrailGFX},
    {"FiringSoundFX", &WeaponData::FiringSoundFX},
    {"ExploSoundFX", &WeaponData::ExploSoundFX},
}};

}  // namespace

std::span<const RecordField<WeaponData>> WeaponFields() {
  return kFields;
}

}  // namespace tb
