#pragma once

// Commander systems in the master database: the "Brains" section, one row per commander.

namespace tb {

struct Session;
class DtbReader;

// Reads a "Brains" section into the standard's commanders. An add section empties the array
// first; in edit and remove sections each row names the commanders to go after and before.
void ReadCommanderSection(Session& session, DtbReader& reader, int mode, int version);

}  // namespace tb
