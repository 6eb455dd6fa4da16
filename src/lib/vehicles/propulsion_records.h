#pragma once

// Propulsion systems in project files: the "[Prpl]" record, written in version 266 with the
// graphics entries inside it, read in every version the program has written; and the older
// separate graphics record "[PGFX]", which is only read.

namespace tb {

struct Session;
struct DataSet;
class BinaryWriter;
class BinaryReader;

inline constexpr int kPropulsionRecordVersion = 266;
inline constexpr int kPropulsionGfxRecordNewest = 261;

// Writes propulsion systems 1..N of the set, one framed record each, with the graphics entries
// that have a model and name a chassis of the set or of the standard.
void SaveProps(Session& session, BinaryWriter& out, DataSet& set);

// Reads the records under one "[Prpl]" tag (the tag already read) and appends them. Returns the
// highest element number, or minus the error number when the user dropped the propulsion.
int ReadPropulsionRecords(Session& session, BinaryReader& in, DataSet& set, int formatVersion);

// Reads one "[PGFX]" record into the graphics entries of the set's propulsion systems.
void ReadPropulsionGfxRecords(Session& session, BinaryReader& in, DataSet& set, int formatVersion);

}  // namespace tb
