#pragma once

// Unit templates in project files: the "[Unit]" record, written in version 266 and read in
// every version (a newer one is read as 266, its size checked).

namespace tb {

struct Session;
struct DataSet;
class BinaryWriter;
class BinaryReader;

inline constexpr int kTemplateRecordVersion = 266;

// Writes templates 1..N of the set, one framed record each.
void SaveUnits(Session& session, BinaryWriter& out, DataSet& set);

// Reads the records under one "[Unit]" tag (the tag already read) and appends them. Returns
// the highest element number, or minus the error number when the user dropped the templates.
int ReadTemplateRecords(Session& session, BinaryReader& in, DataSet& set, int formatVersion);

}  // namespace tb
