#include "turrets/sensor_fields.h"

#include <array>

namespace tb {

namespace {

// Texts: the ID is a ShortText (255 bytes), the others NameTexts (63). Numbers: the whole
// range of their field unless the record packs them (the kind into a bit, the type into a
// byte, the tech levels into three bits).
const std::array<RecordField<SensorData>, 19> kFields{{
    {"ID", &SensorData::ID, 0, 255},
    {"IndexHint", &SensorData::IndexHint, 0, 0, false},
    {"Kind", &SensorData::Kind, 0, 1},
    {"Type", &SensorData::Type, 0, 255},
    {"Name", &SensorData::Name, 0, 63, true, GameTextForm::Quoted},
    {"TechLevel", &SensorData::TechLevel, 0, 7},
    {"Ignore", &SensorData::Ignore},
    {"DesignWindow", &SensorData::DesignWindow},
    {"AutoEnable", &SensorData::AutoEnable},
    {"Cost", &SensorData::Cost},
    {"BuildTime", &SensorData::BuildTime},
    {"Weight", &SensorData::Weight},
    {"HitPoints", &SensorData::HitPoints},
    {"SystemPoints", &SensorData::SystemPoints},
    {"BodyPts", &SensorData::BodyPts},
    {"Range", &SensorData::Range},
    {"Power", &SensorData::Power},
    {"MountGFX", &SensorData::MountGFX, 0, 63},
    {"TurretGFX", &SensorData::TurretGFX, 0, 63},
}};

}  // namespace

std::span<const RecordField<SensorData>> SensorFields() {
  return kFields;
}

}  // namespace tb
