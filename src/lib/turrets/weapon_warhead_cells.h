#pragma once

// The weapons editor's "Warhead Specs:" strip: the row of the warheads chart that a weapon's
// warhead selects, one cell per target type, editable in place.

#include "turrets/warhead_editing.h"

namespace tb {

struct Session;

struct WarheadStripCell {
  int Value = 0;   // the project chart's modifier, shown "<n>%"
  Rgb Text;        // blue below 100, black at 100, red above
  Rgb Background;  // white when it equals the stock chart's value, light yellow otherwise
};

// Cell `target` (0 to 12) of the row for `warhead` (0 to 5, the weapon's Warhead field).
WarheadStripCell WarheadStripCellOf(const Session& session, int warhead, int target);

// Stores a typed value into the project chart (a negative value becomes 0), enables the row so
// that the project keeps it, and marks the warheads changed. False when out of range.
bool SetWarheadStripCell(Session& session, int warhead, int target, int value);

}  // namespace tb
