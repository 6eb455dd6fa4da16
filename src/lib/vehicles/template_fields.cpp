#include "vehicles/template_fields.h"

#include <array>

namespace tb {

namespace {

using T = UnitTemplateData;

// The ID is a short text (255 characters), the other texts coded names (63). The position
// caches are not stored; a turret type is stored as its code, so only the known ones fit.
const std::array<RecordField<T>, 20> kFields{{
    {"ID", &T::ID, 0, 255},
    {"IndexHint", &T::IndexHint, 0, 0, false},
    {"Name", &T::Name, 0, 63, true, GameTextForm::Quoted},
    {"Ignore", &T::Ignore},
    {"AutoEnable", &T::AutoEnable},
    {"Type", &T::Type},
    {"Player", &T::Player},
    {"Body", &T::Body, 0, 63},
    {"BodyHint", &T::BodyHint, 0, 0, false},
    {"Prop", &T::Prop, 0, 63},
    {"PropHint", &T::PropHint, 0, 0, false},
    {"TurretType", &T::TurretType, 0, kTurretTypes - 1},
    {"Turret", &T::Turret, 0, 63},
    {"TurretHint", &T::TurretHint, 0, 0, false},
    {"ECM", &T::ECM, 0, 63},
    {"ECMHint", &T::ECMHint, 0, 0, false},
    {"Repair", &T::Repair, 0, 63},
    {"RepairHint", &T::RepairHint, 0, 0, false},
    {"Sensor", &T::Sensor, 0, 63},
    {"SensorHint", &T::SensorHint, 0, 0, false},
}};

}  // namespace

std::span<const RecordField<UnitTemplateData>> TemplateFields() {
  return kFields;
}

}  // namespace tb
