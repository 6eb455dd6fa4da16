#include "research/message_rows.h"

#include "compiler/guarded.h"
#include "compiler/merge.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"
#include "data/database_dump.h"
#include "data/dtb_values.h"
#include "data/section_rows.h"
#include "research/research_message_data.h"

namespace tb {

int ReadMessageRows(Session& session, DtbReader& reader, int mode, int /*version*/) {
  return ReadSectionRows(session, reader, session.StandardSet.Messages, mode, "research messages",
                         [&](RowReader& row, ResearchMessageData& message) {
                           message.Movie = row.Text();
                           for (MessageSlot& slot : message.Slots) {
                             reader.ReadValue(true);  // the key: the compile makes its own
                             slot.Text = row.Text();
                           }
                         });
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
