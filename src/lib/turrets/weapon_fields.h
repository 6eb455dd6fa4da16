#pragma once

// The fields of a weapon by name, in declaration order, for the text forms of a project
// (kvtb dump and pack), with what the project record can hold.

#include <span>
#include <string>

#include "data/record_fields.h"
#include "turrets/weapon_data.h"

namespace tb {

std::span<const RecordField<WeaponData>> WeaponFields();

// The first value of the weapon that its project record cannot hold as it is ("TechLevel 9 is
// outside 0..7", a blast hit chance without a blast radius), or empty.
std::string WeaponRecordProblem(const WeaponData& weapon);

}  // namespace tb
