/*
 * Table of chassis fields by name, one entry per member, with the range or length the project
 * record can hold. ChassisFields hands it out as a span in declaration order.
 */
#include "vehicles/chassis_fields.h"

#include <array>

namespace tb {

namespace {

using C = ChassisData;

// IDs are stored as short texts (255 characters), names and models as coded names (63).
const std::array<RecordField<C>, 17> kFields{{
    {"ID", &C::ID, 0, 255},
    {"IndexHint", &C::IndexHint, 0, 0, false},
    {"Name", &C::Name, 0, 63, true, GameTextForm::Quoted},
    {"TechLevel", &C::TechLevel, 0, 7},
    {"Ignore", &C::Ignore},
    {"DesignWindow", &C::DesignWindow},
    {"AutoEnable", &C::AutoEnable},
    {"Size", &C::Size, 0, kChassisSizes - 1},
    {"Cost", &C::Cost},
    {"BuildTime", &C::BuildTime},
    {"Spare", &C::Spare},
    {"SystemPoints", &C::SystemPoints},
    {"EngineOutput", &C::EngineOutput},
    {"Weight", &C::Weight},
    {"BodyPts", &C::BodyPts},
    {"BodyGFX", &C::BodyGFX, 0, 63},
    {"JetTrailGFX", &C::JetTrailGFX, 0, 63},
}};

}  // namespace

// The span views a namespace-scope array, so it stays valid for the whole run of the program.
std::span<const RecordField<ChassisData>> ChassisFields() {
  return kFields;
}

}  // namespace tb
