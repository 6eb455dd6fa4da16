/*
 * Lists each structure and feature field by name with its member pointer and the range or length
 * its project record allows, in two fixed tables that StructureFields and FeatureFields expose as
 * spans.
 */
#include "vehicles/structure_fields.h"

#include <array>

namespace tb {

namespace {

using S = StructureData;
using F = FeatureData;

// IDs are stored as short texts (255 characters), names, models and system IDs as coded names
// (63). The turret type keeps 0..3 (the editor's 6 is saved as a weapon, 3).
const std::array<RecordField<S>, 29> kStructureFields{{
    {"ID", &S::ID, 0, 255},
    {"IndexHint", &S::IndexHint, 0, 0, false},
    {"Name", &S::Name, 0, 63, true, GameTextForm::Quoted},
    {"Ignore", &S::Ignore},
    {"AutoEnable", &S::AutoEnable},
    {"Type", &S::Type},
    {"TechLevel", &S::TechLevel, 0, 7},
    {"Cost", &S::Cost},
    {"BuildTime", &S::BuildTime},
    {"BodyPts", &S::BodyPts},
    {"Strength", &S::Strength, 0, kStructureStrengthCount - 1},
    {"Armor", &S::Armor},
    {"Spare1", &S::Spare1},
    {"Misc", &S::Misc},
    {"Width", &S::Width},
    {"Length", &S::Length},
    {"Height", &S::Height},
    {"Diameter", &S::Diameter},
    {"Spare2", &S::Spare2},
    {"Spare3", &S::Spare3},
    {"Limit", &S::Limit},
    {"ECM", &S::ECM, 0, 63},
    {"Sensor", &S::Sensor, 0, 63},
    {"TurretType", &S::TurretType, 0, kStructureTurretWeapon},
    {"Turret", &S::Turret, 0, 63},
    {"TurretHint", &S::TurretHint, 0, 0, false},
    {"MatGFX", &S::MatGFX, 0, 63},
    {"FormGFX", &S::FormGFX, 0, 63},
    {"Function", &S::Function, 0, 63},
}};

// Type is limited to 0..15 because the feature record packs it into the low four bits of its flag
// byte.
const std::array<RecordField<F>, 13> kFeatureFields{{
    {"ID", &F::ID, 0, 255},
    {"Name", &F::Name, 0, 63, true, GameTextForm::Quoted},
    {"IndexHint", &F::IndexHint, 0, 0, false},
    {"Ignore", &F::Ignore},
    {"Type", &F::Type, 0, 15},
    {"Width", &F::Width},
    {"Length", &F::Length},
    {"Armor", &F::Armor},
    {"BodyPts", &F::BodyPts},
    {"Indestructible", &F::Indestructible},
    {"Obstacle", &F::Obstacle},
    {"MiscFlag", &F::MiscFlag},
    {"FeatureGFX", &F::FeatureGFX, 0, 63},
}};

}  // namespace

// The span views a static array, so it stays valid for the whole run of the program.
std::span<const RecordField<StructureData>> StructureFields() {
  return kStructureFields;
}

std::span<const RecordField<FeatureData>> FeatureFields() {
  return kFeatureFields;
}

}  // namespace tb
