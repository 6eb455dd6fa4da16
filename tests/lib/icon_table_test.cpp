#include "data/icon_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace tb::test {
namespace {

TEST(IconTableTest, IconsComeFromTheKindsRanges) {
  IconTable table;
  table.NullIcon = 1;
  table.Entries.resize(15);
  table.Entries[1] = {30, 3, 1};    // sensor
  table.Entries[2] = {40, 2, 0};    // ECM
  table.Entries[3] = {50, 0, 0};    // construction: one icon
  table.Entries[4] = {60, 2, 0};    // repair
  table.Entries[5] = {70, 0, 0};    // commander: one icon
  table.Entries[6] = {10, 16, 0};   // weapon
  table.Entries[10] = {80, 5, 0};   // unit template
  table.Entries[13] = {100, 4, 0};  // research
  table.Entries[14] = {110, 0, 0};  // research message: one icon

  struct Case {
    int kind, value, override, subKind, icon;
  };
  const std::vector<Case> cases = {
      {0, 42, 1, 0, 42},  {6, 0, 0, 0, 10},  {6, 16, 0, 0, 26},
      {6, 17, 0, 0, 1},   {6, -1, 0, 0, 1},  {6, 16, 1, 0, 79},
      {6, 17, 1, 0, 1},  // out of range stays the default icon
      {1, 2, 0, 0, 32},   {1, 0, 0, 0, 1},   {1, 2, 0, 1, 42},  // an ECM in the sensor array
      {2, 2, 0, 0, 42},   {4, 9, 0, 0, 50},  // a construction turret in the repair array
      {3, 1, 0, 1, 61},                      // a repair turret in the construction array
      {3, 9, 0, 1, 1},    {5, 99, 0, 0, 70}, {14, -5, 0, 0, 110},
      {10, 0, 0, 0, 80},  {10, 1, 0, 0, 81}, {10, 2, 0, 0, 82},
      {10, 2, 0, 3, 83},  {10, 2, 0, 4, 84}, {10, 3, 0, 0, 85},
      {10, 5, 1, 0, 79},  {10, 6, 0, 0, 1},  {13, 0, 0, 0, 99},
      {13, 4, 0, 0, 103}, {13, 5, 0, 0, 1},  {13, -1, 0, 0, 1},
      {9, 0, 0, 0, 0},   // a kind whose line set nothing
      {16, 0, 0, 0, 1},  // a kind without an entry
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IconIndex(table, c.kind, c.value, c.override, c.subKind), c.icon)
        << "kind " << c.kind << " value " << c.value << " override " << c.override << " sub-kind "
        << c.subKind;
  }
}

}  // namespace
}  // namespace tb::test
