#pragma once

// The warheads chart in the master database: the "Modify" section.

namespace tb {

struct Session;
class DtbReader;

// Reads the row count W and target count T, W row IDs and names, T target IDs and names
// ("*" marks a structure strength) and the W x T modifiers into the standard's chart and the
// program's target-type table.
void ReadWarheadSection(Session& session, DtbReader& reader, int mode, int version);

}  // namespace tb
