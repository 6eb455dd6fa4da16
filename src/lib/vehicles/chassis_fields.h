#pragma once

// The fields of a chassis by name, in declaration order, with what the project record can
// hold, for the text forms of a project (kvtb dump and pack). The two armour values are not in
// the table: they are one field of two entries, "Armor" (kinetic, thermal).

#include <span>

#include "data/record_fields.h"
#include "vehicles/chassis_data.h"

namespace tb {

std::span<const RecordField<ChassisData>> ChassisFields();

}  // namespace tb
