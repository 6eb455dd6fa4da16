#pragma once

// Functions in the master database (section "Funcs"): one unquoted line per function, the ID,
// the type and as many parameters as the type has.

#include <string>

namespace tb {

struct Session;
struct FunctionData;
class DtbReader;

// Reads a "Funcs" section into the standard's functions. An add section empties them first; in
// edit and remove sections the ID is followed by the functions to go after and before.
// Returns the number of stock functions.
int ReadFunctionRows(Session& session, DtbReader& reader, int mode, int version);

// One function's line without its line end.
std::string FunctionRowText(const FunctionData& function);

// The database tool "Save Database" > "Functions Data": the standard's functions with the
// project's merged in (by type, then ID), as "<program folder>Funcs - <standard ID>.dtb".
// 0 or an error code.
int WriteFunctionRows(Session& session);

}  // namespace tb
