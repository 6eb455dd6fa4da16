#pragma once

// The warheads chart in project files: one "[WarH]" record, only when a row is enabled.

namespace tb {

struct Session;
struct DataSet;
class BinaryWriter;
class BinaryReader;

inline constexpr int kWarheadRecordVersion = 261;

void SaveWarH(Session& session, BinaryWriter& out, DataSet& set);

// Reads the record under a "[WarH]" tag (the tag already read); in files older than the
// tagged layout the record stands right after the header.
void ReadWarheadRecord(Session& session, BinaryReader& in, DataSet& set, int formatVersion);

}  // namespace tb
