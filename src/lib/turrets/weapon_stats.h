#pragma once

// The game's weapon tables: Weapons.txt, one line of 52 comma-separated values per weapon, and
// WeaponSounds.txt, the two sounds of each weapon. The compile writes them from the compile
// set, the weapons editor shows one weapon's line (the data line) and reads it back, and the
// import reads a game's tables (with Names.txt) into the project or the standard.

#include <string>
#include <string_view>

#include "data/stats_import.h"

namespace tb {

struct Session;
struct DataSet;
struct WeaponData;

inline constexpr std::string_view kWeaponsFileName = "Weapons.txt";
inline constexpr std::string_view kWeaponSoundsFileName = "WeaponSounds.txt";
inline constexpr std::string_view kNullWeaponId = "ZNULLWEAPON";
inline constexpr int kWeaponColumns = 52;

// The weapons editor's lists: types 0..16 ("Cannon" ... "Emp") and flight paths 0..5
// ("Direct" ... "Sweep"); empty for other numbers.
std::string_view WeaponTypeListText(int type);
std::string_view FlightPathListText(int path);

// The null weapon's ID, upper-cased, is "ZNULLWEAPON".
bool IsNullWeapon(const WeaponData& weapon);

// One weapon's line of Weapons.txt as the compile writes it, without line end.
std::string WeaponStatsLine(const Session& session, const WeaponData& weapon);
// The same line as the editor's data line shows it: "HEAT" or "KINETIC" for the null weapon
// too, "50" for a weapon that targets aircraft only, no special values for the null weapon.
std::string WeaponRowText(const Session& session, const WeaponData& weapon);

// Reads a Weapons.txt line into `weapon` (the tech level starts from 0, and columns that
// name no known type, flight path or warhead keep the record's value). Returns 0, or the error
// number of the first column that cannot be read (a missing column, a non-number, a number
// too large for its field), leaving `weapon` unchanged. With `ask` (the editor's data line)
// each bad column asks whether to go on without it, and the end asks whether to apply.
int ParseWeaponRow(Session& session, WeaponData& weapon, std::string_view line, bool ask);

// Writes "MakeKVA/stats/Weapons.txt" and "WeaponSounds.txt" from the compile set (merged and
// checked first when it is not up to date), after deleting any old ones; writes nothing when
// the project has no weapon. Returns 0 or an error code; the current operation then names the
// step that failed.
int WriteWeaponStats(Session& session);

// Imports a game's Weapons.txt (always asked for), WeaponSounds.txt and Names.txt (taken from
// the same folder when they are there) into `set`'s weapons, replacing them only when every
// line was read. A project import marks the weapons changed and refreshes the editors.
StatsImportResult ImportWeaponStats(Session& session, DataSet& set, SourceFileDialog& dialog);

}  // namespace tb
