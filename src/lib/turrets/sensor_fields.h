#pragma once

// The fields of a sensor or ECM system by name, in declaration order, with what the "[Snsr]"
// record can hold, for the text forms of a project (kvtb dump and pack).

#include <span>

#include "data/record_fields.h"
#include "turrets/sensor_data.h"

namespace tb {

std::span<const RecordField<SensorData>> SensorFields();

}  // namespace tb
