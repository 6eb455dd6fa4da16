/*
 * Walks the compile set's weapons from element 1 on and reports an unknown-warhead error for each
 * whose warhead lies outside 0 to kWarheadRows minus 1.
 */
#include "compiler/warhead_checks.h"

#include "compiler/compile_report.h"
#include "compiler/message_catalogue.h"
#include "core/session.h"

namespace tb {

void CheckCompileWarheads(Session& session, CompileReport& report) {
  const auto& weapons = session.CompileSet.Weapons.Items;
  for (std::size_t i = 1; i < weapons.size(); ++i) {
    const WeaponData& w = weapons[i];
    if (w.Warhead < 0 || w.Warhead >= kWarheadRows) {
      AddError(report, MakeMessage(kMsgUnknownWarhead, w.Name, w.ID, w.Warhead));
    }
  }
}

}  // namespace tb
