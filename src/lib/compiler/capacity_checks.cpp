/*
 * Reports error 60 when the project holds more items of a kind than the kind's capacity. A
 * capacity of zero or less disables the check.
 */
#include "compiler/capacity_checks.h"

#include <string>

#include "compiler/compile_report.h"
#include "compiler/message_catalogue.h"
#include "core/session.h"

namespace tb {

void CheckProjectCapacity(const Session& session, CompileReport& report, ComponentKind kind,
                          std::string_view words) {
  const int capacity = KindInfo(kind).Capacity;
  const int count = CountOf(session.ProjectSet, kind);
  if (capacity > 0 && count > capacity) {
    AddError(report, MakeMessage(kMsgTooManyCustomItems, std::string(words), {}, count));
  }
}

}  // namespace tb
