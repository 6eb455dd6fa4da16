#pragma once

// The checks of the structures in the compile set: the summary note "total structures";
// factories over kMostFactories (27, limited in the compile set); negative build power or
// points (23); the internal sensor and ECM (30 unknown, 31 of the wrong sort); the turret (28
// unknown, 29 of the wrong sort, an error for an aircraft weapon). Features have no checks of
// their own beyond the shared IDs, names and counts.

namespace tb {

struct Session;
struct CompileReport;
struct StructureData;

void CheckCompileStructures(Session& session, CompileReport& report);

// A factory (types 14, 16, 17) with a quantity limit above kMostFactories gets that limit.
// Returns true when it changed the record.
bool LimitFactoryQuantity(StructureData& structure);

}  // namespace tb
