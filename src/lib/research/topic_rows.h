#pragma once

// Research topics in the master database (section "Topics"): one topic over several lines,
// the identity, the values, one tagged line per prerequisite ("P"), the upgrade ("F") and
// result ("R"), closed by a line holding only "".

namespace tb {

struct Session;
struct ResearchTopicData;
class DtbReader;
class DtbWriter;

// The record version of the rows WriteResearchRows writes; rows of versions up to 200 have no
// auto-research value.
inline constexpr int kTopicRowVersion = 201;

// Reads a "Topics" section into the standard's topics. Mode 0 empties them first; in edit and
// remove sections each row names the topics to go after and before. Returns the highest
// element number.
int ReadResearchRows(Session& session, DtbReader& reader, int mode, int version);

// One topic's lines.
void WriteTopicRow(DtbWriter& writer, const ResearchTopicData& topic);

// The database tool "Save Database" > "Research Data": the standard's topics with the
// project's merged in, as "<program folder>research - <standard ID>.dtb". 0 or an error code.
int WriteResearchRows(Session& session);

}  // namespace tb
