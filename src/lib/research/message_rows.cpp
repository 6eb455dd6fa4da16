/*
 * Reads and writes the master database's "Msgs" section. ReadMessageRows leaves the section
 * handling to ReadKindRows and fills in each row's movie and slot texts. WriteMessageRows has
 * WriteDatabaseFile produce the file and writes each message from element 1 on with
 * WriteMessageRow.
 */
#include "research/message_rows.h"

#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"
#include "data/database_file.h"
#include "data/dtb_values.h"
#include "data/kind_rows.h"
#include "research/research_message_data.h"

namespace tb {

int ReadMessageRows(Session& session, DtbReader& reader, int mode, int /*version*/) {
  return ReadKindRows(session, reader, mode, session.StandardSet.Messages, {}, "research messages",
                      [&](RowReader& row, ResearchMessageData& message) {
                        message.Movie = row.Text();
                        for (MessageSlot& slot : message.Slots) {
                          reader.ReadValue(true);  // the key: the compile makes its own
                          slot.Text = row.Text();
                        }
                        return true;
                      });
}

void WriteMessageRow(DtbWriter& out, const ResearchMessageData& m) {
  out.Line(m.ID + "," + m.Movie);
  for (const MessageSlot& slot : m.Slots) {
    // The reader throws every key away. A key that contains the ID is written empty: for ID "R1",
    // the key "R1_MSG2" becomes "" and the key "OTHER" is kept.
    out.Text(Contains(slot.Key, m.ID) ? std::string_view() : std::string_view(slot.Key));
    out.Text(slot.Text).EndRow();
  }
}

int WriteMessageRows(Session& session) {
  return WriteDatabaseFile(
      session, ComponentKind::Message, "messages",
      [](DtbWriter& out, const DataSet& tools) {
        for (std::size_t i = 1; i < tools.Messages.Items.size(); ++i) {
          WriteMessageRow(out, tools.Messages.Items[i]);
        }
      },
      "Begin.Msgs");
}

}  // namespace tb
