#pragma once

// The master-database text files the database tools write: "KVTB.2.0.Text", a section line,
// the rows, the closing "End." line, in the program folder under the kind's words and the
// standard's ID ("research - 1.11.dtb").

#include <string>
#include <string_view>

namespace tb {

struct Session;

// Writes "<program folder><prefix><standard ID>.dtb" (an existing file is replaced) holding the
// header line, `sectionLine`, `rows` (each ended with CR LF already) and "End." + `sectionWord`.
// Returns 0 or an error code.
int WriteDatabaseDump(Session& session, std::string_view prefix, std::string_view sectionLine,
                      std::string_view sectionWord, std::string_view rows);

}  // namespace tb
