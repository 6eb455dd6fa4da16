#pragma once

// Weapons in the master database: one row of 56 values per weapon.

#include <string>

namespace tb {

struct Session;
struct WeaponData;
class DtbReader;
class DtbWriter;
class RowReader;

// Reads a "Weps" section into the standard's weapons. Mode 0 empties the array first; in edit
// and remove sections each row names the weapons to go after and before. Returns the highest
// element number.
int ReadWeaponRows(Session& session, DtbReader& reader, int mode, int version);

// Values 2 to 56 of a row (everything after the ID and the anchors).
void ReadWeaponRowValues(RowReader& row, WeaponData& weapon);
// One whole row, ID first.
void WriteWeaponRow(DtbWriter& writer, const WeaponData& weapon);

// "Save Database" > "Weapon Data": the tool set's weapons (the standard with the project
// folded in) as the database file "Weapons - <standard ID>.dtb". Returns 0 or an error code.
int WriteWeaponRows(Session& session);

}  // namespace tb
