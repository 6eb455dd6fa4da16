#pragma once

// The fields of a weapon by name, in declaration order, for the text forms of a project
// (kvtb dump and pack).

#include <span>

#include "data/record_fields.h"
#include "turrets/weapon_data.h"

namespace tb {

std::span<const RecordField<WeaponData>> WeaponFields();

}  // namespace tb
