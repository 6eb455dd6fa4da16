#pragma once

// The fields of a unit template by name, in declaration order, with what the project record
// can hold, for the text forms of a project (kvtb dump and pack) and the comparison with stock.

#include <span>

#include "data/record_fields.h"
#include "vehicles/template_data.h"

namespace tb {

std::span<const RecordField<UnitTemplateData>> TemplateFields();

}  // namespace tb
