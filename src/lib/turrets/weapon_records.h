#pragma once

// Weapons in project files: the "[Wepn]" record, written in version 265 and read in every
// version the program has written.

namespace tb {

struct Session;
struct DataSet;
class BinaryWriter;
class BinaryReader;

inline constexpr int kWeaponRecordVersion = 265;

// Writes weapons 1..N of the set, one framed record each.
void SaveWeps(Session& session, BinaryWriter& out, DataSet& set);

// Reads the records under one "[Wepn]" tag (the tag already read) and appends them. Returns the
// highest element number, or minus the error number when the user dropped the weapons.
int ReadWeaponRecords(Session& session, BinaryReader& in, DataSet& set, int formatVersion);

}  // namespace tb
