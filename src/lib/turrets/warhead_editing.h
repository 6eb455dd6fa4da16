#pragma once

// What the warheads editor shows, worked out without widgets: the colours of a chart cell and
// the usage shares of the warheads and the target types.

#include <array>
#include <cstdint>

#include "turrets/warhead_chart.h"

namespace tb {

struct Session;

struct Rgb {
  int Red = 0;
  int Green = 0;
  int Blue = 0;
  bool operator==(const Rgb&) const = default;
};

// The text colour of a percentage: black at exactly 100; above it red = value x 1.28; below it
// blue = 128 + 128 x (150 / (value + 50) - 1); both rounded and kept within 0 to 255.
Rgb WarheadTextColour(int value);

// How one cell is drawn.
struct WarheadCellLook {
  Rgb Text;
  Rgb Background;       // white in an enabled row (light yellow where Marked), light grey (224)
                        // in a disabled one
  bool Marked = false;  // double yellow border: an enabled row's value that differs from stock
};
WarheadCellLook WarheadCellLookOf(const Session& session, int row, int target);

// The background of the in-place edit box: white when the value equals the stock value, light
// yellow (255, 255, 128) otherwise, light grey when the row is disabled.
Rgb WarheadEditBackground(const Session& session, int row, int target);

// Usage shares as fractions (0.25 is shown "25.00%"), counting the project's items and the stock
// items the project does not override. Warheads: the share of all weapons that use each row
// (element 0 is row 1). Target types: the share of all unit templates with each propulsion type
// (types 1 to 9, by the type of the template's propulsion) and of all structures with each
// strength (types 10 to 13).
std::array<double, kWarheadRows> WarheadShares(const Session& session);
std::array<double, kTargetTypeCount> TargetShares(const Session& session);

// "0.00%" of a fraction.
std::string FormatShare(double fraction);

// Stores a typed value into the project's chart (a negative value becomes 0) and marks the
// warheads changed. False when the row or target is out of range.
bool SetWarheadModifier(Session& session, int row, int target, int value);

// The stock chart's rows in place of the project's (all disabled again), marked as changed.
void ResetWarheadChart(Session& session);
// One row, or one target type across all rows, back to the stock values (marked changed).
void ResetWarheadRow(Session& session, int row);
void ResetWarheadTarget(Session& session, int target);
// A row's Enabled flag (marked changed). A row that is no longer enabled takes the stock
// values back: only enabled rows are saved.
void SetWarheadRowEnabled(Session& session, int row, bool enabled);

}  // namespace tb
