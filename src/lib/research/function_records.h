#pragma once

// Functions in project files: "[Func]" records, version 261; newer versions are refused.

namespace tb {

struct Session;
struct DataSet;
class BinaryWriter;
class BinaryReader;

inline constexpr int kFunctionRecordVersion = 261;

// Writes the set's functions 1..N, one framed record each, each with the signature of its
// type.
void SaveFunc(Session& session, BinaryWriter& out, DataSet& set);

// Reads the records under one "[Func]" tag (the tag already read) and appends them. Returns
// the highest element number, or minus the error number when the user dropped the functions.
int ReadFunctionRecords(Session& session, BinaryReader& in, DataSet& set, int formatVersion);

}  // namespace tb
