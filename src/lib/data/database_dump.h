#pragma once

// The master-database text files the database tools write: "KVTB.2.0.Text", a section line,
// the rows, the closing "End." line, in the program folder under the kind's words and the
// standard's ID ("research - 1.11.dtb").

#include <functional>
#include <string>
#include <string_view>

#include "data/component_kind.h"

namespace tb {

struct Session;
struct DataSet;
class DtbWriter;

// Writes "<program folder><prefix><standard ID>.dtb" (an existing file is replaced) holding the
// header line, `sectionLine`, `rows` (each ended with CR LF already) and "End." + `sectionWord`.
// Returns 0 or an error code.
int WriteDatabaseDump(Session& session, std::string_view prefix, std::string_view sectionLine,
                      std::string_view sectionWord, std::string_view rows);

// A kind's file: the project's records folded over the standard's in the tool set, one row each
// from element 0 by `writeRows`, under "<fileWords> - <standard ID>.dtb" in a "New." section
// of the kind's word. Returns 0 or an error code.
int WriteDatabaseFile(Session& session, ComponentKind kind, std::string_view fileWords,
                      const std::function<void(DtbWriter& out, const DataSet& tools)>& writeRows);

}  // namespace tb
