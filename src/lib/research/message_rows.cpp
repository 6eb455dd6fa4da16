#include "research/message_rows.h"

#include "compiler/guarded.h"
#include "compiler/merge.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"
#include "data/database_dump.h"
#include "data/dtb_values.h"
#include "data/edit_placement.h"
#include "data/section_readers.h"
#include "research/research_message_data.h"

namespace tb {

int ReadMessageRows(Session& session, DtbReader& reader, int mode, int /*version*/) {
  auto& items = session.StandardSet.Messages.Items;
  if (mode == kSectionAdd) session.StandardSet.Messages.Clear();
  session.WriteLog("[");
  while (!reader.AtEnd()) {
    const std::string id = reader.ReadValue(true);
    if (IsEndValue(id)) break;
    if (id.empty() && reader.AtEnd()) break;
    std::string after, before;
    if (mode != kSectionAdd) {
      after = reader.ReadValue();
      before = reader.ReadValue();
    }
    ResearchMessageData message;
    message.ID = id;
    message.Movie = reader.ReadValue();
    for (MessageSlot& slot : message.Slots) {
      reader.ReadValue(true);  // the key: the compile makes its own
      slot.Text = reader.ReadValue();
    }
    if (mode == kSectionAdd) {
      items.push_back(std::move(message));
    } else {
      PlaceRecord(items, std::move(message), after, before, 1);
    }
  }
  const int last = static_cast<int>(items.size()) - 1;
  session.WriteLog("]{\\cf3 " + FormatInt(last) + "} research messages available");
  return last;
}

void WriteMessageRow(DtbWriter& out, const ResearchMessageData& m) {
  out.Line(m.ID + "," + m.Movie);
  for (const MessageSlot& slot : m.Slots) {
    out.Text(Contains(slot.Key, m.ID) ? std::string_view() : std::string_view(slot.Key));
    out.Text(slot.Text).EndRow();
  }
}

int WriteMessageRows(Session& session) {
  return Guarded([&] {
    if (const int error = MergeKind(session, session.ToolSet, ComponentKind::Message)) {
      return error;
    }
    DtbWriter rows;
    const auto& messages = session.ToolSet.Messages.Items;
    for (std::size_t i = 1; i < messages.size(); ++i) WriteMessageRow(rows, messages[i]);
    return WriteDatabaseDump(session, "messages - ", "Begin.Msgs", "Msgs", rows.Bytes());
  });
}

}  // namespace tb
