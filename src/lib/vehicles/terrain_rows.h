#pragma once

// The terrain table in the master database: section "Terrain", nine rows of thirteen numbers
// (propulsion types 0 to 8; power ratio, then the speed factors of terrain types 1 to 12), and
// the database file "Save Database" > "Terrain Data" writes.

namespace tb {

struct Session;
class DtbReader;

// Reads the nine rows into the standard's table, whatever the section kind; the rows' Enabled
// flags stay as they are. A section that ends early or holds a value that is not a whole
// number of the cells' range leaves the table as it was (and says so in the log).
void ReadTerrainRows(Session& session, DtbReader& reader, int mode, int version);

// "<program folder>Terrains - <standard ID>.dtb": the standard's nine rows. 0 or an error.
int WriteTerrainRows(Session& session);

}  // namespace tb
