#pragma once

// Loading a standard (a game version's stock data) and switching to another one.

#include <string_view>

namespace tb {

struct Session;

// 0 loaded; 52 when the definition file is missing or the name is empty. The current standard
// is left untouched when the new one cannot be found.
int LoadStandard(Session& session, std::string_view definitionFile);

// Loads another standard with its log lines.
int ChangeMode(Session& session, std::string_view definitionFile);

// The definition file of a standard ID stored by older projects: "1.10" is Version110.sdb,
// anything else Version111.sdb.
std::string_view DefinitionFileOfId(std::string_view standardId);

}  // namespace tb
