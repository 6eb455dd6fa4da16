#pragma once

// Sensors and ECM systems in the master database: the "Sensors" section (a row per sensor; from
// record version 210 with the kind, so ECM systems too) and the "ECMs" section (a row per ECM
// system, without range), and the database dump of the merged sensor array.

namespace tb {

struct Session;
struct SensorData;
class DtbReader;
class DtbWriter;

// Empties the standard's sensor array to its two null elements ("ZNULLSENSOR" at 0,
// "ZNULLECM" at 1).
void ResetSensorArray(Session& session);

// Read a "Sensors" / "ECMs" section into the standard's sensor array.
void ReadSensorSection(Session& session, DtbReader& reader, int mode, int version);
void ReadEcmSection(Session& session, DtbReader& reader, int mode, int version);

// One "Sensors" row of record version 210 (with the kind), ID first.
void WriteSensorRow(DtbWriter& writer, const SensorData& sensor);

// "Save Database" > "Sensors Data": the tool set's sensors and ECM systems (the standard with
// the project merged in) as "<program folder>Sensors - <standard ID>.dtb". Returns 0 or an
// error code.
int WriteSensorRows(Session& session);

}  // namespace tb
