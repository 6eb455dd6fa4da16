#pragma once

// The project's weapons as readable text: one block of key-and-value lines per weapon
// ("Begin Weapon." + ID ... "End Weapon"). Written by the weapons editor's plain-text export
// and by the plain-text project save; the program never reads it back.

#include <string>
#include <string_view>

namespace tb {

struct DataSet;
struct Session;
struct WeaponData;

// The weapons editor's warhead list: 0..5 "Anti Personnel" ... "Anti Aircraft"; empty for
// other numbers.
std::string_view WarheadListText(int warhead);

// One weapon's block, beginning with its empty line; every line ends with CR LF.
std::string WeaponTextBlock(const WeaponData& weapon);

// Appends the blocks of the project's weapons, in project order, to an open plain-text file.
void AppendWeaponText(const DataSet& project, std::string& text);

// Writes a new file: the plain-text header, then the blocks. 0, or a negative error number.
int WriteWeaponText(Session& session, const std::string& path);

}  // namespace tb
