/*
 * Saves and loads research messages as framed "[Rmsg]" project records. SaveMessageRecords wraps
 * each message from element 1 on in a record whose body WriteMessageBody writes.
 * ReadMessageRecords leaves the framing, the version check and the appending to ReadFramedRecords,
 * and decodes each body with ReadMessageBody. A body holds the ID, an ignore byte, the movie name,
 * then a key and a text for each slot, so the writer and the reader must change together.
 */
#include "research/message_records.h"

#include "core/session.h"
#include "core/text.h"
#include "data/binary_io.h"
#include "data/framed_records.h"
#include "data/record_frame.h"

namespace tb {

namespace {

constexpr std::string_view kMessageTag = "[Rmsg]";
constexpr std::uint32_t kMessagesLoaded = 0x800;

constexpr FramedKind kMessageFrame{
    "Research Messages", "messages", kMessagesLoaded, kMessageRecordVersion,
    "Cannot load research message data from this KVP; it was saved in a newer version of KVTB."};

void WriteMessageBody(Session& session, BinaryWriter& out, const ResearchMessageData& m) {
  out.ShortText(m.ID);
  out.U8(m.Ignore ? 1 : 0);
  WriteNameField(session, out, m.Movie, "Movie", m.ID);
  for (const MessageSlot& slot : m.Slots) {
    // A key the ID contains is the one the compile makes anyway: a single byte 0 stands for it.
    if (Contains(m.ID, slot.Key)) {
      out.U8(0);
    } else {
      // Any other key is stored as a name field, and the reader reads it back as a name.
      WriteNameField(session, out, slot.Key, "Key", m.ID);
    }
    out.ShortText(slot.Text);
  }
}

ResearchMessageData ReadMessageBody(Session& session, BinaryReader& in, const DataSet& set, int v) {
  auto name = [&] { return in.Text(set.CodedNames); };
  ResearchMessageData m;
  m.ID = in.ShortText();
  session.WriteLog("  - ID: {\\cf2 " + m.ID + "}");
  // Records of version 260 and older have no ignore byte, so Ignore stays false.
  if (v > 260) m.Ignore = in.U8() != 0;
  m.Movie = name();
  for (MessageSlot& slot : m.Slots) {
    slot.Key = name();
    // From version 262 on the text is a short text; older records kept it as a name.
    slot.Text = v >= 262 ? in.ShortText() : name();
  }
  return m;
}

}  // namespace

void SaveMessageRecords(Session& session, BinaryWriter& out, DataSet& set) {
  auto& items = set.Messages.Items;
  for (std::size_t i = 1; i < items.size(); ++i) {
    // This is set inside the loop, so a set with no messages keeps its old Version.
    set.Messages.Version = kMessageRecordVersion;
    session.CurrentOperation = "SaveMsg (" + items[i].ID + ")";
    WriteRecord(out, kMessageTag, kMessageRecordVersion,
                [&] { WriteMessageBody(session, out, items[i]); });
  }
}

int ReadMessageRecords(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  return ReadFramedRecords(session, in, set, set.Messages, formatVersion, kMessageFrame,
                           [&](int version) { return ReadMessageBody(session, in, set, version); });
}

}  // namespace tb
