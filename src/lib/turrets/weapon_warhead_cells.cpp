/*
 * Gives the weapons editor one cell of the warheads chart and stores edits to it. The strip's
 * warhead index is shifted by one to reach the chart row. The cell's text colour comes from
 * comparing the project value with 100, and its background from comparing it with the standard's
 * value. Edits go through the warhead-editing calls, enabling a disabled row first.
 */
#include "turrets/weapon_warhead_cells.h"

#include "core/session.h"
#include "data/data_set.h"

namespace tb {

namespace {

constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kLightYellow{255, 255, 128};

// Bounds both strip indices: warhead 0..kWarheadRows-1 maps to chart rows 1..kWarheadRows, so the
// +1 below never leaves the chart.
bool Valid(int warhead, int target) {
  return warhead >= 0 && warhead < kWarheadRows && target >= 0 && target < kTargetTypeCount;
}

}  // namespace

WarheadStripCell WarheadStripCellOf(const Session& session, int warhead, int target) {
  WarheadStripCell cell;
  if (!Valid(warhead, target)) return cell;
  // Chart rows are one above the weapon's Warhead field: warhead 0 reads row 1, warhead 5 row 6.
  const auto row = static_cast<std::size_t>(warhead + 1);
  const auto column = static_cast<std::size_t>(target);
  cell.Value = session.ProjectSet.Warheads.Rows[row].Modifiers[column];
  const int stock = session.StandardSet.Warheads.Rows[row].Modifiers[column];
  // For example 85 shows blue, 100 black and 120 red.
  cell.Text = cell.Value < 100 ? kBlue : (cell.Value > 100 ? kRed : kBlack);
  cell.Background = cell.Value == stock ? kWhite : kLightYellow;
  return cell;
}

bool SetWarheadStripCell(Session& session, int warhead, int target, int value) {
  if (!Valid(warhead, target)) return false;
  // The row is enabled before the value is stored so that the project keeps it; an already enabled
  // row is left as it is.
  if (!session.ProjectSet.Warheads.Rows[static_cast<std::size_t>(warhead + 1)].Enabled) {
    SetWarheadRowEnabled(session, warhead + 1, true);
  }
  return SetWarheadModifier(session, warhead + 1, target, value);
}

}  // namespace tb
