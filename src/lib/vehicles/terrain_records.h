#pragma once

// The terrain table in project files: the "[TTyp]" record (version 261), written only when
// some row of the table is enabled, and read in every version the program has written.

namespace tb {

struct Session;
struct DataSet;
class BinaryWriter;
class BinaryReader;

inline constexpr int kTerrainRecordVersion = 261;

// Writes the record when a row is enabled (all nine rows, each with its Enabled flag), and
// then notes version 261 as the set's terrain-table stamp.
void SaveTerrain(Session& session, BinaryWriter& out, DataSet& set);

// Reads one "[TTyp]" record (the tag already read). Records before version 261 carry no row
// flags: every row counts as enabled. Returns the record's version, 0 when it was not read.
int ReadTerrainRecord(Session& session, BinaryReader& in, DataSet& set, int formatVersion);

}  // namespace tb
