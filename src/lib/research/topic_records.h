#pragma once

// Research topics and messages in project files: the research messages' "[Rmsg]" records and
// then the topics' "[Rsch]" records (version 262, every older form read, no version refused),
// followed by one "[AutE]" section listing the IDs of the auto-enabled topics when there are
// any (the topic record has no place for that flag).

namespace tb {

struct Session;
struct DataSet;
class BinaryWriter;
class BinaryReader;

inline constexpr int kTopicRecordVersion = 262;
inline constexpr int kAutoEnableVersion = 260;

// Writes the set's messages 1..N, then its topics 1..N, then the auto-enable section.
void SaveTopics(Session& session, BinaryWriter& out, DataSet& set);

// Reads the records under one "[Rsch]" tag (the tag already read) and appends them. Returns the
// highest element number, or minus the error number when the user dropped the topics.
int ReadResearchRecords(Session& session, BinaryReader& in, DataSet& set, int formatVersion);

// Reads an "[AutE]" section (the tag already read): the topics it names get AutoEnable.
void ReadAutoEnableSection(Session& session, BinaryReader& in, DataSet& set, int formatVersion);

}  // namespace tb
