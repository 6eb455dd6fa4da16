// The terrain table: its master-database section, the "[TTyp]" record of every version, the two
// game files and their import, and what the terrain editor shows and changes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/build_folder.h"
#include "core/file_io.h"
#include "data/binary_io.h"
#include "data/dtb_values.h"
#include "data/file_loading.h"
#include "data/master_database.h"
#include "data/project_file.h"
#include "data/record_frame.h"
#include "data/section_readers.h"
#include "program_folder_fixture.h"
#include "project_bytes.h"
#include "vehicles/terrain_editing.h"
#include "vehicles/terrain_records.h"
#include "vehicles/terrain_rows.h"
#include "vehicles/terrain_stats.h"

namespace tb::test {
namespace {

class TerrainTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    CopyShippedData();
    ResetDataSet(session_, session_.StandardSet);
    ASSERT_EQ(ReadMasterFile(session_, In("standard.dtb")), 1);
    ResetDataSet(session_, session_.ProjectSet);
  }
  std::string Path(const std::string& name) const { return PathToBytes(In(name)); }
  TerrainTable& Project() { return session_.ProjectSet.Terrain; }
  const TerrainTable& Stock() const { return session_.StandardSet.Terrain; }

  static std::string File(int version, const std::function<void(BinaryWriter&)>& body) {
    BinaryWriter out;
    out.Bytes(ProjectFileHeader());
    WriteRecord(out, "[TTyp]", version, [&] { body(out); });
    return out.Data();
  }
};

TEST_F(TerrainTest, TheStockTableAndItsDatabaseSection) {
  EXPECT_EQ(Stock().Rows[8].PowerRatio(), 200);  // VTOL
  EXPECT_EQ(Stock().Rows[1].Cells[7], 150);      // wheels on roads
  EXPECT_FALSE(Stock().AnyEnabled());
  EXPECT_EQ(Project(), Stock());  // a new project follows the standard

  // A section that ends early leaves the table as it was.
  const TerrainTable before = Stock();
  DtbReader shorter(CrLf({"1,2,3", "End.Terrain"}));
  ReadTerrainRows(session_, shorter, kSectionAdd, 20);
  EXPECT_EQ(Stock(), before);

  ASSERT_EQ(WriteTerrainRows(session_), 0);
  const std::string file = ReadFile(In("Terrains - 1.11.dtb"));
  EXPECT_EQ(file.substr(0, 30), "KVTB 2.0.Text\r\n\r\nNew.Terrain\r\n");
  EXPECT_NE(file.find("\r\n200,100,100,100,100,100,100,100,100,100,100,100,100\r\nEnd.Terrain\r\n"),
            std::string::npos);
}

