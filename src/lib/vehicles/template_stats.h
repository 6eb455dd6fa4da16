#pragma once

// The game's template tables: Templates.txt (one line of 12 comma-separated values per
// template) and AssignWeapons.txt (the weapon of each weapon and commander template). The
// compile writes both from the compile set; the import reads a game's tables (with Names.txt)
// into the project or the standard.

#include <string>
#include <string_view>

#include "data/stats_import.h"

namespace tb {

struct Session;
struct DataSet;
struct UnitTemplateData;

inline constexpr std::string_view kTemplatesFileName = "Templates.txt";
inline constexpr std::string_view kAssignWeaponsFileName = "AssignWeapons.txt";
inline constexpr int kTemplateColumns = 12;

// The unit-type word of Templates.txt: "ZNULLDROID" for the null template, else by type
// ("PERSON", "DROID", "CYBORG" with "_REPAIR" / "_CONSTRUCT" for those turrets, "CYBORG_SUPER",
// "TRANSPORTER", "VEHICLE" for any other). And the type a word names (any letter case; 1 for
// an unknown word).
std::string TemplateUnitWord(const UnitTemplateData& t);
int TemplateTypeOfWord(std::string_view word);

// The Templates.txt line of the template at element `element` of the compile set.
std::string TemplateStatsLine(const UnitTemplateData& t, std::size_t element);

// Reads a Templates.txt line into `t` (Ignore and AutoEnable become false); `weaponListed`
// says whether its last column sends the reader to AssignWeapons.txt for the weapon. Returns
// 0, or error 9 for a line of fewer than 12 columns, or the error of a number column that
// cannot be read, leaving `t` unchanged.
int ParseTemplateLine(UnitTemplateData& t, std::string_view line, bool* weaponListed = nullptr);

// Writes "MakeKVA/stats/Templates.txt" and "AssignWeapons.txt" from the compile set after
// deleting any old ones; writes nothing when the project has no templates. Returns 0 or an
// error code.
int WriteTemplateStats(Session& session);

// Imports a game's Templates.txt and AssignWeapons.txt (both always asked for) and Names.txt
// (when named) into `set`'s templates, replacing them only when every line was read.
StatsImportResult ImportTemplateStats(Session& session, DataSet& set, SourceFileDialog& dialog);

}  // namespace tb
