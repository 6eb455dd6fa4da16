#pragma once

// A project as JSON (kvtb dump and pack): the header, the weapons, commanders, sensors and ECM
// systems, repair and construction systems, chassis and propulsion systems (with their
// graphics entries), the warheads chart and the terrain table, by the names of their fields.
// Texts are UTF-8 in JSON and code page 1252 in the project.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace tb {

struct DataSet;

using Json = nlohmann::ordered_json;

Json ProjectToJson(const DataSet& set);

// Fills the set's header and records from JSON. Returns an error naming the field, its value
// and what the project file can hold, or "". Refused: a value the project record cannot keep
// as it is (out of its range, too long, a field it does not store, such as every IndexHint
// other than 0), a text the game's files cannot carry, a header file name that a command line
// or resource list cannot carry or that leaves the build folder, two records of one kind with
// one ID, graphics entries the project file would drop (no chassis, no model, a chassis twice),
// more records than a project holds; with `standard`, also warhead and terrain rows that
// differ from it where the project file keeps nothing (a row not enabled, warhead IDs and
// names) and graphics entries for a chassis neither set has.
std::string ProjectFromJson(const Json& json, DataSet& set, const DataSet* standard = nullptr);

// Parses a project's JSON text. On failure (not JSON, or a key given twice in one object,
// which would silently take the last) `error` says where and nothing is returned.
Json ParseProjectJson(std::string_view text, std::string& error);

}  // namespace tb
