/*
 * Implements the helpers the record readers share: logging size mismatches, stepping over newer or
 * failed records, and asking how to go on after a read failure. Every loss becomes one line in
 * Session::LoadDamage through NoteLoadDamage, while warnings also go to the session log. The
 * skipping helpers leave the reader where the next record's frame starts, or at the end of the
 * file.
 */
#include "data/record_frame.h"

#include "core/numbers.h"
#include "data/load_losses.h"

namespace tb {

void WriteNameField(Session& session, BinaryWriter& out, std::string_view text,
                    std::string_view field, std::string_view item) {
  // NameText reports whether the text had to be cut; the warning shows NameTextRoundTrip of the
  // text as what was saved.
  if (out.NameText(text)) {
    session.WriteLog("{\\cf12 Warning}:  " + std::string(field) + " of " + std::string(item) +
                     " is longer than 63 characters; it was saved as \"" + NameTextRoundTrip(text) +
                     "\"");
  }
}

void NoteLoadDamage(Session& session, std::string what) {
  session.LoadDamage.push_back(std::move(what));
}

void LogSizeMismatch(Session& session, const BinaryReader& in, const RecordLength& length,
                     std::string_view kindWords, const std::string* itemId) {
  // The read count is the distance from the body start: Start 100 and position 130 against Length
  // 24 logs "24 bytes expected, 30 bytes read".
  const std::string counts = FormatInt(length.Length) + " bytes expected, " +
                             FormatInt(static_cast<long long>(in.Position() - length.Start)) +
                             " bytes read";
  session.WriteLog("{\\cf12 Warning}:  Size mismatch in " + std::string(kindWords) + " data");
  if (itemId) session.WriteLog("Item: " + *itemId);
  session.WriteLog(counts);
  NoteLoadDamage(session, "size mismatch in " + std::string(kindWords) + " data" +
                              (itemId ? " (item " + *itemId + ")" : std::string()) + ": " + counts);
}

void CheckRecordEnd(Session& session, BinaryReader& in, const RecordLength& length,
                    std::string_view kindWords, const std::string* itemId) {
  // A record without a positive length has no end to check against, so it is accepted wherever its
  // body stopped.
  if (length.Length <= 0 || in.Position() == length.ExpectedEnd()) return;
  LogSizeMismatch(session, in, length, kindWords, itemId);
  in.Seek(length.ExpectedEnd());
}

void SkipNewerRecord(Session& session, BinaryReader& in, const RecordLength& length,
                     std::string_view kindWords) {
  if (length.Length <= 0) {
    // Without a length its end is unknown: the rest of the file goes with it.
    if (!in.AtEnd()) {
      NoteLoadDamage(session, "a newer record of the " + std::string(kindWords) +
                                  " data has no length; the rest of the file was not read");
    }
    in.Seek(in.Size());
    return;
  }
  // The record is still skipped to its stated end; this only notes the shortfall, e.g. Length 50
  // from Start 200 in a 230-byte file notes 50 expected, 30 left.
  if (length.ExpectedEnd() > in.Size()) {
    NoteLoadDamage(session, "a newer record of the " + std::string(kindWords) +
                                " data is cut short: " + FormatInt(length.Length) +
                                " bytes expected, " +
                                FormatInt(static_cast<long long>(in.Size() - length.Start)) +
                                " left in the file");
  }
  in.Seek(length.ExpectedEnd());
}

AfterRecordError HandleRecordError(Session& session, BinaryReader& in, const Failure& failure,
                                   std::string_view kindWord, int version,
                                   const std::optional<RecordLength>& length) {
  const std::string what =
      std::string(kindWord) + " record (version " + FormatInt(version) +
      ") could not be read at byte " + FormatInt(static_cast<long long>(in.Position())) + " of " +
      FormatInt(static_cast<long long>(in.Size())) + " (" + ErrorDescription(failure.Code) + "): ";
  // The loading place is set only for the time of the dialog and cleared before the choice is
  // acted on.
  CurrentLoadingPlace().Record = "the " + std::string(kindWord) + " record being read at byte " +
                                 FormatInt(static_cast<long long>(in.Position()));
  const LoadErrorChoice choice =
      LoadErrorDialog(session, std::string(kindWord), FormatInt(version), failure.Code);
  CurrentLoadingPlace().Record.clear();
  switch (choice) {
    case LoadErrorChoice::Continue:
      // Continue skips to the record's stated end; without a positive length that is the file end,
      // and the reader then stops instead of going on.
      in.Seek(length && length->Length > 0 ? length->ExpectedEnd() : in.Size());
      NoteLoadDamage(session, what + (in.AtEnd() ? "it and the rest of the file were dropped"
                                                 : "the record was dropped"));
      return in.AtEnd() ? AfterRecordError::StopHere : AfterRecordError::KeepGoing;
    case LoadErrorChoice::Discard:
      // Discard also moves to the file end; DiscardKind tells it apart from a plain stop.
      in.Seek(in.Size());
      NoteLoadDamage(session, what + "all " + std::string(kindWord) +
                                  " records and the rest of the file were dropped");
      return AfterRecordError::DiscardKind;
    case LoadErrorChoice::Neither:
      // Neither falls through to the stop below without moving the reader.
      break;
  }
  NoteLoadDamage(session, what + "the rest of the file was not read");
  return AfterRecordError::StopHere;
}

}  // namespace tb
