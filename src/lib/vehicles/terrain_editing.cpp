/*
 * Works out what each terrain grid cell shows by comparing the project's table with the
 * standard's, and applies grid edits. Edits write only the project set and then mark the terrain
 * kind changed through MarkTerrain. A row that is not enabled refuses cell edits and gets stock
 * values back when it is disabled.
 */
#include "vehicles/terrain_editing.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/session.h"
#include "data/data_set.h"

namespace tb {

namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kLightGrey{224, 224, 224};
constexpr Rgb kNotApplicableGrey{192, 192, 192};
constexpr Rgb kLightYellow{255, 255, 128};

int Intensity(double value) {
  // The value is rounded and then clamped as a long long, so 384 gives 255 and -3 gives 0.
  return static_cast<int>(std::clamp<long long>(RoundHalfEven(value), 0, 255));
}

bool Valid(int row, int column) {
  return row >= 0 && row < kTerrainRows && column >= 0 && column < kTerrainCells;
}

std::int16_t Cell(const DataSet& set, int row, int column) {
  return set.Terrain.Rows[static_cast<std::size_t>(row)].Cells[static_cast<std::size_t>(column)];
}

void MarkTerrain(Session& session) {
  MarkChanged(session, session.ProjectSet, KindNumber(ComponentKind::Terrain), 1);
}

}  // namespace

Rgb TerrainValueColour(int value) {
  if (value == 100) return {};
  // For example, 150 gives 192 blue, and 200 gives 256, clamped to 255.
  if (value > 100) return {0, 0, Intensity(value * 1.28)};
  // At -50 and below the formula has no value: the strongest red.
  if (value <= -50) return {255, 0, 0};
  // For example, 50 gives 150/100 - 1 = 0.5, so red is 192. 0 gives 2, so red is 384, clamped to
  // 255. 99 gives about 128.86, which rounds to 129.
  return {Intensity(128 + 128 * (150.0 / (value + 50) - 1)), 0, 0};
}

TerrainCellLook TerrainCellLookOf(const Session& session, int row, int column,
                                  bool showImpassable) {
  TerrainCellLook look;
  // An out-of-range cell gets the default look: empty text, not editable and not marked.
  if (!Valid(row, column)) return look;
  const bool enabled = session.ProjectSet.Terrain.Rows[static_cast<std::size_t>(row)].Enabled;
  const int value = Cell(session.ProjectSet, row, column);
  look.Editable = enabled;
  // Column 0 (the power ratio) stays light grey even in an enabled row.
  look.Background = enabled && column != 0 ? kWhite : kLightGrey;
  // Marked compares with the standard whether or not the row is enabled.
  look.Marked = value != Cell(session.StandardSet, row, column);
  // Column 0 is never shown as impassable; only terrain columns consult TerrainPassable.
  if (showImpassable && column > 0 && !TerrainPassable(row, column)) {
    look.Text = "- N/A -";
    look.Stored = FormatInt(value) + "%";
    look.TextColour = kNotApplicableGrey;
  } else {
    look.Text = FormatInt(value) + "%";
    look.TextColour = TerrainValueColour(value);
  }
  return look;
}

Rgb TerrainEditBackground(const Session& session, int row, int column) {
  if (!Valid(row, column)) return kWhite;
  return Cell(session.ProjectSet, row, column) == Cell(session.StandardSet, row, column)
             ? kWhite
             : kLightYellow;
}

bool SetTerrainCell(Session& session, int row, int column, int value) {
  if (!Valid(row, column)) return false;
  TerrainRow& own = session.ProjectSet.Terrain.Rows[static_cast<std::size_t>(row)];
  if (!own.Enabled) return false;
  own.Cells[static_cast<std::size_t>(column)] =
      static_cast<std::int16_t>(std::clamp(value, 0, 32767));
  MarkTerrain(session);
  return true;
}

bool SetTerrainRowEnabled(Session& session, int row, bool enabled) {
  if (row < 0 || row >= kTerrainRows) return false;
  TerrainRow& own = session.ProjectSet.Terrain.Rows[static_cast<std::size_t>(row)];
  // Disabling first copies the standard's row so its cells return to stock. Enabled is set after
  // the copy because the copy overwrites it.
  if (!enabled) own = session.StandardSet.Terrain.Rows[static_cast<std::size_t>(row)];
  own.Enabled = enabled;
  MarkTerrain(session);
  return true;
}

void ResetTerrainTable(Session& session) {
  session.ProjectSet.Terrain = session.StandardSet.Terrain;
  // After copying the whole table, every row's flag is cleared so none stays the project's own.
  for (TerrainRow& row : session.ProjectSet.Terrain.Rows) row.Enabled = false;
  MarkTerrain(session);
}

}  // namespace tb
