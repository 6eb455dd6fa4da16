#pragma once

// Repair and construction systems in the master database: the "Repair" section (a row per
// repair system; from record version 210 with the kind, so construction systems too) and the
// "Trucks" section (a row per construction system), and the database dump of the merged
// maintenance array.

namespace tb {

struct Session;
struct RepairData;
class DtbReader;
class DtbWriter;

// Empties the standard's maintenance array to its two null elements ("ZNULLCONSTRUCT" at 0,
// "ZNULLREPAIR" at 1).
void ResetMaintenanceArray(Session& session);

// Read a "Repair" / "Trucks" section into the standard's maintenance array.
void ReadRepairSection(Session& session, DtbReader& reader, int mode, int version);
void ReadTruckSection(Session& session, DtbReader& reader, int mode, int version);

// One "Repair" row of record version 210 (with the kind), ID first.
void WriteRepairRow(DtbWriter& writer, const RepairData& system);

// "Save Database" > "Repair Turret Data": the tool set's repair and construction systems (the
// standard with the project merged in) as "<program folder>repair - <standard ID>.dtb".
// Returns 0 or an error code.
int WriteRepairRows(Session& session);

}  // namespace tb
