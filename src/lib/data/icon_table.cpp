/*
 * Maps a list item's kind, selector value and sub-kind to an icon number from the master file's
 * icon table, with the table's null icon when the kind or value has no entry.
 */
#include "data/icon_table.h"

namespace tb {

int IconIndex(const IconTable& table, int kind, int value, int override, int subKind) {
  if (kind == 0) return value;
  // The sub-kind moves some kinds to another table row before the lookup; every check below uses
  // the remapped kind.
  if (kind == 1 && subKind == 1) {
    kind = 2;
  } else if (kind == 4 && subKind == 0) {
    kind = 3;
  } else if (kind == 3 && subKind == 1) {
    kind = 4;
  }
  // A kind past the table's end, for example one no icon line set, gives the null icon.
  if (kind < 0 || static_cast<std::size_t>(kind) >= table.Entries.size()) return table.NullIcon;
  const IconRange& range = table.Entries[static_cast<std::size_t>(kind)];
  int icon = 0;
  if (kind == 3 || kind == 5 || kind == 14) {
    icon = range.IconBase;
  } else if (kind == 10) {
    if (value < range.IconMin || value > range.IconMax) return table.NullIcon;
    int extra = 0;
    if (value >= 3) {
      extra = 2;
    } else if (value == 2) {
      extra = subKind == 4 ? 2 : subKind == 3 ? 1 : 0;
    }
    // With IconBase 100, value 2 and subKind 4 this gives 100 + 2 + 2 = 104.
    icon = range.IconBase + value + extra;
  } else if (kind == 13) {
    if (value < 0 || value > range.IconMax) return table.NullIcon;
    icon = range.IconBase + value - 1;
  } else {
    if (value < range.IconMin || value > range.IconMax) return table.NullIcon;
    icon = range.IconBase + value;
  }
  // The override is applied only after the range checks, so an out-of-range value still gives the
  // null icon.
  return override != 0 ? kIgnoredIcon : icon;
}

}  // namespace tb
