#pragma once

// The fields of a commander system by name, in declaration order, with what the "[Cmdr]"
// record can hold, for the text forms of a project (kvtb dump and pack).

#include <span>

#include "data/record_fields.h"
#include "turrets/commander_data.h"

namespace tb {

std::span<const RecordField<CommanderData>> CommanderFields();

}  // namespace tb
