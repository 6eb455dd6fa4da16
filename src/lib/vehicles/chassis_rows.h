#pragma once

// Chassis in the master database: one row of 18 values per chassis (section "Bodys"), and the
// database file "Save Database" > "Chassis Data" writes.

namespace tb {

struct Session;
struct ChassisData;
class DtbReader;
class DtbWriter;

// Reads a "Bodys" section into the standard's chassis. Mode 0 empties the array first; in edit
// and remove sections each row names the chassis to go after and before. Returns the highest
// element number.
int ReadChassisRows(Session& session, DtbReader& reader, int mode, int version);

// One whole row, ID first.
void WriteChassisRow(DtbWriter& writer, const ChassisData& chassis);

// "<program folder>Bodies - <standard ID>.dtb": the chassis of the standard with the project
// folded in (the tool set), from element 0. Returns 0 or an error code.
int WriteChassisRows(Session& session);

}  // namespace tb
