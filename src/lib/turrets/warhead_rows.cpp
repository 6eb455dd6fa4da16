/*
 * Loads the warheads section of the master database into the standard chart and the session's
 * target-type table. A single RowReader reads the two counts, then every row's ID and name, then
 * every target's ID and name, then the row-by-target modifiers, in that order. Counts other than 6
 * x 13 are still read in full so that the reader stays in step, but only the first 6 rows and 13
 * targets go into the chart.
 */
#include "turrets/warhead_rows.h"

#include "core/numbers.h"
#include "core/session.h"
#include "data/dtb_values.h"

namespace tb {

namespace {

constexpr int kMostRowsOrTargets = 64;  // anything larger is a damaged file, not a chart

}  // namespace

void ReadWarheadSection(Session& session, DtbReader& reader, int /*mode*/, int /*version*/) {
  RowReader row(reader);
  const int rows = row.I16();
  const int targets = row.I16();
  // Counts that are negative, above 64 or unreadable stop the section before anything is stored.
  if (row.HasProblem() || rows < 0 || targets < 0 || rows > kMostRowsOrTargets ||
      targets > kMostRowsOrTargets) {
    session.WriteLog("{\\cf12 Warning}:  Warheads chart of " + FormatInt(rows) + " x " +
                     FormatInt(targets) + " entries cannot be right; section ignored");
    return;
  }
  if (rows != kWarheadRows || targets != kTargetTypeCount) {
    session.WriteLog("{\\cf12 Warning}:  Warheads chart of " + FormatInt(rows) + " x " +
                     FormatInt(targets) + " entries; 6 x 13 are used");
  }
  WarheadChart& chart = session.StandardSet.Warheads;
  // Rows beyond 6 are still read so the texts that follow line up; they are then dropped. With 7
  // rows, row 7's ID, name and values are read and discarded.
  for (int r = 1; r <= rows; ++r) {
    std::string id = row.Text();
    std::string name = row.Text();
    if (r <= kWarheadRows) {
      chart.Rows[r].ID = std::move(id);
      chart.Rows[r].Name = std::move(name);
      // Stock rows are kept disabled.
      chart.Rows[r].Enabled = false;
    }
  }
  std::vector<TargetType> types;
  for (int t = 0; t < targets; ++t) {
    TargetType type;
    type.ID = row.Text();
    type.Name = row.Text();
    // For example, "*Hard" becomes a structure strength named "Hard".
    if (!type.Name.empty() && type.Name[0] == '*') {
      type.IsPropulsion = false;
      type.Name.erase(0, 1);
    }
    types.push_back(std::move(type));
  }
  // Every target read is kept in the table, even beyond 13; the compile limits itself to 13 later.
  session.Master.TargetTypes = std::move(types);
  for (int r = 1; r <= rows; ++r) {
    for (int t = 0; t < targets; ++t) {
      const std::int16_t value = row.I16();
      if (r <= kWarheadRows && t < kTargetTypeCount) {
        chart.Rows[r].Modifiers[static_cast<std::size_t>(t)] = value;
      }
    }
  }
  // A problem met while reading the values is reported once here, and the values already stored
  // stay as they are.
  if (row.HasProblem()) {
    session.WriteLog("{\\cf12 Warning}:  Bad value " + row.Problem() + " in the warheads chart");
  }
}

}  // namespace tb
