#include "vehicles/propulsion_fields.h"

#include <array>

namespace tb {

namespace {

using P = PropulsionData;
using G = PropulsionGfxData;

// IDs are stored as short texts (255 characters), names and models as coded names (63); the
// type is one of the nine propulsion types.
const std::array<RecordField<P>, 16> kFields{{
    {"ID", &P::ID, 0, 255},
    {"IndexHint", &P::IndexHint, 0, 0, false},
    {"Name", &P::Name, 0, 63, true, GameTextForm::Quoted},
    {"Type", &P::Type, 0, kPropulsionTypes - 1},
    {"TechLevel", &P::TechLevel, 0, 7},
    {"Ignore", &P::Ignore},
    {"DesignWindow", &P::DesignWindow},
    {"AutoEnable", &P::AutoEnable},
    {"Cost", &P::Cost},
    {"BuildTime", &P::BuildTime},
    {"HitPoints", &P::HitPoints},
    {"SystemPoints", &P::SystemPoints},
    {"Weight", &P::Weight},
    {"BodyPts", &P::BodyPts},
    {"MaxSpeed", &P::MaxSpeed},
    {"IconGFX", &P::IconGFX, 0, 63},
}};

// The entry's chassis is stored as a coded name too.
const std::array<RecordField<G>, 4> kGfxFields{{
    {"BodyID", &G::BodyID, 0, 63},
    {"IndexHint", &G::IndexHint, 0, 0, false},
    {"LeftGFX", &G::LeftGFX, 0, 63},
    {"RightGFX", &G::RightGFX, 0, 63},
}};

}  // namespace

std::span<const RecordField<PropulsionData>> PropulsionFields() {
  return kFields;
}

std::span<const RecordField<PropulsionGfxData>> PropulsionGfxFields() {
  return kGfxFields;
}

}  // namespace tb
