/*
 * Runs checks that hold for every record kind alike, reporting each fault found. Text faults come
 * from walking every ID and name of the compile set, with each item named by its name, ID or
 * element number. Counts over capacity come from the project set. Repeated IDs come from the
 * project set, and IDs shared across kinds from the compile set.
 */
#include "compiler/record_checks.h"

#include <string>

#include "compiler/compile_report.h"
#include "compiler/message_catalogue.h"
#include "core/numbers.h"
#include "core/session.h"
#include "data/game_text.h"
#include "data/kind_capacity.h"
#include "data/record_ids.h"
#include "data/record_texts.h"

namespace tb {

namespace {

// How a message names the item: its name, else its ID, else its element number.
std::string ItemOf(const RecordText& text) {
  // The element fallback reads "#12" for element 12.
  if (!text.Name.empty()) return std::string(text.Name);
  if (!text.ID.empty()) return std::string(text.ID);
  return "#" + FormatInt(text.Element);
}

// Here there is no ID to fall back on, only the element number.
std::string ItemOf(const IdHolder& holder) {
  return holder.Name.empty() ? "#" + FormatInt(holder.Element) : holder.Name;
}

}  // namespace

void CheckRecordTexts(Session& session, CompileReport& report) {
  ForEachRecordText(session.CompileSet, [&](const RecordText& text) {
    const RecordTextFault fault = RecordTextFaultOf(text.Field, text.Text, text.Form);
    if (fault == RecordTextFault::None) return;
    // A kind that checks its texts' characters itself leaves only an ID's blank to this check.
    if (fault == RecordTextFault::Forbidden && text.CharactersCheckedByKind &&
        ForbiddenGameTextCharacter(text.Text, text.Form)) {
      return;
    }
    // An Empty fault gives 53; any other fault gives 54.
    const std::int32_t code =
        fault == RecordTextFault::Empty ? kMsgMissingIdOrName : kMsgInvalidCharacters;
    // Flags1 is the kind's number and Flags2 is the field's name.
    AddError(report, MakeMessage(code, ItemOf(text), std::string(text.Text), KindNumber(text.Kind),
                                 std::string(text.Field)));
  });
}

void CheckRecordCounts(Session& session, CompileReport& report) {
  for (const KindOverCapacity& over : KindsOverCapacity(session.ProjectSet)) {
    AddError(report, MakeMessage(kMsgTooManyItems, std::string(KindInfo(over.Kind).Words), {},
                                 over.Count, FormatInt(over.Capacity)));
  }
}

void CheckRecordIds(Session& session, CompileReport& report) {
  for (const RepeatedId& repeated : RepeatedIds(session.ProjectSet)) {
    AddError(report, MakeMessage(kMsgDuplicateId, ItemOf(repeated.First), ItemOf(repeated.Second),
                                 KindNumber(repeated.First.Kind), repeated.ID));
  }
  for (const SharedId& shared : SharedIds(session.CompileSet)) {
    // Flags1 packs both kinds as first * 32 + second; kinds 6 and 7 give 199.
    AddWarning(report,
               MakeMessage(kMsgSharedId, ItemOf(shared.First), ItemOf(shared.Second),
                           KindNumber(shared.First.Kind) * 32 + KindNumber(shared.Second.Kind),
                           shared.ID));
  }
}

}  // namespace tb
