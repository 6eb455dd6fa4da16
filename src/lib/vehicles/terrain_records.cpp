/*
 * Saves and loads the terrain table's "[TTyp]" record in project files. Saving writes both counts
 * and then each row's flag byte and int16 cells. Loading reads into a copy of the set's table and
 * commits it, with its loaded bit and version, only after the record end checks pass. Failures go
 * to HandleRecordError.
 */
#include "vehicles/terrain_records.h"

#include "data/record_frame.h"
#include "vehicles/terrain_table.h"

namespace tb {

namespace {

constexpr std::string_view kTerrainTag = "[TTyp]";
// This bit is set in LoadedKinds when the record loads and cleared when the kind is discarded.
constexpr std::uint32_t kTerrainLoaded = 0x4000;

}  // namespace

void SaveTerrain(Session& session, BinaryWriter& out, DataSet& set) {
  // With no enabled row, nothing is written and TerrainVersion keeps its earlier value.
  if (!set.Terrain.AnyEnabled()) return;
  session.CurrentOperation = "SaveTerrain";
  set.TerrainVersion = kTerrainRecordVersion;
  WriteRecord(out, kTerrainTag, kTerrainRecordVersion, [&] {
    out.U8(kTerrainRows);
    out.U8(kTerrainTypes);
    for (const TerrainRow& row : set.Terrain.Rows) {
      out.U8(row.Enabled ? 1 : 0);
      for (std::int16_t cell : row.Cells) out.I16(cell);
    }
  });
}

int ReadTerrainRecord(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  int version = formatVersion;
  std::optional<RecordLength> length;
  try {
    // Before format 240 the record has no version of its own and uses the format's; from 250 a
    // length follows.
    if (formatVersion >= 240) version = in.I16();
    if (formatVersion >= 250) length = ReadRecordLength(in);
    // Records from version 262 on are skipped over their length, with a default length when none
    // was read.
    if (version >= 262) {
      ShowInfo(session.Ui,
               "Unable to load this KVP's terrain data: it was saved in a newer version of KVTB.");
      SkipNewerRecord(session, in, length.value_or(RecordLength{}), "terrain");
      return 0;
    }
    std::optional<RecordReadLimit> limit;
    // Reads are limited to the record only when its length is positive.
    if (length && length->Length > 0) limit.emplace(in, length->ExpectedEnd());
    if (version >= 260) in.Skip(2);  // the row and column counts; always nine and twelve
    // Rows are read into a copy, so a failure partway leaves set.Terrain as it was.
    TerrainTable table = set.Terrain;
    for (TerrainRow& row : table.Rows) {
      // The short-circuit reads no flag byte below version 261.
      row.Enabled = version < 261 || in.U8() != 0;
      for (std::int16_t& cell : row.Cells) cell = in.I16();
    }
    if (length) CheckRecordEnd(session, in, *length, "terrain", nullptr);
    set.Terrain = table;
    set.LoadedKinds |= kTerrainLoaded;
    set.TerrainVersion = static_cast<std::int16_t>(version);
    return version;
  } catch (const Failure& failure) {
    // The table keeps what it held before the record, or the standard's when the kind goes.
    if (HandleRecordError(session, in, failure, "Terrain", version, length) ==
        AfterRecordError::DiscardKind) {
      set.Terrain = session.StandardSet.Terrain;
      set.LoadedKinds &= ~kTerrainLoaded;
    }
    return 0;
  }
}

}  // namespace tb
