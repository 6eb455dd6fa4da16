#pragma once

// The fields of a propulsion system and of its graphics entries by name, in declaration order,
// with what the project record can hold, for the text forms of a project (kvtb dump and pack).
// The graphics entries are one field of their own, "GfxList", a list of entries.

#include <span>

#include "data/record_fields.h"
#include "vehicles/propulsion_data.h"

namespace tb {

std::span<const RecordField<PropulsionData>> PropulsionFields();
std::span<const RecordField<PropulsionGfxData>> PropulsionGfxFields();

}  // namespace tb
