#pragma once

// Commander systems in project files: the "[Cmdr]" record, written in version 264 and read in
// every older version (up to 263 the amounts are stored as differences from the reference
// weapon).

namespace tb {

struct Session;
struct DataSet;
class BinaryWriter;
class BinaryReader;

inline constexpr int kCommanderRecordVersion = 264;

// Writes commanders 1..N of the set, one framed record each.
void SaveBrains(Session& session, BinaryWriter& out, DataSet& set);

// Reads the records under one "[Cmdr]" tag (the tag already read) and appends them. Returns
// the highest element number, or minus the error number when the user dropped the commanders.
int ReadCommanderRecords(Session& session, BinaryReader& in, DataSet& set, int formatVersion);

}  // namespace tb
