#pragma once

// The checks of the commanders in the compile set: the summary note "total commanders", the
// project's count (60, an error), and each commander's reference weapon (elements 1 on; the
// null commander refers to the null weapon), which must be a compiled weapon (26, an error) and
// is reported when it fires along an indirect flight path (25, with the word "Cmdr").

#include <string_view>

namespace tb {

struct Session;
struct DataSet;
struct CompileReport;

void CheckCompileCommanders(Session& session, CompileReport& report);

// The reference weapon `weaponId` of the commander named `commanderName`, looked up among the
// weapons of `compileSet` (the null weapon does not count as found).
void CheckCommanderWeapon(const DataSet& compileSet, std::string_view commanderName,
                          std::string_view weaponId, CompileReport& report);

}  // namespace tb
