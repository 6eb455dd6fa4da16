/*
 * Stores research topics in project files as binary records and reads them back. SaveTopics writes
 * the message records, then one "[Rsch]" record per topic from element 1, then an "[AutE]" section
 * when some topic is auto-enabled. ReadTopicBody reads the fields in the order WriteTopicBody
 * writes them, and each list ends with a 0 byte. AutoEnable has no place in the topic record, so
 * ReadAutoEnableSection can only mark topics already read into the set.
 */
#include "research/topic_records.h"

#include <unordered_set>

#include "core/numbers.h"
#include "core/session.h"
#include "data/binary_io.h"
#include "data/framed_records.h"
#include "data/record_frame.h"
#include "research/message_records.h"

namespace tb {

namespace {

constexpr std::string_view kTopicTag = "[Rsch]";
constexpr std::string_view kAutoEnableTag = "[AutE]";
constexpr std::uint32_t kTopicsLoaded = 0x400;

constexpr FramedKind kTopicFrame{"Research", "research", kTopicsLoaded, 0, {}};

// For example, Bit(true, 3) is 8, and false gives 0 for any bit.
int Bit(bool value, int bit) {
  return value ? 1 << bit : 0;
}

bool Has(int flags, int bit) {
  return (flags & (1 << bit)) != 0;
}

void WriteTopicBody(Session& session, BinaryWriter& out, const ResearchTopicData& t) {
  auto name = [&](const std::string& text, std::string_view field) {
    WriteNameField(session, out, text, field, t.ID);
  };
  out.ShortText(t.ID);
  name(t.Name, "Name");
  // Bit 5 is Ignore, bit 4 NoShare and bit 0 Major, while the tech-level bits go reversed into
  // bits 3, 2 and 1. TechLevel 5 (levels 1 and 3) therefore gives 8 | 2 = 10. Bits 6 and 7 stay
  // clear.
  out.U8(Bit(t.Ignore, 5) | Bit(t.NoShare, 4) | Bit((t.TechLevel & 1) != 0, 3) |
         Bit((t.TechLevel & 2) != 0, 2) | Bit((t.TechLevel & 4) != 0, 1) | Bit(t.Major, 0));
  // Written as its own byte; a reader of version 262 keeps only its low three bits.
  out.U8(t.AutoResearch);
  out.I32(t.ResearchPoints);
  name(t.RightIcon, "RightIcon");
  name(t.LeftIcon, "LeftIcon");
  name(t.MenuModel1, "MenuModel1");
  name(t.MenuModel2, "MenuModel2");
  name(t.CompletionMessage, "CompletionMessage");
  out.I16(t.MenuIconKind);
  name(t.MenuIconItem, "MenuIconItem");
  // Each prerequisite is written as "P", the kind byte and the ID, and the 0 byte after the loop
  // ends the list.
  for (const PrerequisiteEntry& entry : t.Prerequisites) {
    out.FixedText("P", 1);
    out.U8(entry.Kind);
    name(entry.ID, "Prerequisite");
  }
  out.U8(0);
  // The upgrade is always written, "0" and empty alike.
  out.FixedText("F", 1);
  name(t.Function, "Function");
  out.U8(0);
  for (const ResultEntry& entry : t.Results) {
    out.FixedText("R", 1);
    out.U8(entry.Kind);
    name(entry.NewItem, "Result");
    // Both items are written for every result, including items that are "0".
    name(entry.OldItem, "Result");
  }
  out.U8(0);
}

// `v` is the record's version, as passed in by ReadFramedRecords.
ResearchTopicData ReadTopicBody(Session& session, BinaryReader& in, const DataSet& set, int v) {
  auto text = [&] { return in.Text(set.CodedNames); };
  ResearchTopicData t;
  t.ID = in.ShortText();
  session.WriteLog("  - ID: {\\cf2 " + t.ID + "}");
  t.Name = text();
  const int flags = in.U8();
  t.Ignore = Has(flags, 5);
  t.NoShare = Has(flags, 4);
  // Reverses the packing in WriteTopicBody: flag bits 3, 2 and 1 become TechLevel bits 0, 1 and 2.
  t.TechLevel = static_cast<std::int16_t>(Bit(Has(flags, 3), 0) | Bit(Has(flags, 2), 1) |
                                          Bit(Has(flags, 1), 2));
  t.Major = Has(flags, 0);
  // Older records kept the auto-research level in the flags' top bits; every newer version
  // reads as 262.
  t.AutoResearch = static_cast<std::int16_t>(v < 262 ? flags >> 6 : in.U8() & 7);
  t.ResearchPoints = in.I32();
  t.RightIcon = text();
  t.LeftIcon = text();
  t.MenuModel1 = text();
  t.MenuModel2 = text();
  t.CompletionMessage = text();
  t.MenuIconKind = in.I16();
  t.MenuIconItem = text();
  // Any byte other than 'P' ends the list and is consumed, whether or not it is the 0 terminator.
  char tag = static_cast<char>(in.U8());
  while (tag == 'P') {
    PrerequisiteEntry entry;
    entry.Kind = in.U8();
    entry.ID = text();
    t.Prerequisites.push_back(std::move(entry));
    tag = static_cast<char>(in.U8());
  }
  bool haveFunction = false;
  tag = static_cast<char>(in.U8());
  while (tag == 'F') {
    std::string function = text();
    // Later "F" entries are read only to keep the position in step; the first one wins.
    if (!haveFunction) t.Function = std::move(function);
    haveFunction = true;
    tag = static_cast<char>(in.U8());
  }
  tag = static_cast<char>(in.U8());
  while (tag == 'R') {
    ResultEntry entry;
    entry.Kind = in.U8();
    entry.NewItem = text();
    entry.OldItem = text();
    t.Results.push_back(std::move(entry));
    tag = static_cast<char>(in.U8());
  }
  return t;
}

void SaveAutoEnable(Session& session, BinaryWriter& out, const DataSet& set) {
  const auto& topics = set.Topics.Items;
  bool any = false;
  // Element 0 is skipped. When no topic is flagged, no section is written at all.
  for (std::size_t i = 1; i < topics.size(); ++i) any = any || topics[i].AutoEnable;
  if (!any) return;
  session.CurrentOperation = "SaveTopics";
  WriteRecord(out, kAutoEnableTag, kAutoEnableVersion, [&] {
    for (std::size_t i = 1; i < topics.size(); ++i) {
      if (!topics[i].AutoEnable) continue;
      out.FixedText("P", 1);
      // Only the IDs are written, each after a "P", and a 0 byte ends the list.
      out.ShortText(topics[i].ID);
    }
    out.U8(0);
  });
}

}  // namespace

void SaveTopics(Session& session, BinaryWriter& out, DataSet& set) {
  session.CurrentOperation = "SaveTopics";
  SaveMessageRecords(session, out, set);
  auto& items = set.Topics.Items;
  for (std::size_t i = 1; i < items.size(); ++i) {
    // Set on each pass of the loop, so a set without topics keeps its old version.
    set.Topics.Version = kTopicRecordVersion;
    // Names the topic being written so that a failure can report it.
    session.CurrentOperation = "SaveTopic (" + items[i].ID + ")";
    WriteRecord(out, kTopicTag, kTopicRecordVersion,
                [&] { WriteTopicBody(session, out, items[i]); });
  }
  SaveAutoEnable(session, out, set);
  session.CurrentOperation = "SaveTopics";
}

int ReadResearchRecords(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  // ReadFramedRecords handles the tag's framing and calls the lambda once per record with that
  // record's version.
  return ReadFramedRecords(session, in, set, set.Topics, formatVersion, kTopicFrame,
                           [&](int version) { return ReadTopicBody(session, in, set, version); });
}

void ReadAutoEnableSection(Session& session, BinaryReader& in, DataSet& set,
                           int /*formatVersion*/) {
  const int version = in.I16();
  const RecordLength length = ReadRecordLength(in);
  // A newer section is skipped whole, using its length, after the notice is shown.
  if (version > kAutoEnableVersion) {
    ShowInfo(
        session.Ui,
        "Cannot load auto-enable data from this KVP; it was saved in a newer version of KVTB.");
    SkipNewerRecord(session, in, length, "auto-enable");
    return;
  }
  std::unordered_set<std::string> ids;
  try {
    while (in.U8() != 0) ids.insert(in.ShortText());
    CheckRecordEnd(session, in, length, "auto-enable", nullptr);
  } catch (const Failure&) {
    // A damaged list: the topics it names before the damage keep their flag.
    session.WriteLog("{\\cf12 Warning}:  The auto-enable list is damaged; it was read in part");
    NoteLoadDamage(session, "the auto-enable list is damaged; it was read in part");
    // Resumes at the end the length announces, or at the end of the input when the length is 0.
    in.Seek(length.Length > 0 ? length.ExpectedEnd() : in.Size());
  }
  // Only sets the flag and never clears it; IDs that match no topic are ignored.
  for (std::size_t i = 1; i < set.Topics.Items.size(); ++i) {
    if (ids.count(set.Topics.Items[i].ID)) set.Topics.Items[i].AutoEnable = true;
  }
}

}  // namespace tb
