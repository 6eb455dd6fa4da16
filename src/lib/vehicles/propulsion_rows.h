#pragma once

// Propulsion systems in the master database (section "Props"): one row of 15 values per
// propulsion, its graphics entries (chassis, left model, right model) one to a line, and an
// empty text closing them; and the database file "Save Database" > "Propulsion Data" writes.

namespace tb {

struct Session;
struct PropulsionData;
class DtbReader;
class DtbWriter;

// Reads a "Props" section into the standard's propulsion systems, as the chassis rows are
// read. Graphics entries for a chassis the standard does not have are dropped. Returns the
// highest element number.
int ReadPropulsionRows(Session& session, DtbReader& reader, int mode, int version);

// One whole row with its graphics entries (those with a model) and the closing empty text.
void WritePropulsionRow(DtbWriter& writer, const PropulsionData& propulsion);

// "<program folder>Propulsion - <standard ID>.dtb" from the tool set. 0 or an error code.
int WritePropulsionRows(Session& session);

}  // namespace tb
