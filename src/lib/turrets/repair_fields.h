#pragma once

// The fields of a repair or construction system by name, in declaration order, with what the
// "[Repr]" record can hold, for the text forms of a project (kvtb dump and pack).

#include <span>

#include "data/record_fields.h"
#include "turrets/repair_data.h"

namespace tb {

std::span<const RecordField<RepairData>> RepairFields();

}  // namespace tb