TEST_F(TerrainTest, RecordsOfEveryVersion) {
  // Without an enabled row no record is written.
  ASSERT_EQ(SaveBinary(session_, Path("none.kvp")), 0);
  EXPECT_EQ(ReadFile(In("none.kvp")).find("[TTyp]"), std::string::npos);

  Project().Rows[3].Enabled = true;
  Project().Rows[3].Cells[5] = 321;
  Project().Rows[6].Cells[1] = 7;  // not enabled: saved all the same
  ASSERT_EQ(SaveBinary(session_, Path("some.kvp")), 0);
  EXPECT_EQ(session_.ProjectSet.TerrainVersion, 261);
  DataSet loaded;
  LoadFile(session_, Path("some.kvp"), loaded);
  EXPECT_EQ(loaded.Terrain, Project());
  EXPECT_EQ(loaded.TerrainVersion, 261);
  EXPECT_EQ(loaded.LoadedKinds & 0x4000u, 0x4000u);

  auto rows = [](BinaryWriter& out, bool flags) {
    for (int row = 0; row < kTerrainRows; ++row) {
      if (flags) out.U8(0);
      for (int cell = 0; cell < kTerrainCells; ++cell) out.I16(row * 100 + cell);
    }
  };
  WriteFile(In("v260.kvp"), File(260, [&](BinaryWriter& o) {
              o.U8(9);
              o.U8(12);
              rows(o, false);
            }));
  WriteFile(In("v259.kvp"), File(259, [&](BinaryWriter& o) { rows(o, false); }));
  for (const char* name : {"v260.kvp", "v259.kvp"}) {
    DataSet old;
    LoadFile(session_, Path(name), old);
    EXPECT_EQ(old.Terrain.Rows[8].Cells[12], 812) << name;
    for (const TerrainRow& row : old.Terrain.Rows) EXPECT_TRUE(row.Enabled) << name;
  }

  WriteFile(In("newer.kvp"), File(262, [&](BinaryWriter& o) { rows(o, true); }));
  DataSet newer;
  LoadFile(session_, Path("newer.kvp"), newer);
  EXPECT_EQ(newer.Terrain, Stock());
  EXPECT_EQ(ui_.MessageTexts().back(),
            "Unable to load this KVP's terrain data: it was saved in a newer version of KVTB.");

  // A record with fewer cells than its version holds changes nothing.
  WriteFile(In("short.kvp"), File(261, [&](BinaryWriter& o) {
              o.U8(9);
              o.U8(12);
              o.U8(1);
              o.I16(999);
            }));
  ui_.Answers = {Answer::Yes};
  DataSet cut;
  LoadFile(session_, Path("short.kvp"), cut);
  EXPECT_EQ(cut.Terrain, Stock());
}

TEST_F(TerrainTest, GameFilesWriteEveryRowOnceOneIsEnabledAndImportBack) {
  ASSERT_EQ(WriteTerrainStats(session_), 0);
  EXPECT_FALSE(IsRegularFile(StatsFolder(session_) / "TerrainTable.txt"));

  Project().Rows[0].Enabled = true;
  Project().Rows[0].Cells[0] = 111;
  Project().Rows[1].Cells[kWaterTerrain] = 5;  // stored and written although impassable
  ASSERT_EQ(WriteTerrainStats(session_), 0);
  const std::string types = ReadFile(StatsFolder(session_) / "PropulsionType.txt");
  EXPECT_EQ(types.substr(0, 34), "Legged,GROUND,111\r\nWheeled,GROUND,");
  EXPECT_NE(types.find("\r\nJump,AIR,100\r\nPropellor,AIR,120\r\nLift,AIR,200\r\n"),
            std::string::npos);
  const std::vector<std::string> table =
      StatsFileLines(ReadFile(StatsFolder(session_) / "TerrainTable.txt"));
  ASSERT_EQ(table.size(), 108u);
  EXPECT_EQ(table[0], "0,2,90");    // legged is the files' propulsion 2
  EXPECT_EQ(table[19], "7,0,5");    // wheels on water
  EXPECT_EQ(table[107], "11,5,100");

  // Imported into the standard, the files give back the same table; the project's own row
  // stays as it is, its other rows follow the new stock values.
  Project().Rows[0].Cells[3] = 42;
  const TerrainRow own = Project().Rows[0];
  ui_.FileResults = {{true, PathToBytes(StatsFolder(session_) / "PropulsionType.txt"), 1}};
  SourceFileDialog dialog;
  const StatsImportResult result = ImportTerrainStats(session_, session_.StandardSet, dialog);
  ASSERT_EQ(result.Error, 0);
  EXPECT_EQ(Stock().Rows[0].Cells[0], 111);
  EXPECT_EQ(Stock().Rows[1].Cells[kWaterTerrain], 5);
  EXPECT_FALSE(Stock().AnyEnabled());
  EXPECT_EQ(Project().Rows[0], own);
  EXPECT_EQ(Project().Rows[1], Stock().Rows[1]);

  // A cancelled question changes nothing; so does a file that names no terrain.
  const TerrainTable before = Stock();
  SourceFileDialog cancelled;
  EXPECT_TRUE(ImportTerrainStats(session_, session_.StandardSet, cancelled).Cancelled);
  WriteFile(In("bad/PropulsionType.txt"), CrLf({"Legged,GROUND,100"}));
  WriteFile(In("bad/TerrainTable.txt"), CrLf({"12,0,100"}));
  ui_.FileResults = {{true, Path("bad/PropulsionType.txt"), 1}};
  SourceFileDialog bad;
  EXPECT_NE(ImportTerrainStats(session_, session_.StandardSet, bad).Error, 0);
  EXPECT_EQ(Stock(), before);
}

