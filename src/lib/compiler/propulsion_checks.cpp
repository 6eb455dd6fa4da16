/*
 * Checks propulsion systems in the compile set. It first adds the total note, then gathers the
 * compile set's chassis IDs. It then goes through each propulsion from element 1, counting those
 * on the design window and checking their graphics entries against the chassis set and against
 * each other.
 */
#include "compiler/propulsion_checks.h"

#include <unordered_map>
#include <unordered_set>

#include "compiler/compile_report.h"
#include "compiler/limits.h"
#include "compiler/message_catalogue.h"
#include "core/session.h"

namespace tb {

void CheckCompilePropulsion(Session& session, CompileReport& report) {
  const DataSet& compiled = session.CompileSet;
  AddTotalNote(report, CountOf(compiled, ComponentKind::Propulsion),
               CountOf(session.ProjectSet, ComponentKind::Propulsion), "total propulsions");
  std::unordered_set<std::string> chassis;
  for (const ChassisData& c : compiled.Chassis.Items) {
    // Empty and "0" IDs are left out, so graphics entries naming them count as redundant.
    if (!c.ID.empty() && c.ID != "0") chassis.insert(c.ID);
  }
  int designable = 0;
  const auto& props = compiled.Propulsion.Items;
  // Element 0 is skipped.
  for (std::size_t i = 1; i < props.size(); ++i) {
    const PropulsionData& p = props[i];
    if (p.DesignWindow) ++designable;
    // For each entry, one message for every earlier entry of the same chassis.
    std::unordered_map<std::string, int> earlier;
    for (const PropulsionGfxData& entry : p.GfxList) {
      if (!chassis.contains(entry.BodyID)) {
        AddWarning(report, MakeMessage(kMsgRedundantPropulsionGfx, p.Name, entry.BodyID));
      }
      // A chassis listed three times in one propulsion gives 0 + 1 + 2 = 3 duplicate warnings.
      int& seen = earlier[entry.BodyID];
      for (int n = 0; n < seen; ++n) {
        AddWarning(report, MakeMessage(kMsgDuplicatePropulsionGfx, p.ID, entry.BodyID));
      }
      ++seen;
    }
  }
  // The warning needs strictly more than the limit.
  if (designable > kMostDesignPropulsions) {
    AddWarning(report, MakeMessage(kMsgTooManyPropulsions, {}));
  }
}

}  // namespace tb
