#pragma once

// Sensors and ECM systems in project files: the "[Snsr]" record (both kinds, written in
// version 265, read in every version) and the older "[ECMs]" record (read only).

namespace tb {

struct Session;
struct DataSet;
class BinaryWriter;
class BinaryReader;

inline constexpr int kSensorRecordVersion = 265;

// Writes sensors and ECM systems 1..N of the set, one framed "[Snsr]" record each.
void SaveSensors(Session& session, BinaryWriter& out, DataSet& set);

// Read the records under one "[Snsr]" / "[ECMs]" tag (the tag already read) and append them.
// Return the highest element number, or minus the error number when the user dropped them.
int ReadSensorRecords(Session& session, BinaryReader& in, DataSet& set, int formatVersion);
int ReadEcmRecords(Session& session, BinaryReader& in, DataSet& set, int formatVersion);

}  // namespace tb
