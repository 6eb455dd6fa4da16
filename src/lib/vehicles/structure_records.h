#pragma once

// Structures and features in project files: the "[Strx]" record, written in version 266 and
// read in every older version (counted records, the old turret fields, the 16-bit durability of
// some early program revisions, the "*S" end of version 251), and the "[Fets]" record, version
// 260.

namespace tb {

struct Session;
struct DataSet;
class BinaryWriter;
class BinaryReader;

inline constexpr int kStructureRecordVersion = 266;
inline constexpr int kFeatureRecordVersion = 260;

void SaveStrux(Session& session, BinaryWriter& out, DataSet& set);
// Reads the records under one "[Strx]" tag (the tag already read) and appends them. Returns the
// highest element number, or minus the error number when the user dropped the structures.
int ReadStructureRecords(Session& session, BinaryReader& in, DataSet& set, int formatVersion);

void SaveFeatures(Session& session, BinaryWriter& out, DataSet& set);
int ReadFeatureRecords(Session& session, BinaryReader& in, DataSet& set, int formatVersion);

}  // namespace tb
