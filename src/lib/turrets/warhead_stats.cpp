/*
 * Compiles the project's warheads chart into the game's two modifier files in the stats folder,
 * inside Guarded, which returns an error code. The old files are deleted first, so a project with
 * no enabled row ends up with neither file. Each row and target type gives one CR LF line holding
 * the upper-cased warhead name, the target's name and the modifier. It goes into the propulsion
 * text or the structure text according to the target type's IsPropulsion flag. The propulsion file
 * is written first.
 */
#include "turrets/warhead_stats.h"

#include <algorithm>
#include <string>

#include "compiler/build_folder.h"
#include "compiler/compile_progress.h"
#include "compiler/guarded.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"

namespace tb {

int WriteWarheadStats(Session& session) {
  session.CurrentOperation = "CompileKVA: Warhead Data";
  return Guarded([&] {
    const auto folder = StatsFolder(session);
    // Deleting comes before the enabled check, so that files from an earlier compile do not
    // survive once no row is enabled.
    if (const int error = DeleteOutputFile(folder, kStructureModifierFileName)) return error;
    if (const int error = DeleteOutputFile(folder, kPropulsionModifierFileName)) return error;
    const auto& rows = session.ProjectSet.Warheads.Rows;
    if (std::none_of(rows.begin() + 1, rows.end(),
                     [](const WarheadRow& row) { return row.Enabled; })) {
      return 0;
    }

    DrawProgress(session, "Compiling warhead data");
    const auto& types = session.Master.TargetTypes;
    // A shorter target table writes fewer targets per row; a longer one stops at 13.
    const std::size_t targets = std::min<std::size_t>(types.size(), kTargetTypeCount);
    std::string propulsion;
    std::string structures;
    for (std::size_t row = 1; row <= kWarheadRows; ++row) {
      const std::string& stockName = session.StandardSet.Warheads.Rows[row].Name;
      session.CurrentOperation = "CompileKVA: Warhead (" + stockName + ")";
      DrawProgress(session, ".");
      // Row names come from the stock chart, not from the project's rows.
      const std::string warhead = ToUpper(stockName);
      for (std::size_t t = 0; t < targets; ++t) {
        const TargetType& type = types[t];
        std::string& out = type.IsPropulsion ? propulsion : structures;
        out += warhead;
        out += ',';
        // Propulsion target names keep their case and structure target names are upper-cased.
        out += type.IsPropulsion ? type.Name : ToUpper(type.Name);
        out += ',';
        out += FormatInt(rows[row].Modifiers[t]);
        out += kCrLf;
      }
    }
    session.CurrentOperation = "CompileKVA: Warhead Data";
    // If this write fails, the structure file stays deleted.
    if (const int error = WriteOutputFile(folder, kPropulsionModifierFileName, propulsion)) {
      return error;
    }
    if (const int error = WriteOutputFile(folder, kStructureModifierFileName, structures)) {
      return error;
    }
    DrawDone(session);
    return 0;
  });
}

}  // namespace tb
