/*
 * Holds the fixed tables behind the terrain editor and answers lookups into them: row labels,
 * terrain labels and colours, and the mapping between table rows and the files' propulsion order.
 * Terrain types are numbered from 1, so each terrain lookup checks the range with ValidTerrain and
 * then indexes at terrain - 1. A number out of range gives an empty label or black. Passability is
 * decided by fixed rules, not by the factors stored in the table.
 */
#include "vehicles/terrain_table.h"

#include <algorithm>

namespace tb {

namespace {

constexpr std::array<std::string_view, kTerrainRows> kRowLabels{
    "LEGS", "WHLS", "HF-TX", "TRAX", "SKI", "HOVR", "JUMP", "PROP", "VTOL"};

struct TerrainType {
  std::string_view Label;
  TerrainRgb Report;
  TerrainRgb Swatch;
};

// Indexed by terrain number minus one. Report feeds TerrainColour and Swatch feeds TerrainSwatch;
// the two differ only for Rock.
constexpr std::array<TerrainType, kTerrainTypes> kTypes{{
    {"Sand", {255, 255, 0}, {255, 255, 0}},
    {"Snd/Br.", {128, 128, 0}, {128, 128, 0}},
    {"Earth", {128, 0, 0}, {128, 0, 0}},
    {"Mud", {0, 128, 0}, {0, 128, 0}},
    {"Brush", {255, 0, 0}, {255, 0, 0}},
    {"Rock", {255, 128, 128}, {255, 160, 160}},
    {"Road", {0, 0, 0}, {0, 0, 0}},
    {"Water", {0, 0, 255}, {0, 0, 255}},
    {"Cliff", {128, 128, 128}, {128, 128, 128}},
    {"Rubble", {96, 96, 96}, {96, 96, 96}},
    {"Ice", {255, 255, 255}, {255, 255, 255}},
    {"Slush", {192, 192, 192}, {192, 192, 192}},
}};

// Ice's terrain number. Its swatch entry is still returned, but it is reported as not its own.
constexpr int kIceTerrain = 11;

// Row (type) of each file index.
constexpr std::array<int, kTerrainRows> kRowOfFileIndex{1, 3, 0, 5, 4, 8, 7, 2, 6};

bool ValidTerrain(int terrain) {
  return terrain >= 1 && terrain <= kTerrainTypes;
}

}  // namespace

bool TerrainTable::AnyEnabled() const {
  return std::any_of(Rows.begin(), Rows.end(), [](const TerrainRow& row) { return row.Enabled; });
}

std::string_view TerrainRowLabel(int row) {
  return row >= 0 && row < kTerrainRows ? kRowLabels[static_cast<std::size_t>(row)] : "";
}

std::string_view TerrainTypeLabel(int terrain) {
  return ValidTerrain(terrain) ? kTypes[static_cast<std::size_t>(terrain - 1)].Label : "";
}

TerrainRgb TerrainColour(int terrain) {
  return ValidTerrain(terrain) ? kTypes[static_cast<std::size_t>(terrain - 1)].Report
                               : TerrainRgb{};
}

TerrainRgb TerrainSwatch(int terrain, bool* hasOwn) {
  // hasOwn may be null. It is false for Ice and for any number out of range.
  if (hasOwn) *hasOwn = ValidTerrain(terrain) && terrain != kIceTerrain;
  return ValidTerrain(terrain) ? kTypes[static_cast<std::size_t>(terrain - 1)].Swatch
                               : TerrainRgb{};
}

bool TerrainPassable(int row, int terrain) {
  // Rows 5 (HOVR) and 8 (VTOL) cross water, and only row 8 crosses cliffs. Every other terrain
  // number passes, including numbers out of range.
  if (terrain == kWaterTerrain) return row == 5 || row == 8;
  if (terrain == kCliffTerrain) return row == 8;
  return true;
}

// A linear search that inverts kRowOfFileIndex. For example, row 0 is stored at index 2, so the
// result is 2. A row that does not appear gives -1.
int TerrainFileIndexOfRow(int row) {
  for (int index = 0; index < kTerrainRows; ++index) {
    if (kRowOfFileIndex[static_cast<std::size_t>(index)] == row) return index;
  }
  return -1;
}

int TerrainRowOfFileIndex(int index) {
  return index >= 0 && index < kTerrainRows ? kRowOfFileIndex[static_cast<std::size_t>(index)] : -1;
}

}  // namespace tb
