#pragma once

// Weapon data of the program's first versions: the line-by-line text files of versions 1.0.0,
// 1.1.0 and 1.3.0, and the weapon numbers of the first binary projects (record version 200).
// Old weapons are numbered by the 1.10 standard's stock weapon list in its order.

#include <string>
#include <string_view>

namespace tb {

struct Session;
struct DataSet;

// The stock weapon ID of a number of the first binary projects: 0 the null weapon, then the
// stock weapons in order; empty past the end of the list.
std::string_view OldWeaponID(int number);
// The stock weapon ID of a record number of the 1.0.0 and 1.1.0 text files (from 1, which
// carry no IDs); empty for 0 and past the end of the list.
std::string_view OldTextWeaponID(int number);
// The 1.10 standard's stock weapons, null weapon first, as the two tables number them.
std::size_t OldWeaponCount();

// What went wrong with an old weapons file: nothing (0), or the line (1-based) where the file
// ended too early (62) or that holds no number, or one out of range, where one belongs (13, 6),
// and its text.
struct OldWeaponProblem {
  int Error = 0;
  int Line = 0;
  std::string Text;
};

// Reads an old weapons file into `set`'s weapons (emptied first): each record starts from the
// stock weapon of its ID in `standard110` (the 1.10 standard's data) and is kept when it is new
// or differs from it. Versions 1.0.0 and 1.1.0 hold hit points: when one differs from the
// stock weapon's, the program asks once whether to take such values as body points. Records
// without an ID are passed over with their lines. Nothing is kept when the file cannot be read
// whole. Sets the set's format version and weapons record version (100, 110 or 130).
OldWeaponProblem LoadOldWeaponFile(Session& session, std::string_view bytes, DataSet& set,
                                   const DataSet& standard110);

}  // namespace tb
