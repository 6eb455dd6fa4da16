#pragma once

// A project as JSON (kvtb dump and pack): the header, the weapons, commanders, sensors and ECM
// systems, repair and construction systems, chassis and propulsion systems (with their
// graphics entries), the warheads chart and the terrain table, by the names of their fields.
// Texts are UTF-8 in JSON and code page 1252 in the project.

#include <nlohmann/json.hpp>
#include <string>

namespace tb {

struct DataSet;

using Json = nlohmann::ordered_json;

Json ProjectToJson(const DataSet& set);

// Fills the set's header and records from JSON. Returns an error naming the field, or "".
std::string ProjectFromJson(const Json& json, DataSet& set);

}  // namespace tb
