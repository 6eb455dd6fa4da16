#pragma once

// Research messages in project files: "[Rmsg]" records, written in version 262 (the slot texts
// as plain texts of up to 255 characters) and read in 262 and every older version (texts kept
// as names of up to 63 characters); newer versions are refused. SaveTopics writes them.

namespace tb {

struct Session;
struct DataSet;
class BinaryWriter;
class BinaryReader;

inline constexpr int kMessageRecordVersion = 262;

// Writes the set's messages 1..N, one framed record each.
void SaveMessageRecords(Session& session, BinaryWriter& out, DataSet& set);

// Reads the records under one "[Rmsg]" tag (the tag already read) and appends them. Returns
// the highest element number, or minus the error number when the user dropped the messages.
int ReadMessageRecords(Session& session, BinaryReader& in, DataSet& set, int formatVersion);

}  // namespace tb
