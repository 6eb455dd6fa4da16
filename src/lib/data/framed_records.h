#pragma once

// Reading the records under one tag of a project file, for the kinds whose records share the
// usual frame: the record version, in files older than 260 a count of records under the tag,
// the body length (from version 250; the first record's or the whole group's), then the body. Newer
// versions than the program reads are refused with the kind's box; a body of the wrong size is
// logged and stepped over by its length; a failed record goes to the load-error dialog.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/numbers.h"

#include "core/session.h"
#include "data/binary_io.h"
#include "data/data_set.h"
#include "data/record_frame.h"

namespace tb {

struct FramedKind {
  std::string_view KindWord;   // the load-error dialog's word ("Research")
  std::string_view KindWords;  // the size check's words ("research")
  std::uint32_t LoadedBit;     // set in the set's LoadedKinds (may be several bits)
  // The newest record version this program reads; 0 when every version is read.
  int NewestVersion;
  std::string_view NewerText;  // the box shown for a newer version
  // Dropping the kind (the load-error dialog's "No"): the bits cleared (0: LoadedBit), and
  // whether its array is emptied too.
  std::uint32_t DiscardBit = 0;
  bool DiscardEmpties = true;
  bool OldGroupReplaces = false;  // a group of a file older than 260 replaces the array
  bool VersionOnlyRises = false;  // the version stamp takes this group's only when higher
};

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

// Reads the records under one tag (the tag already read) into `records`; `readBody(version)`
// reads one body and returns the record, which `store(record)` keeps. Returns the highest
// element number, or minus the error number when the user dropped the kind.
template <class Records, class ReadBody, class Store>
int ReadFramedRecords(Session& session, BinaryReader& in, DataSet& set, Records& records,
                      int formatVersion, const FramedKind& kind, ReadBody&& readBody,
                      Store&& store) {
  auto dropKind = [&](int code) {
    if (kind.DiscardEmpties) records.Clear();
    set.LoadedKinds &= ~(kind.DiscardBit != 0 ? kind.DiscardBit : kind.LoadedBit);
    return -code;
  };
  int version = formatVersion;
  int count = 1;
  try {
    if (formatVersion >= 240) version = in.I16();
    if (kind.NewestVersion > 0 && version > kind.NewestVersion) {
      ShowInfo(session.Ui, std::string(kind.NewerText));
      SkipNewerRecord(session, in, ReadRecordLength(in), kind.KindWords);
      return records.Last();
    }
    if (version <= 259) {
      count = in.U8();
      if (kind.OldGroupReplaces) records.Clear();
    }
  } catch (const Failure& failure) {
    const auto after =
        HandleRecordError(session, in, failure, kind.KindWord, version, std::nullopt);
    if (after == AfterRecordError::DiscardKind) return dropKind(failure.Code);
    return records.Last();
  }
  if (!kind.VersionOnlyRises || version > records.Version) {
    records.Version = static_cast<std::int16_t>(version);
  }

  // From version 250 a length follows. Under a tag of an older file holding several records,
  // the programs that wrote them counted either the first record or the whole group in it:
  // when the first record ends short of the length, it is the group's, checked at its end.
  std::optional<RecordLength> groupLength;
  std::string firstId;
  for (int i = 0; i < count; ++i) {
    // Where a record that fails to load is stepped over to.
    std::optional<RecordLength> length = groupLength;
    try {
      if (i == 0 && version > 249) length = ReadRecordLength(in);
      auto record = readBody(version);
      if (i == 0 && length) {
        if (count > 1 && length->Length > 0 && in.Position() < length->ExpectedEnd()) {
          groupLength = length;
          firstId = record.ID;
        } else {
          CheckRecordEnd(session, in, *length, kind.KindWords, &record.ID);
        }
      }
      store(std::move(record));
      set.LoadedKinds |= kind.LoadedBit;
    } catch (const Failure& failure) {
      const auto after = HandleRecordError(session, in, failure, kind.KindWord, version, length);
      if (after == AfterRecordError::DiscardKind) return dropKind(failure.Code);
      if (after == AfterRecordError::StopHere) return records.Last();
      if (groupLength) {
        // Stepped over to the group's end: the records after the failed one go with it.
        if (i + 1 < count) {
          const int rest = count - i - 1;
          NoteLoadDamage(session, "the rest of its group under the same tag (" + FormatInt(rest) +
                                      (rest == 1 ? " record" : " records") + ") was dropped");
        }
        return records.Last();
      }
    }
  }
  // Neither the first record nor the whole group fits the length.
  if (groupLength && in.Position() != groupLength->ExpectedEnd()) {
    LogSizeMismatch(session, in, *groupLength, kind.KindWords, &firstId);
  }
  return records.Last();
}

// The same, every record appended.
template <class Records, class ReadBody>
int ReadFramedRecords(Session& session, BinaryReader& in, DataSet& set, Records& records,
                      int formatVersion, const FramedKind& kind, ReadBody&& readBody) {
  return ReadFramedRecords(session, in, set, records, formatVersion, kind,
                           std::forward<ReadBody>(readBody),
                           [&](auto record) { records.Items.push_back(std::move(record)); });
}

// What the record readers of a listed kind say about it, for `ReadKindRecords`.
struct KindRecordFormat {
  std::uint32_t LoadedBit = 0;
  int WrittenVersion = 0;         // the newest record version this program reads
  std::string_view KindWord;      // in the load-error dialog ("Chassis")
  std::string_view KindWords;     // in the size-mismatch log line ("chassis")
  std::string_view NewerVersion;  // the information box for a newer record
  bool OldGroupReplaces = false;  // a group of a file older than 260 replaces the array
};

// The framed records of a listed kind, every record appended: `readBody(in, version)` reads one
// body. Returns the highest element number, or minus the error number when the kind was dropped.
template <class Record, class ReadBody>
int ReadKindRecords(Session& session, BinaryReader& in, DataSet& set, int formatVersion,
                    KindRecords<Record>& records, const KindRecordFormat& format,
                    ReadBody&& readBody) {
  FramedKind kind{format.KindWord, format.KindWords, format.LoadedBit, format.WrittenVersion,
                  format.NewerVersion};
  kind.OldGroupReplaces = format.OldGroupReplaces;
  return ReadFramedRecords(session, in, set, records, formatVersion, kind,
                           [&](int version) { return readBody(in, version); });
}

}  // namespace tb
