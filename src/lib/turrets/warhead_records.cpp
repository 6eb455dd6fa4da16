/*
 * Saves and loads the project's warheads chart as one "[WarH]" record. SaveWarH writes nothing
 * unless some row is enabled; otherwise it writes three count bytes and then, per row, an enabled
 * byte and 13 int16 modifiers. ReadWarheadRecord picks its layout by version. It builds each row
 * from the standard chart, so target types an older version lacks keep their stock values. It
 * replaces set.Warheads only after the whole record has been read without a Failure.
 */
#include "turrets/warhead_records.h"

#include <algorithm>

#include "core/session.h"
#include "data/binary_io.h"
#include "data/record_frame.h"

namespace tb {

namespace {

constexpr std::string_view kWarheadTag = "[WarH]";
constexpr std::uint32_t kWarheadsLoaded = 0x2000;
constexpr int kStructureStrengths = 4;

// Whether a record of version v holds the modifier of target type t (0-based).
bool HasTarget(int v, int t) {
  // Example: a version 230 record holds 11 modifiers per row (no 4 and no 7), and a version 221
  // record holds 10.
  if (t == 6) return v > 221;            // jump cyborg
  if (t == 4 || t == 7) return v > 251;  // ski, propellor
  return true;
}

}  // namespace

void SaveWarH(Session& session, BinaryWriter& out, DataSet& set) {
  const auto& rows = set.Warheads.Rows;
  // Starting at begin() + 1 skips the unused row 0.
  if (std::none_of(rows.begin() + 1, rows.end(),
                   [](const WarheadRow& row) { return row.Enabled; })) {
    return;
  }
  session.CurrentOperation = "SaveWarH";
  set.WarheadsVersion = kWarheadRecordVersion;
  WriteRecord(out, kWarheadTag, kWarheadRecordVersion, [&] {
    out.U8(kWarheadRows);
    out.U8(kPropulsionTypes);
    out.U8(kStructureStrengths);
    for (int r = 1; r <= kWarheadRows; ++r) {
      out.U8(rows[r].Enabled ? 1 : 0);
      for (std::int16_t modifier : rows[r].Modifiers) out.I16(modifier);
    }
  });
}

void ReadWarheadRecord(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  int v = formatVersion;
  std::optional<RecordLength> length;
  try {
    // Before 240 the record carries no version of its own and the file's version is used; from 250
    // a record length follows.
    if (formatVersion >= 240) v = in.I16();
    if (formatVersion >= 250) length = ReadRecordLength(in);
    if (v >= 262) {
      ShowInfo(session.Ui,
               "Unable to load this KVP's warhead data: it was saved in a newer version of KVTB.");
      // Without a known length, there is no way to find the record's end, so reading jumps to the
      // end of the input.
      in.Seek(length ? length->ExpectedEnd() : in.Size());
      return;
    }
    // The three count bytes, as SaveWarH writes them, are skipped without being checked, so the 6
    // x 13 layout is assumed.
    if (v > 259) in.Skip(3);
    WarheadChart chart = set.Warheads;
    for (int r = 1; r <= kWarheadRows; ++r) {
      WarheadRow row = session.StandardSet.Warheads.Rows[r];
      // Records before 261 hold no enabled byte, and every row read from them counts as enabled.
      row.Enabled = v >= 261 ? in.U8() != 0 : true;
      for (int t = 0; t < kTargetTypeCount; ++t) {
        if (HasTarget(v, t)) row.Modifiers[static_cast<std::size_t>(t)] = in.I16();
      }
      chart.Rows[r] = std::move(row);
    }
    if (v >= 251 && v <= 259) in.Skip(2);
    if (length) CheckRecordEnd(session, in, *length, "warheads", nullptr);
    // This is reached only after every read has succeeded. On a failure, the chart keeps its old
    // contents unless the handler chooses DiscardKind, in which case the rows go back to stock and
    // the loaded flag is cleared.
    set.Warheads = std::move(chart);
    set.LoadedKinds |= kWarheadsLoaded;
    set.WarheadsVersion = static_cast<std::int16_t>(v);
  } catch (const Failure& failure) {
    if (HandleRecordError(session, in, failure, "Warhead", v, length) ==
        AfterRecordError::DiscardKind) {
      for (int r = 1; r <= kWarheadRows; ++r)
        set.Warheads.Rows[r] = session.StandardSet.Warheads.Rows[r];
      set.LoadedKinds &= ~kWarheadsLoaded;
    }
  }
}

}  // namespace tb
