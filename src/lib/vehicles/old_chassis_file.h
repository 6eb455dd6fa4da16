#pragma once

// The chassis data files of the program's versions 1.0 and 1.2 (".kvc"): plain text, seven
// lines for each of the 15 stock chassis of the 1.10 standard in a fixed order (size word,
// cost, weight, durability, engine output, kinetic and thermal armour).

#include <string>
#include <string_view>

namespace tb {

struct Session;
struct DataSet;

inline constexpr int kOldChassisCount = 15;
inline constexpr int kOldChassisLines = 7;

// The stock chassis ID of an old file's key (0 to 14). Any other key shows "Internal error:
// Invalid key (#<key>) for v130Bodies function" and gives "ZNULLBODY".
std::string OldChassisID(Session& session, int key);

// What went wrong with an old chassis file: nothing (0), or the line (1-based) that holds no
// number where one belongs or where the file ended too early, and its text.
struct OldChassisProblem {
  int Error = 0;  // 0, 13 not a number or out of range, 62 the file ends too early
  int Line = 0;
  std::string Text;
};

// Reads the file into `set`'s chassis (emptied first): for each key a copy of the chassis of
// that ID in `standard110` (the 1.10 standard's data) with the file's values, kept only when
// cost, weight, durability, engine output or an armour value differ from it (the size is not
// compared). Chassis the standard lacks are skipped with their seven lines. Nothing is kept
// when the file cannot be read whole.
OldChassisProblem LoadOldChassisFile(Session& session, std::string_view bytes, DataSet& set,
                                     const DataSet& standard110);

}  // namespace tb
