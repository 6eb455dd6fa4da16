#pragma once

// Chassis in project files: the "[Body]" record, written in version 262 and read in every
// version the program has written.

namespace tb {

struct Session;
struct DataSet;
class BinaryWriter;
class BinaryReader;

inline constexpr int kChassisRecordVersion = 262;

// Writes chassis 1..N of the set, one framed record each.
void SaveBodys(Session& session, BinaryWriter& out, DataSet& set);

// Reads the records under one "[Body]" tag (the tag already read) and appends them. Returns the
// highest element number, or minus the error number when the user dropped the chassis.
int ReadChassisRecords(Session& session, BinaryReader& in, DataSet& set, int formatVersion);

}  // namespace tb