TEST_F(TerrainTest, TheEditorsCellsAndEdits) {
  struct Case {
    int Value;
    Rgb Colour;
  };
  for (const Case& c : {Case{100, {0, 0, 0}}, Case{150, {0, 0, 192}}, Case{200, {0, 0, 255}},
                        Case{999, {0, 0, 255}}, Case{50, {192, 0, 0}}, Case{0, {255, 0, 0}},
                        Case{99, {129, 0, 0}}, Case{-60, {255, 0, 0}}}) {
    EXPECT_EQ(TerrainValueColour(c.Value), c.Colour) << c.Value;
  }

  // Water is impassable but for hover and VTOL, cliffs but for VTOL.
  EXPECT_EQ(TerrainCellLookOf(session_, 1, kWaterTerrain, true).Text, "- N/A -");
  EXPECT_EQ(TerrainCellLookOf(session_, 5, kWaterTerrain, true).Text, "130%");
  EXPECT_EQ(TerrainCellLookOf(session_, 5, kCliffTerrain, true).Text, "- N/A -");
  EXPECT_EQ(TerrainCellLookOf(session_, 1, kWaterTerrain, false).Text, "0%");
  // What the table keeps there is shown all the same.
  EXPECT_EQ(TerrainCellLookOf(session_, 1, kWaterTerrain, true).Stored, "0%");
  EXPECT_EQ(TerrainCellLookOf(session_, 5, kWaterTerrain, true).Stored, "");

  // A row that is not enabled cannot be edited; once enabled it can, and is marked changed.
  EXPECT_FALSE(SetTerrainCell(session_, 2, 3, 80));
  EXPECT_FALSE(HasUnsavedChanges(session_.ProjectSet));
  ASSERT_TRUE(SetTerrainRowEnabled(session_, 2, true));
  EXPECT_TRUE(HasUnsavedChanges(session_.ProjectSet));
  const TerrainCellLook grey = TerrainCellLookOf(session_, 2, 0, true);
  EXPECT_EQ(grey.Background, (Rgb{224, 224, 224}));  // the power ratio stays grey
  EXPECT_TRUE(grey.Editable);
  ASSERT_TRUE(SetTerrainCell(session_, 2, 3, -5));
  EXPECT_EQ(Project().Rows[2].Cells[3], 0);
  EXPECT_TRUE(TerrainCellLookOf(session_, 2, 3, true).Marked);
  EXPECT_EQ(TerrainEditBackground(session_, 2, 3), (Rgb{255, 255, 128}));
  ASSERT_TRUE(SetTerrainCell(session_, 2, 3, Stock().Rows[2].Cells[3]));
  EXPECT_FALSE(TerrainCellLookOf(session_, 2, 3, true).Marked);

  // Giving a row back brings its stock values back; resetting gives back every row.
  SetTerrainCell(session_, 2, 4, 12);
  SetTerrainRowEnabled(session_, 2, false);
  EXPECT_EQ(Project().Rows[2], Stock().Rows[2]);
  SetTerrainRowEnabled(session_, 4, true);
  SetTerrainCell(session_, 4, 1, 1);
  ResetTerrainTable(session_);
  EXPECT_EQ(Project(), Stock());
}

}  // namespace
}  // namespace tb::test
