#pragma once

// The fields of structures and features by name, with what their project records can hold.

#include <span>

#include "data/record_fields.h"
#include "vehicles/feature_data.h"
#include "vehicles/structure_data.h"

namespace tb {

std::span<const RecordField<StructureData>> StructureFields();
std::span<const RecordField<FeatureData>> FeatureFields();

}  // namespace tb
