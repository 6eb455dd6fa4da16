#pragma once

// The terrain table: for each of the nine propulsion types its basic speed modifier (the power
// ratio) and its speed factor on each of the twelve terrain types, all in percent. Every data
// set holds one; the project's rows count as its own only where they are enabled.

#include <array>
#include <cstdint>
#include <string_view>

namespace tb {

inline constexpr int kTerrainRows = 9;    // propulsion types 0 to 8
inline constexpr int kTerrainTypes = 12;  // terrain types 1 to 12
inline constexpr int kTerrainCells = 13;  // cell 0 the power ratio, cells 1 to 12 the factors
inline constexpr int kWaterTerrain = 8;
inline constexpr int kCliffTerrain = 9;

struct TerrainRow {
  bool Enabled = false;  // the project customises this row; never in the standard set
  // Cell 0 is the power ratio, cell i (1 to 12) the speed factor on terrain type i.
  std::array<std::int16_t, kTerrainCells> Cells{};

  std::int16_t PowerRatio() const { return Cells[0]; }
  bool operator==(const TerrainRow&) const = default;
};

struct TerrainTable {
  std::array<TerrainRow, kTerrainRows> Rows{};

  bool operator==(const TerrainTable&) const = default;
  bool AnyEnabled() const;
};

// The terrain editor's row labels ("LEGS" ... "VTOL") and column labels of terrain types 1 to
// 12 ("Sand" ... "Slush"); empty out of range.
std::string_view TerrainRowLabel(int row);
std::string_view TerrainTypeLabel(int terrain);

struct TerrainRgb {
  int Red = 0;
  int Green = 0;
  int Blue = 0;
  bool operator==(const TerrainRgb&) const = default;
};

// The report colour of terrain type n (1 to 12), black for any other number.
TerrainRgb TerrainColour(int terrain);
// The terrain editor's swatch: the report colour, but Rock lighter; Ice has none of its own
// (the window's background shows), which `hasOwn` tells.
TerrainRgb TerrainSwatch(int terrain, bool* hasOwn = nullptr);

// Whether a propulsion type can cross a terrain type at all: Water only Hover and VTOL, Cliffs
// only VTOL. The table stores factors for every cell; displays show these as impassable.
bool TerrainPassable(int row, int terrain);

// PropulsionType.txt and TerrainTable.txt number the propulsion types in their own order.
int TerrainFileIndexOfRow(int row);    // -1 out of range
int TerrainRowOfFileIndex(int index);  // -1 out of range

}  // namespace tb
