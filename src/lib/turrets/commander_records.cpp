/*
 * Writes and reads the "[Cmdr]" project records of commander systems. SaveBrains frames each
 * commander from element 1 on through WriteRecord and WriteCommanderBody. ReadCommanderRecords
 * hands ReadCommanderBody to ReadFramedRecords, which passes each record's version, and appends
 * each result. A body holds the ID, the name, one flag byte and the weapon ID; cost, build time
 * and weight follow only when UseRef is clear. The reader must consume the fields in the writer's
 * order.
 */
#include "turrets/commander_records.h"

#include <algorithm>
#include <limits>

#include "core/session.h"
#include "data/binary_io.h"
#include "data/framed_records.h"
#include "data/record_frame.h"
#include "turrets/commander_data.h"

namespace tb {

namespace {

constexpr std::string_view kCommanderTag = "[Cmdr]";
constexpr std::uint32_t kCommandersLoaded = 0x2;

int Bit(bool value, int bit) {
  return value ? 1 << bit : 0;
}

bool Has(int flags, int bit) {
  return (flags & (1 << bit)) != 0;
}

// Adds in long long and clamps to the field's range, so a difference that would overflow saturates
// instead: an int16 weapon cost of 32000 plus 1000 gives 32767.
template <class Field>
Field Plus(long long base, long long difference) {
  return static_cast<Field>(std::clamp(base + difference,
                                       static_cast<long long>(std::numeric_limits<Field>::min()),
                                       static_cast<long long>(std::numeric_limits<Field>::max())));
}

void WriteCommanderBody(Session& session, BinaryWriter& out, const DataSet& set,
                        const CommanderData& c) {
  auto text = [&](const std::string& value, std::string_view field) {
    // With coded names the text goes through WriteNameField, keyed by the commander's ID;
    // ReadCommanderBody reads it back with in.Text(coded).
    if (set.CodedNames) {
      WriteNameField(session, out, value, field, c.ID);
    } else {
      out.ShortText(value);
    }
  };
  out.ShortText(c.ID);
  text(c.Name, "Name");
  // Tech level bits 1, 2 and 4 go to flag bits 3, 2 and 1 in reverse order, so TechLevel 5 sets
  // bits 3 and 1. ReadCommanderBody maps them back the same way.
  out.U8(Bit(c.UseRef, 7) | Bit(c.Ignore, 5) | Bit(c.AutoEnable, 4) |
         Bit((c.TechLevel & 1) != 0, 3) | Bit((c.TechLevel & 2) != 0, 2) |
         Bit((c.TechLevel & 4) != 0, 1));
  text(c.WeaponID, "WeaponID");
  if (!c.UseRef) {
    out.I16(c.Cost);
    out.I16(c.BuildTime);
    out.I32(c.Weight);
  }
}

CommanderData ReadCommanderBody(Session& session, BinaryReader& in, const DataSet& set, int v) {
  const bool coded = set.CodedNames;
  CommanderData c;
  c.ID = in.ShortText();
  c.Name = in.Text(coded);
  const int flags = in.U8();
  c.UseRef = Has(flags, 7);
  c.Ignore = Has(flags, 5);
  c.AutoEnable = Has(flags, 4);
  c.TechLevel = static_cast<std::int16_t>(Bit(Has(flags, 3), 0) | Bit(Has(flags, 2), 1) |
                                          Bit(Has(flags, 1), 2));
  c.WeaponID = in.Text(coded);
  // From version 264 the amounts follow the weapon ID directly and exist only without UseRef; a
  // UseRef commander keeps 0 in all three.
  if (v > 263) {
    if (!c.UseRef) {
      c.Cost = in.I16();
      c.BuildTime = in.I16();
      c.Weight = in.I32();
    }
    return c;
  }
  // Older records keep the amounts as differences from the reference weapon, whatever UseRef
  // says; amounts a version did not store yet are the weapon's own.
  const auto weapon =
      GetRecord<WeaponData>(set, session.StandardSet, ComponentKind::Weapon, c.WeaponID);
  long long cost = 0;
  long long buildTime = 0;
  long long weight = 0;
  // Each older version stored one more amount: a version-261 record holds only the cost
  // difference, so its build time and weight come out as the weapon's own.
  if (v > 260) cost = in.I16();
  if (v > 261) buildTime = in.I16();
  if (v > 262) weight = in.I32();
  c.Cost = Plus<std::int16_t>(weapon.Cost, cost);
  c.BuildTime = Plus<std::int16_t>(weapon.BuildTime, buildTime);
  c.Weight = Plus<std::int32_t>(weapon.Weight, weight);
  return c;
}

}  // namespace

void SaveBrains(Session& session, BinaryWriter& out, DataSet& set) {
  const auto& items = set.Commanders.Items;
  for (std::size_t i = 1; i < items.size(); ++i) {
    set.Commanders.Version = kCommanderRecordVersion;
    session.CurrentOperation = "SaveBrains (" + items[i].ID + ")";
    WriteRecord(out, kCommanderTag, kCommanderRecordVersion,
                [&] { WriteCommanderBody(session, out, set, items[i]); });
  }
  session.CurrentOperation = "SaveBrains";
}

int ReadCommanderRecords(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  const FramedKind kind{
      "Commanders", "commanders", kCommandersLoaded, kCommanderRecordVersion,
      "Cannot load commanders data from this KVP; it was saved in a newer version of KVTB."};
  return ReadFramedRecords(
      session, in, set, set.Commanders, formatVersion, kind,
      [&](int v) { return ReadCommanderBody(session, in, set, v); },
      [&](CommanderData c) {
        AppendLoadedRecord(session, set.Commanders, std::move(c), "commanders");
      });
}

}  // namespace tb
