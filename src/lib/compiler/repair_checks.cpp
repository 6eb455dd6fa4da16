/*
 * Adds the "total repair types" note, comparing compile and project counts. It then runs the
 * shared system text checks over the compile set's maintenance records, each one mapped to a
 * component kind by its sub-kind.
 */
#include "compiler/repair_checks.h"

#include "compiler/compile_report.h"
#include "compiler/system_text_checks.h"
#include "core/session.h"

namespace tb {

void CheckCompileRepairs(Session& session, CompileReport& report) {
  AddTotalNote(report, CountOf(session.CompileSet, ComponentKind::Repair),
               CountOf(session.ProjectSet, ComponentKind::Repair), "total repair types");
  CheckSystemTexts(report, session.CompileSet.Maintenance.Items, [](const RepairData& r) {
    return KindOfSubKind(ComponentKind::Repair, r.Kind);
  });
}

}  // namespace tb
