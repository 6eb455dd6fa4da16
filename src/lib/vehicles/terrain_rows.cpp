/*
 * Reads and writes the terrain section of the master database text. Reading fills a copy of the
 * standard's table and commits it only after all 117 values parse; the first bad or missing value
 * logs a warning and returns. Writing emits the standard's rows between the section lines.
 */
#include "vehicles/terrain_rows.h"

#include <limits>

#include "compiler/guarded.h"
#include "core/numbers.h"
#include "core/session.h"
#include "data/database_file.h"
#include "data/dtb_values.h"

namespace tb {

void ReadTerrainRows(Session& session, DtbReader& reader, int /*mode*/, int /*version*/) {
  TerrainTable table = session.StandardSet.Terrain;
  for (int row = 0; row < kTerrainRows; ++row) {
    for (int cell = 0; cell < kTerrainCells; ++cell) {
      const std::string value = reader.ReadValue(true);
      // An end marker, or an empty value at the end of input, counts as an early end. The count
      // logged is the values read so far: stopping at row 2, cell 5 logs 2 × 13 + 5 = 31.
      if (IsEndValue(value) || (value.empty() && reader.AtEnd())) {
        session.WriteLog("{\\cf12 Warning}:  The terrain table ends after " +
                         FormatInt(row * kTerrainCells + cell) +
                         " of 117 numbers; the section was not used");
        return;
      }
      const auto number = ParseInteger(value);
      // The value is checked against the int16 range before the cast, so an out-of-range number is
      // rejected rather than wrapped.
      if (!number || *number < std::numeric_limits<std::int16_t>::min() ||
          *number > std::numeric_limits<std::int16_t>::max()) {
        session.WriteLog("{\\cf12 Warning}:  Bad value \"" + value +
                         "\" in the terrain table; the section was not used");
        return;
      }
      table.Rows[static_cast<std::size_t>(row)].Cells[static_cast<std::size_t>(cell)] =
          static_cast<std::int16_t>(*number);
    }
  }
  session.StandardSet.Terrain = table;
}

int WriteTerrainRows(Session& session) {
  return Guarded([&] {
    DtbWriter out;
    out.Line(kDatabaseSignature);
    out.Line("");
    out.Line("New.Terrain");
    // Each row's cells form one row of numbers, closed by EndRow; the Enabled flags are not
    // written.
    for (const TerrainRow& row : session.StandardSet.Terrain.Rows) {
      for (std::int16_t cell : row.Cells) out.Number(cell);
      out.EndRow();
    }
    out.Line("End.Terrain");
    return WriteDatabaseText(session, "Terrains", out.Bytes());
  });
}

}  // namespace tb
