#pragma once

// The checks of the sensors and ECM systems in the compile set: the summary note "total
// sensors", the project's count (60, an error), and a sensor's sight range above 256 map
// squares, which is limited to 32767 in the compile set (46). The range means nothing to an
// ECM system (ECM.txt has no range column), so ECM entries are left as they are. The project
// is never changed; the next merge of the sensors restores its values.

namespace tb {

struct Session;
struct CompileReport;

void CheckCompileSensors(Session& session, CompileReport& report);

}  // namespace tb
