#include "turrets/repair_fields.h"

#include <array>

namespace tb {

namespace {

// Texts: the ID is a ShortText (255 bytes), the others NameTexts (63). Numbers: the whole
// range of their field unless the record packs them into bits (the kind, whether the type is
// a turret, the tech levels).
const std::array<RecordField<RepairData>, 19> kFields{{
    {"ID", &RepairData::ID, 0, 255},
    {"IndexHint", &RepairData::IndexHint, 0, 0, false},
    {"Name", &RepairData::Name, 0, 63, true, GameTextForm::Quoted},
    {"Kind", &RepairData::Kind, 0, 1},
    {"Type", &RepairData::Type, 0, 1},
    {"TechLevel", &RepairData::TechLevel, 0, 7},
    {"Ignore", &RepairData::Ignore},
    {"DesignWindow", &RepairData::DesignWindow},
    {"AutoEnable", &RepairData::AutoEnable},
    {"Cost", &RepairData::Cost},
    {"BuildTime", &RepairData::BuildTime},
    {"Weight", &RepairData::Weight},
    {"HitPoints", &RepairData::HitPoints},
    {"SystemPoints", &RepairData::SystemPoints},
    {"BodyPts", &RepairData::BodyPts},
    {"MountGFX", &RepairData::MountGFX, 0, 63},
    {"TurretGFX", &RepairData::TurretGFX, 0, 63},
    {"SkillRate", &RepairData::SkillRate},
    {"RepairMisc", &RepairData::RepairMisc},
}};

}  // namespace

std::span<const RecordField<RepairData>> RepairFields() {
  return kFields;
}

}  // namespace tb
