#include "compiler/repair_checks.h"

#include "compiler/capacity_checks.h"
#include "compiler/compile_report.h"
#include "core/session.h"

namespace tb {

void CheckCompileRepairs(Session& session, CompileReport& report) {
  AddTotalNote(report, CountOf(session.CompileSet, ComponentKind::Repair),
               CountOf(session.ProjectSet, ComponentKind::Repair), "total repair types");
  CheckProjectCapacity(session, report, ComponentKind::Repair,
                       "repair and construction systems");
}

}  // namespace tb
