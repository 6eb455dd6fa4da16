#pragma once

// The checks of the commanders in the compile set: the summary note "total commanders", and
// each commander's reference weapon, which must be a compiled weapon (26, an error) and is
// reported when it fires along an indirect flight path (25, with the word "Cmdr").
// Commanders have no records yet, so the check of the compile set adds nothing until they do;
// the check of one commander's weapon is ready for them.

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
