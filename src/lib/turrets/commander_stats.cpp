/*
 * Writes Brain.txt during a compile. WriteBrainStats deletes the old file and stops if the project
 * has no commanders. Otherwise it merges weapons and then commanders into the compile set, indexes
 * the compiled weapons by ID, and writes one line per commander through BrainStatsLine, each line
 * closed by CR LF. Everything runs inside Guarded, and the first step that returns an error code
 * ends the run with that code.
 */
#include "turrets/commander_stats.h"

#include <unordered_map>

#include "compiler/build_folder.h"
#include "compiler/compile_progress.h"
#include "compiler/guarded.h"
#include "compiler/merge.h"
#include "core/session.h"
#include "core/text.h"
#include "data/stats_line.h"
#include "turrets/commander_calculations.h"
#include "turrets/commander_data.h"

namespace tb {

std::string BrainStatsLine(const CommanderData& c, const WeaponData* weapon) {
  StatsLine line;
  line.Add(c.ID).Add(TechLevelText(c.TechLevel));
  for (const long long difference : BrainDifferences(c, weapon)) line.Add(difference);
  // The line ends with 0, 0, the weapon's ID and 0, which together with the ID, the level and the
  // three differences make nine values.
  line.Add("0").Add("0").Add(c.WeaponID).Add("0");
  return line.Text();
}

int WriteBrainStats(Session& session) {
  session.CurrentOperation = "CompileKVA: Commander Data";
  return Guarded([&] {
    const auto folder = StatsFolder(session);
    if (const int error = DeleteOutputFile(folder, kBrainFileName)) return error;
    if (CountOf(session.ProjectSet, ComponentKind::Commander) == 0) return 0;
    DrawProgress(session, "Compiling commanders data");
    // The differences are taken from the weapons as this compile writes them.
    for (ComponentKind kind : {ComponentKind::Weapon, ComponentKind::Commander}) {
      if (const int error = MergeKind(session, session.CompileSet, kind)) return error;
    }
    const DataSet& compiled = session.CompileSet;
    // The first weapon of each ID, as a look-up from element 0 finds it.
    std::unordered_map<std::string_view, const WeaponData*> weapons;
    weapons.reserve(compiled.Weapons.Items.size());
    // try_emplace keeps the first weapon of a repeated ID, so later duplicates never replace it.
    for (const WeaponData& weapon : compiled.Weapons.Items) weapons.try_emplace(weapon.ID, &weapon);
    const auto& items = compiled.Commanders.Items;
    std::string table;
    table.reserve(items.size() * 64);
    for (std::size_t i = 0; i < items.size(); ++i) {
      const CommanderData& commander = items[i];
      session.CurrentOperation = "CompileKVA: Commander (" + commander.ID + ")";
      if (ProgressDotDue(i)) DrawProgress(session, ".");
      // Element 0, and any commander whose ID upper-cases to ZNULLBRAIN, write the fixed null
      // line. An empty ID writes nothing, not even a line end.
      if (i == 0 || ToUpper(commander.ID) == "ZNULLBRAIN") {
        table += kNullBrainLine;
      } else if (commander.ID.empty()) {
        continue;
      } else {
        // An empty weapon ID or "0" counts as no weapon, so its differences come out as 0,0,0.
        const auto weapon = commander.WeaponID.empty() || commander.WeaponID == "0"
                                ? weapons.end()
                                : weapons.find(commander.WeaponID);
        table += BrainStatsLine(commander, weapon == weapons.end() ? nullptr : weapon->second);
      }
      table += kCrLf;
    }
    session.CurrentOperation = "CompileKVA: Commander Data";
    if (const int error = WriteOutputFile(folder, kBrainFileName, table)) return error;
    DrawDone(session);
    return 0;
  });
}

}  // namespace tb
