#include "data/record_frame.h"

#include "core/numbers.h"

namespace tb {

void WriteNameField(Session& session, BinaryWriter& out, std::string_view text,
                    std::string_view field, std::string_view item) {
  if (out.NameText(text)) {
    session.WriteLog("{\\cf12 Warning}:  " + std::string(field) + " of " + std::string(item) +
                     " is longer than 63 characters; it was saved as \"" + NameTextRoundTrip(text) +
                     "\"");
  }
}

void CheckRecordEnd(Session& session, BinaryReader& in, const RecordLength& length,
                    std::string_view kindWords, const std::string* itemId) {
  if (length.Length <= 0 || in.Position() == length.ExpectedEnd()) return;
  session.WriteLog("{\\cf12 Warning}:  Size mismatch in " + std::string(kindWords) + " data");
  if (itemId) session.WriteLog("Item: " + *itemId);
  session.WriteLog(FormatInt(length.Length) + " bytes expected, " +
                   FormatInt(static_cast<long long>(in.Position() - length.Start)) + " bytes read");
  in.Seek(length.ExpectedEnd());
}

AfterRecordError HandleRecordError(Session& session, BinaryReader& in, const Failure& failure,
                                   std::string_view kindWord, int version,
                                   const std::optional<RecordLength>& length) {
  switch (LoadErrorDialog(session, std::string(kindWord), FormatInt(version), failure.Code)) {
    case LoadErrorChoice::Continue:
      in.Seek(length && length->Length > 0 ? length->ExpectedEnd() : in.Size());
      return in.AtEnd() ? AfterRecordError::StopHere : AfterRecordError::KeepGoing;
    case LoadErrorChoice::Discard:
      in.Seek(in.Size());
      return AfterRecordError::DiscardKind;
    case LoadErrorChoice::Neither:
      break;
  }
  return AfterRecordError::StopHere;
}

}  // namespace tb
