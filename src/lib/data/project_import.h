#pragma once

// "Import Saved Data": the items of another saved file that can be moved into the project, and
// the copy itself with its same-ID questions. The kinds offered are one table; a kind adds its
// line there.

#include <string>
#include <vector>

#include "data/component_kind.h"

namespace tb {

struct Session;
struct DataSet;

// One item of the other file as the dialog lists it.
struct ImportRow {
  std::string Key;     // the array's list code and the element number ("Wp3")
  std::string Name;    // the record's display name
  std::string ID;      // the record's ID
  int Icon = 0;        // IconIndex of the record
  int Element = 0;     // element number in the other file's array
  ComponentKind Kind;  // look-up kind (ECM and construction by their own numbers)
};

// Every record of the offered kinds in `from`, kind by kind (weapons, commanders, sensors and
// ECM, repair and construction, chassis, propulsion, then the kinds added later), each from
// element 1 upward.
std::vector<ImportRow> ListImportRows(const Session& session, const DataSet& from);

struct ImportOutcome {
  bool Cancelled = false;  // Cancel in a question: nothing was copied
  int Copied = 0;
};

// Copies the rows into the project in order. A row whose ID the project uses already is asked
// about first (Yes: add under a new ID, No: overwrite, Cancel: stop before anything is copied).
// Each copied kind is marked changed under its array's kind; a row that cannot be copied gets
// the internal-error message and the others are still copied.
ImportOutcome ImportIntoProject(Session& session, const DataSet& from,
                                const std::vector<ImportRow>& rows);

// The question asked for a row whose ID is already used in the project.
std::string SameIdQuestion(const std::string& name);

}  // namespace tb
