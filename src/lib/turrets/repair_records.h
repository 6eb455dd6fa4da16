#pragma once

// Repair and construction systems in project files: the "[Repr]" record (both kinds, written
// in version 261, read in every older version) and the older "[Trck]" record (read only).

namespace tb {

struct Session;
struct DataSet;
class BinaryWriter;
class BinaryReader;

inline constexpr int kRepairRecordVersion = 261;

// Writes repair and construction systems 1..N of the set, one framed "[Repr]" record each.
void SaveRepair(Session& session, BinaryWriter& out, DataSet& set);

// Read the records under one "[Repr]" / "[Trck]" tag (the tag already read) and append them.
// Return the highest element number, or minus the error number when the user dropped them.
int ReadRepairRecords(Session& session, BinaryReader& in, DataSet& set, int formatVersion);
int ReadTruckRecords(Session& session, BinaryReader& in, DataSet& set, int formatVersion);

}  // namespace tb
