/*
 * Adds the chassis summary note and warns when more chassis are marked for the design window than
 * kMostDesignChassis allows.
 */
#include "compiler/chassis_checks.h"

#include <algorithm>

#include "compiler/compile_report.h"
#include "compiler/limits.h"
#include "compiler/message_catalogue.h"
#include "core/session.h"

namespace tb {

void CheckCompileChassis(Session& session, CompileReport& report) {
  const auto& chassis = session.CompileSet.Chassis.Items;
  AddTotalNote(report, CountOf(session.CompileSet, ComponentKind::Chassis),
               CountOf(session.ProjectSet, ComponentKind::Chassis), "total chassis");
  // Element 0 is skipped when present. For example, with elements 0 to 4 and DesignWindow set on 1
  // to 4, the count is 4.
  const auto designable = std::count_if(chassis.begin() + (chassis.empty() ? 0 : 1), chassis.end(),
                                        [](const ChassisData& c) { return c.DesignWindow; });
  if (designable > kMostDesignChassis) AddWarning(report, MakeMessage(kMsgTooManyChassis, {}));
}

}  // namespace tb
