#pragma once

// The database files "Save Database" writes into the program folder: the signature line, a
// section line "New.<word>", the rows and "End.<word>", under the name
// "<kind words> - <standard ID>.dtb".

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "data/component_kind.h"

namespace tb {

struct Session;
struct DataSet;
class DtbWriter;

// The first line of a database file, as the master-database reader takes it.
inline constexpr std::string_view kDatabaseSignature = "KVTB 2.0.Text";

// The file name of a database file of the current standard.
std::string DatabaseFileName(const Session& session, std::string_view fileWords);
// Where a database file is written: the session's DatabaseOutput when set, else the program
// folder's file of DatabaseFileName.
std::filesystem::path DatabaseFilePath(const Session& session, std::string_view fileWords);

// Folds the project's records of the kind over the standard's in the tool set, then writes the
// kind's section (its section word) with `writeRows` given the tool set. `sectionLine` replaces
// the section's first line "New.<word>" where a kind's tool writes another ("New.Topics.201",
// "Begin.Msgs"). Returns 0 or an error code.
int WriteDatabaseFile(Session& session, ComponentKind kind, std::string_view fileWords,
                      const std::function<void(DtbWriter& out, const DataSet& tools)>& writeRows,
                      std::string_view sectionLine = {});

// Writes a finished database text to DatabaseFilePath. Returns 0 or an error code.
int WriteDatabaseText(Session& session, std::string_view fileWords, std::string_view bytes);

}  // namespace tb
