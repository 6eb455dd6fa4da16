#pragma once

// Structures and features in the master database: one row of 27 values per structure (section
// "Strux", the demolish entry first) and of 11 values per feature (section "Features", no row
// for the empty element 0), and the database files "Save Database" writes.

namespace tb {

struct Session;
struct StructureData;
struct FeatureData;
class DtbReader;
class DtbWriter;

// Reads a "Strux" section into the standard's structures: the demolish entry fills element 0,
// add sections empty the array and append, edit and remove sections place by their anchors.
// Returns the highest element number.
int ReadStructureRows(Session& session, DtbReader& reader, int mode, int version);
void WriteStructureRow(DtbWriter& writer, const StructureData& structure);
// "<program folder>Strux - <standard ID>.dtb" from element 0 of the tool set.
int WriteStructureRows(Session& session);

// Reads a "Features" section into the standard's features. Returns the highest element number.
int ReadFeatureRows(Session& session, DtbReader& reader, int mode, int version);
void WriteFeatureRow(DtbWriter& writer, const FeatureData& feature);
// "<program folder>Feature - <standard ID>.dtb" from element 1 of the tool set.
int WriteFeatureRows(Session& session);

}  // namespace tb
