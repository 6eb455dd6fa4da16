#pragma once

// Reading the records under one tag of a project file, for the kinds whose records share the
// usual frame: the record version, in files older than 260 a count of records under the tag,
// the body length (from version 250), then the body. Newer versions than the program reads
// are refused with the kind's box; a body of the wrong size is logged and stepped over by its
// length; a failed record goes to the load-error dialog.

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/session.h"
#include "data/binary_io.h"
#include "data/data_set.h"
#include "data/record_frame.h"

namespace tb {

struct FramedKind {
  std::string_view KindWord;   // the load-error dialog's word ("Research")
  std::string_view KindWords;  // the size check's words ("research")
  std::uint32_t LoadedBit;
  // The newest record version this program reads; 0 when every version is read.
  int NewestVersion;
  std::string_view NewerText;  // the box shown for a newer version
};

// Reads the records under one tag (the tag already read) into `records`; `readBody(version)`
// reads one body and returns the record. Returns the highest element number, or minus the
// error number when the user dropped the kind.
template <class Records, class ReadBody>
int ReadFramedRecords(Session& session, BinaryReader& in, DataSet& set, Records& records,
                      int formatVersion, const FramedKind& kind, ReadBody&& readBody) {
  auto dropKind = [&](int code) {
    records.Clear();
    set.LoadedKinds &= ~kind.LoadedBit;
    return -code;
  };
  int version = formatVersion;
  int count = 1;
  try {
    if (formatVersion >= 240) version = in.I16();
    if (kind.NewestVersion > 0 && version > kind.NewestVersion) {
      ShowInfo(session.Ui, std::string(kind.NewerText));
      const RecordLength length = ReadRecordLength(in);
      in.Seek(length.Length > 0 ? length.ExpectedEnd() : in.Size());
      return records.Last();
    }
    if (version <= 259) count = in.U8();
  } catch (const Failure& failure) {
    const auto after =
        HandleRecordError(session, in, failure, kind.KindWord, version, std::nullopt);
    if (after == AfterRecordError::DiscardKind) return dropKind(failure.Code);
    return records.Last();
  }
  records.Version = static_cast<std::int16_t>(version);

  for (int i = 0; i < count; ++i) {
    std::optional<RecordLength> length;
    try {
      if (i == 0 && version > 249) length = ReadRecordLength(in);
      auto record = readBody(version);
      if (length) CheckRecordEnd(session, in, *length, kind.KindWords, &record.ID);
      records.Items.push_back(std::move(record));
      set.LoadedKinds |= kind.LoadedBit;
    } catch (const Failure& failure) {
      const auto after = HandleRecordError(session, in, failure, kind.KindWord, version, length);
      if (after == AfterRecordError::DiscardKind) return dropKind(failure.Code);
      if (after == AfterRecordError::StopHere) break;
    }
  }
  return records.Last();
}

}  // namespace tb
