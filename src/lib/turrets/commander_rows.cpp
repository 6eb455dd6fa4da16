/*
 * Reads the master database's "Brains" rows through ReadKindRows, which handles the section mode
 * and the null element; the lambda fills one commander per row in the row's column order.
 */
#include "turrets/commander_rows.h"

#include "core/session.h"
#include "data/dtb_values.h"
#include "data/kind_rows.h"
#include "turrets/commander_data.h"

namespace tb {

void ReadCommanderSection(Session& session, DtbReader& reader, int mode, int /*version*/) {
  ReadKindRows(session, reader, mode, session.StandardSet.Commanders, "ZNULLBRAIN", "commanders",
               [](RowReader& row, CommanderData& c) {
                 c.Name = row.Text();
                 // Only the three tech-level bits are kept: 9 becomes 1.
                 c.TechLevel = static_cast<std::int16_t>(row.I16() & 7);
                 c.Cost = row.I16();
                 c.BuildTime = row.I16();
                 c.Weight = row.I32();
                 c.WeaponID = row.Text();
                 // Every stock commander takes its amounts from its reference weapon.
                 c.UseRef = true;
                 return true;
               });
}

}  // namespace tb
