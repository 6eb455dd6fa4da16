#pragma once

// Unit templates in the master database: section "Units" (version 201), a row of 12 values
// per template, with default lines ("Body=<ID>") that stand for the slot values left empty in
// the rows after them; and the database file "Save Database" > "Unit Templates" writes.

#include <span>

namespace tb {

struct Session;
struct UnitTemplateData;
class DtbReader;
class DtbWriter;

inline constexpr int kTemplateSectionVersion = 201;

// Reads a "Units" section into the standard's templates. Mode 0 empties the array first; in
// edit and remove sections each row names the template to go after and before (a row "KILL"
// and the ID after it are skipped). `version` is the number behind the section word (20 when
// there is none): below 201 a row holds one unused value before the repair system. Returns the
// highest element number.
int ReadTemplateRows(Session& session, DtbReader& reader, int mode, int version);

// The rows of a "New.Units.201" section for these templates (from element 0), each slot
// that five rows in a row share written once as a default line before them; without the
// section lines.
void WriteTemplateRowValues(DtbWriter& out, std::span<const UnitTemplateData> templates);

// "<program folder>Templates - <standard ID>.dtb": the templates of the standard with the
// project folded in, from element 0. Returns 0 or an error code.
int WriteTemplateRows(Session& session);

}  // namespace tb
