#pragma once

// The frame around every record of a project file (tag, version, patched body length), and
// what the record readers share: the size check and the load-error choice.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/session.h"
#include "data/binary_io.h"
#include "data/data_set.h"
#include "data/file_loading.h"
#include "data/kind_records.h"

namespace tb {

// Writes tag, version and a length placeholder, then the body, then the length.
template <class Body>
void WriteRecord(BinaryWriter& out, std::string_view tag, int version, Body&& body) {
  out.FixedText(tag, 6);
  out.I16(version);
  const std::size_t lengthAt = out.Position();
  out.I32(0);
  body();
  out.PatchI32(lengthAt, static_cast<std::int32_t>(out.Position() - lengthAt - 4));
}

// Writes elements 1..N of a kind's records, one framed record each: the kind's version stamp
// becomes `version`, and the current operation names each record ("SaveBodys (<ID>)") and then
// the kind ("SaveBodys").
template <class Records, class WriteBody>
void WriteKindRecords(Session& session, BinaryWriter& out, Records& records, std::string_view tag,
                      int version, std::string_view operation, WriteBody&& writeBody) {
  for (std::size_t i = 1; i < records.Items.size(); ++i) {
    records.Version = static_cast<std::int16_t>(version);
    session.CurrentOperation = std::string(operation) + " (" + records.Items[i].ID + ")";
    WriteRecord(out, tag, version, [&] { writeBody(records.Items[i]); });
  }
  session.CurrentOperation = std::string(operation);
}

// Writes a name field; a text too long for it is cut, and the cut is logged.
void WriteNameField(Session& session, BinaryWriter& out, std::string_view text,
                    std::string_view field, std::string_view item);

// The length of a record body and where it should end.
struct RecordLength {
  std::int32_t Length = 0;
  std::size_t Start = 0;  // position after the length field
  std::size_t ExpectedEnd() const {
    return Start + static_cast<std::size_t>(Length > 0 ? Length : 0);
  }
};

inline RecordLength ReadRecordLength(BinaryReader& in) {
  RecordLength length;
  length.Length = in.I32();
  length.Start = in.Position();
  return length;
}

// Records what a load lost or could not read (Session::LoadDamage), as one line.
void NoteLoadDamage(Session& session, std::string what);

// Logs a body that did not end where its length said ("Size mismatch in <words> data") and
// notes it as damage; the position stays.
void LogSizeMismatch(Session& session, const BinaryReader& in, const RecordLength& length,
                     std::string_view kindWords, const std::string* itemId);

// Logs a body that did not end where its length said (LogSizeMismatch) and moves to where it
// should have ended, so the following records stay aligned.
void CheckRecordEnd(Session& session, BinaryReader& in, const RecordLength& length,
                    std::string_view kindWords, const std::string* itemId);

// Steps over a record of a newer version than this program reads (its box shown by the
// caller): to its end, or to the end of the file when it has no length. A record whose length
// reaches past the end of the file was cut short: that is noted as damage.
void SkipNewerRecord(Session& session, BinaryReader& in, const RecordLength& length,
                     std::string_view kindWords);

// What a reader does after a record failed, as the load-error dialog decided.
enum class AfterRecordError { KeepGoing, DiscardKind, StopHere };

// Asks the load-error dialog and positions the reader: after Continue at the record's expected
// end (or the end of the file when the record has no length), after Discard at the end.
AfterRecordError HandleRecordError(Session& session, BinaryReader& in, const Failure& failure,
                                   std::string_view kindWord, int version,
                                   const std::optional<RecordLength>& length);

}  // namespace tb
