#pragma once

// What the terrain editor shows and changes, worked out without widgets: the look of a cell of
// the grid (rows: propulsion types 0 to 8; columns: the power ratio, then terrain types 1 to 12),
// and the edits of the project's table.

#include <string>

#include "turrets/warhead_editing.h"

namespace tb {

struct Session;

// The colour of a percentage: black at 100; above it blue = v x 1.28; below it red = 128 +
// 128 x (150 / (v + 50) - 1); both rounded (halves to even) and held within 0 to 255.
Rgb TerrainValueColour(int value);

struct TerrainCellLook {
  std::string Text;       // "<P>%", or "- N/A -" for a cell shown as impassable
  std::string Stored;     // an impassable cell's "<P>%" all the same: the table keeps and
                          // compiles it, so the grid shows it under "- N/A -"
  Rgb TextColour;         // the value colour, grey (192) for "- N/A -"
  Rgb Background;         // white in an enabled row's terrain cells, light grey (224) else
  bool Marked = false;    // yellow double frame: the project's value differs from the stock
  bool Editable = false;  // the row is enabled
};
// `showImpassable`: the View menu's ""N/A" indicates Impassable".
TerrainCellLook TerrainCellLookOf(const Session& session, int row, int column, bool showImpassable);

// The edit box's background: white when the cell equals the stock value, light yellow
// (255, 255, 128) otherwise.
Rgb TerrainEditBackground(const Session& session, int row, int column);

// Stores a typed value into the project's cell (a negative value becomes 0) and marks the
// terrain table changed. False (nothing stored) when the row is not enabled or out of range.
bool SetTerrainCell(Session& session, int row, int column, int value);

// Makes a row the project's own (enabled) or gives it back to the standard (its stock values
// return), and marks the terrain table changed. False when out of range.
bool SetTerrainRowEnabled(Session& session, int row, bool enabled);

// The standard's nine rows in place of the project's (none enabled), marked as changed.
void ResetTerrainTable(Session& session);

}  // namespace tb
