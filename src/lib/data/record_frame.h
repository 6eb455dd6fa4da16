#pragma once

// The frame around every record of a project file (tag, version, patched body length), and
// what the record readers share: the size check and the load-error choice.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/session.h"
#include "data/binary_io.h"
#include "data/file_loading.h"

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

// Logs a body that did not end where its length said ("Size mismatch in <words> data") and
// moves to where it should have ended, so the following records stay aligned.
void CheckRecordEnd(Session& session, BinaryReader& in, const RecordLength& length,
                    std::string_view kindWords, const std::string* itemId);

// What a reader does after a record failed, as the load-error dialog decided.
enum class AfterRecordError { KeepGoing, DiscardKind, StopHere };

// Asks the load-error dialog and positions the reader: after Continue at the record's expected
// end (or the end of the file when the record has no length), after Discard at the end.
AfterRecordError HandleRecordError(Session& session, BinaryReader& in, const Failure& failure,
                                   std::string_view kindWord, int version,
                                   const std::optional<RecordLength>& length);

// Appends a record read from a project file unless the array holds its ID (within its
// sub-kind) already: the second record of an ID would be the same item twice (an older file
// may carry an ECM system both as "[ECMs]" and "[Snsr]"). The second is logged and skipped.
template <class Records, class Record>
void AppendLoadedRecord(Session& session, Records& records, Record record,
                        std::string_view kindWords) {
  if (FindRecord(records.Items, record.ID, nullptr, SubKindOf(record)) >= 1) {
    session.WriteLog("{\\cf12 Warning}:  " + record.ID + " is in the " + std::string(kindWords) +
                     " data twice; the second record was skipped");
    return;
  }
  records.Items.push_back(std::move(record));
}

// How one kind's records are read from under their tag.
struct RecordGroupRules {
  std::string_view KindWord;   // in the load-error dialog ("Sensors")
  std::string_view KindWords;  // in the size-mismatch line ("sensors")
  std::uint32_t LoadedBits = 0;   // set in the set's LoadedKinds for each record read
  std::uint32_t DiscardBits = 0;  // cleared when the user drops the kind
  bool DiscardEmpties = true;     // dropping the kind also empties its array
  bool OldGroupReplaces = false;  // a group of a file older than 260 replaces the array
  bool VersionOnlyRises = false;  // the kind's version stamp takes this group's only when higher
  // Record versions from RefuseFrom on were written by a newer program: RefusalText is shown and
  // the record is stepped over. 0: every version is read.
  int RefuseFrom = 0;
  std::string_view RefusalText;
};

// Reads the records under one tag (the tag already read): the record version (files from 240
// on), the record count of files older than 260, the length (files from 250 on), and each body
// by `readBody(version)`, which throws a Failure for a body it cannot read; `store(record)`
// keeps it. A failure goes to the load-error dialog. Returns the highest element number, or
// minus the error number when the user dropped the kind.
template <class Records, class ReadBody, class Store>
int ReadRecordGroup(Session& session, BinaryReader& in, DataSet& set, Records& records,
                    int formatVersion, const RecordGroupRules& rules, ReadBody&& readBody,
                    Store&& store) {
  auto dropKind = [&](const Failure& failure) {
    if (rules.DiscardEmpties) records.Clear();
    set.LoadedKinds &= ~rules.DiscardBits;
    return -failure.Code;
  };
  int v = formatVersion;
  int count = 1;
  try {
    if (formatVersion >= 240) v = in.I16();
    if (rules.RefuseFrom > 0 && v >= rules.RefuseFrom) {
      ShowInfo(session.Ui, std::string(rules.RefusalText));
      const RecordLength length = ReadRecordLength(in);
      in.Seek(length.Length > 0 ? length.ExpectedEnd() : in.Size());
      return records.Last();
    }
    if (v <= 259) {
      count = in.U8();
      if (rules.OldGroupReplaces) records.Clear();
    }
  } catch (const Failure& failure) {
    if (HandleRecordError(session, in, failure, rules.KindWord, v, std::nullopt) ==
        AfterRecordError::DiscardKind) {
      return dropKind(failure);
    }
    return records.Last();
  }
  if (!rules.VersionOnlyRises || v > records.Version) {
    records.Version = static_cast<std::int16_t>(v);
  }
  for (int i = 0; i < count; ++i) {
    std::optional<RecordLength> length;
    try {
      if (i == 0 && v > 249) length = ReadRecordLength(in);
      auto record = readBody(v);
      if (length) CheckRecordEnd(session, in, *length, rules.KindWords, &record.ID);
      store(std::move(record));
      set.LoadedKinds |= rules.LoadedBits;
    } catch (const Failure& failure) {
      const auto after = HandleRecordError(session, in, failure, rules.KindWord, v, length);
      if (after == AfterRecordError::DiscardKind) return dropKind(failure);
      if (after == AfterRecordError::StopHere) break;
    }
  }
  return records.Last();
}

}  // namespace tb
