/*
 * Writes and reads chassis in the "[Body]" project records. The generic framed-record helpers
 * handle the tag, record version and framing. The two local functions lay out one chassis as ID,
 * name, one packed flag byte, the numbers and the two model names. Reading must follow exactly the
 * order of writing. IndexHint is never written.
 */
#include "vehicles/chassis_records.h"

#include "data/framed_records.h"
#include "vehicles/chassis_data.h"

namespace tb {

namespace {

constexpr std::string_view kChassisTag = "[Body]";
constexpr std::uint32_t kChassisLoaded = 0x40;

int Bit(bool value, int bit) {
  return value ? 1 << bit : 0;
}

bool Has(int flags, int bit) {
  return (flags & (1 << bit)) != 0;
}

void WriteChassisBody(Session& session, BinaryWriter& out, const ChassisData& c) {
  auto name = [&](const std::string& text, std::string_view field) {
    WriteNameField(session, out, text, field, c.ID);
  };
  // Size takes two bits of the flag byte, so a value outside 0..3 would spill into the Ignore bit;
  // it fails with an overflow instead.
  if (c.Size < 0 || c.Size >= kChassisSizes) throw Failure{kErrOverflow, {}};
  out.ShortText(c.ID);
  name(c.Name, "Name");
  // Flag byte: bit 7 Ignore, bits 6-5 Size, bit 4 AutoEnable, bits 3, 2, 1 for tech-level bits 1,
  // 2, 4 (reversed), bit 0 DesignWindow. Example: Heavy (2), tech level 3 and design window give
  // 0x40|0x08|0x04|0x01 = 0x4D.
  out.U8(Bit(c.Ignore, 7) | (c.Size << 5) | Bit(c.AutoEnable, 4) | Bit((c.TechLevel & 1) != 0, 3) |
         Bit((c.TechLevel & 2) != 0, 2) | Bit((c.TechLevel & 4) != 0, 1) | Bit(c.DesignWindow, 0));
  out.I16(c.Cost);
  out.I16(c.BuildTime);
  out.I32(c.BodyPts);
  out.I32(c.EngineOutput);
  out.I32(c.Weight);
  out.I16(c.Armor[0]);
  out.I16(c.Armor[1]);
  name(c.BodyGFX, "BodyGFX");
  name(c.JetTrailGFX, "JetTrailGFX");
  out.I16(c.Spare);
  out.I16(c.SystemPoints);
}

ChassisData ReadChassisBody(Session& session, BinaryReader& in, const DataSet& set, int version) {
  ChassisData c;
  c.ID = in.ShortText();
  session.WriteLog("  - ID: & {\\cf2 " + c.ID + "}");
  // Records of an older version hold four more bytes after the ID, which are skipped unread.
  if (version < kChassisRecordVersion) in.Skip(4);
  c.Name = in.Text(set.CodedNames);
  const int flags = in.U8();
  c.Ignore = Has(flags, 7);
  // Masking and dividing recovers the two size bits, e.g. 0x4D & 0x60 = 0x40, and 0x40 / 32 = 2
  // (Heavy).
  c.Size = static_cast<std::int16_t>((flags & 0x60) / 32);
  c.AutoEnable = Has(flags, 4);
  // Undoes the reversal on write: flag bit 3 gives tech value 1, bit 2 value 2, bit 1 value 4.
  c.TechLevel = static_cast<std::int16_t>(Bit(Has(flags, 3), 0) | Bit(Has(flags, 2), 1) |
                                          Bit(Has(flags, 1), 2));
  c.DesignWindow = Has(flags, 0);
  c.Cost = in.I16();
  c.BuildTime = in.I16();
  c.BodyPts = in.I32();
  c.EngineOutput = in.I32();
  c.Weight = in.I32();
  c.Armor[0] = in.I16();
  c.Armor[1] = in.I16();
  c.BodyGFX = in.Text(set.CodedNames);
  c.JetTrailGFX = in.Text(set.CodedNames);
  c.Spare = in.I16();
  c.SystemPoints = in.I16();
  return c;
}

}  // namespace

// Each chassis goes through WriteChassisBody inside the generic writer, which supplies the tag and
// current record version; a chassis with an invalid size throws from there.
void SaveBodys(Session& session, BinaryWriter& out, DataSet& set) {
  WriteKindRecords(session, out, set.Chassis, kChassisTag, kChassisRecordVersion, "SaveBodys",
                   [&](const ChassisData& chassis) { WriteChassisBody(session, out, chassis); });
}

// The format gives the generic reader the load flag, the current record version, the labels and
// the message for records newer than this program; each record is read with its own version.
int ReadChassisRecords(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  static constexpr KindRecordFormat kFormat{
      kChassisLoaded, kChassisRecordVersion, "Chassis", "chassis",
      "Cannot load chassis data from this KVP; it was saved in a newer version of KVTB."};
  return ReadKindRecords(session, in, set, formatVersion, set.Chassis, kFormat,
                         [&](BinaryReader& reader, int version) {
                           return ReadChassisBody(session, reader, set, version);
                         });
}

}  // namespace tb
