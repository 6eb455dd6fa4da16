#pragma once

// Research messages in the master database (section "Msgs", opened with "Begin.Msgs"): five
// lines per message, the ID and the movie, then each slot's key and text.

namespace tb {

struct Session;
struct ResearchMessageData;
class DtbReader;
class DtbWriter;

// Reads a "Msgs" section into the standard's messages. Mode 0 empties them first; in edit and
// remove sections the ID is followed by the messages to go after and before. The keys come
// back empty. Returns the highest element number.
int ReadMessageRows(Session& session, DtbReader& reader, int mode, int version);

// One message's five lines; a key that contains the ID is written as "".
void WriteMessageRow(DtbWriter& writer, const ResearchMessageData& message);

// The standard's messages with the project's merged in, as "<program folder>messages -
// <standard ID>.dtb" in a "Begin.Msgs" section. 0 or an error code.
int WriteMessageRows(Session& session);

}  // namespace tb
