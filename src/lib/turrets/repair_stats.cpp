/*
 * Builds the game's Repair.txt and Construction.txt lines from repair and construction systems and
 * writes both files during a compile. Head gives the eight columns that both lines start with.
 * RepairStatsLine adds six more and ConstructionStatsLine four, for 14 and 12 values.
 * WriteMaintenanceStats deletes the old files and merges the project into the compile set. It then
 * sorts each element into one of two buffers by kind before writing them.
 */
#include "turrets/repair_stats.h"

#include "compiler/build_folder.h"
#include "compiler/compile_progress.h"
#include "compiler/guarded.h"
#include "compiler/merge.h"
#include "core/session.h"
#include "data/stats_line.h"
#include "turrets/repair_data.h"

namespace tb {

namespace {

// ID, tech level and the six amounts, as both files begin.
StatsLine Head(const RepairData& r) {
  StatsLine line;
  line.Add(r.ID).Add(TechLevelText(r.TechLevel));
  line.Add(r.Cost).Add(r.BuildTime).Add(r.Weight).Add(r.HitPoints).Add(r.SystemPoints);
  line.Add(r.BodyPts);
  return line;
}

}  // namespace

std::string RepairStatsLine(const RepairData& r) {
  StatsLine line = Head(r);
  line.Add(r.Type != 0 ? "TURRET" : "DEFAULT").Add(r.TurretGFX).Add(r.MountGFX);
  // The design window column is "1" only for a turret-type repair system with the flag set.
  line.Add(r.SkillRate).Add(r.RepairMisc).Add(r.Type > 0 && r.DesignWindow ? "1" : "0");
  return line.Text();
}

std::string ConstructionStatsLine(const RepairData& r) {
  StatsLine line = Head(r);
  line.Add(r.TurretGFX).Add(r.MountGFX).Add(r.SkillRate).Add(r.DesignWindow ? "1" : "0");
  return line.Text();
}

int WriteMaintenanceStats(Session& session) {
  session.CurrentOperation = "CompileKVA: Repairs Data";
  return Guarded([&] {
    const auto folder = StatsFolder(session);
    // The old files are deleted before the check for repair systems, so a project without any
    // leaves neither file behind.
    if (const int error = DeleteOutputFile(folder, kRepairFileName)) return error;
    if (const int error = DeleteOutputFile(folder, kConstructionFileName)) return error;
    if (CountOf(session.ProjectSet, ComponentKind::Repair) == 0) return 0;
    DrawProgress(session, "Compiling repair & truck data");
    if (const int error = MergeKind(session, session.CompileSet, ComponentKind::Repair)) {
      return error;
    }
    const auto& items = session.CompileSet.Maintenance.Items;
    std::string repairs;
    std::string trucks;
    repairs.reserve(items.size() * 100);
    trucks.reserve(items.size() * 100);
    for (std::size_t i = 0; i < items.size(); ++i) {
      const RepairData& item = items[i];
      session.CurrentOperation = "CompileKVA: Repair Item (" + item.ID + ")";
      if (ProgressDotDue(i)) DrawProgress(session, ".");
      if (item.ID.empty()) continue;  // a standard without the null records
      // Any kind other than the repair kind lands in Construction.txt.
      if (item.Kind == kRepairKind) {
        repairs += RepairStatsLine(item);
        repairs += kCrLf;
      } else {
        trucks += ConstructionStatsLine(item);
        trucks += kCrLf;
      }
    }
    session.CurrentOperation = "CompileKVA: Repairs Data";
    // Repair.txt is written first; when that fails, Construction.txt is not written.
    if (const int error = WriteOutputFile(folder, kRepairFileName, repairs)) return error;
    if (const int error = WriteOutputFile(folder, kConstructionFileName, trucks)) return error;
    DrawDone(session);
    return 0;
  });
}

}  // namespace tb
