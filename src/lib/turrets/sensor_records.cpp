/*
 * Converts sensors and ECM systems between the shared SensorData array and binary project records.
 * Saving writes every element from 1 upward as a framed "[Snsr]" record at version 265. Reading
 * decodes either an "[Snsr]" body, whose flag byte layout depends on the record version, or an
 * older "[ECMs]" body. Both readers pass each record through ReadFramedRecords to
 * AppendLoadedRecord into the same set.Sensors array; they differ only in how they decode a body
 * and in the loaded bits their FramedKind carries. ReadAmounts keeps the field order that
 * WriteSensorBody writes.
 */
#include "turrets/sensor_records.h"

#include "core/session.h"
#include "data/binary_io.h"
#include "data/framed_records.h"
#include "data/record_frame.h"
#include "turrets/sensor_data.h"

namespace tb {

namespace {

// Written ahead of every saved body by WriteRecord.
constexpr std::string_view kSensorTag = "[Snsr]";
// Loaded-state bits handed to ReadFramedRecords: an "[Snsr]" read carries the sensors' bit only,
// an "[ECMs]" read carries both.
constexpr std::uint32_t kSensorsLoaded = 0x4;
constexpr std::uint32_t kEcmsLoaded = 0x8;

int Bit(bool value, int bit) {
  return value ? 1 << bit : 0;
}

bool Has(int flags, int bit) {
  return (flags & (1 << bit)) != 0;
}

// Tech1 in bit 3, Tech2 in bit 2, Tech3 in bit 1.
int TechFlags(int techLevel) {
  // Example: TechLevel 5 (Tech1 and Tech3) gives 8 | 2 = 10, and TechLevelOfFlags(10) gives back
  // 5.
  return Bit((techLevel & 1) != 0, 3) | Bit((techLevel & 2) != 0, 2) | Bit((techLevel & 4) != 0, 1);
}

std::int16_t TechLevelOfFlags(int flags) {
  return static_cast<std::int16_t>(Bit(Has(flags, 3), 0) | Bit(Has(flags, 2), 1) |
                                   Bit(Has(flags, 1), 2));
}

// The flag byte holds bit 7 ECM, bit 5 Ignore, bit 4 AutoEnable, bits 3 to 1 tech and bit 0
// DesignWindow; bit 6 stays clear. The type goes in its own byte ahead of the flags, so it must
// fit 0 to 255.
void WriteSensorBody(Session& session, BinaryWriter& out, const SensorData& s) {
  auto name = [&](const std::string& text, std::string_view field) {
    WriteNameField(session, out, text, field, s.ID);
  };
  // This field order is the order in which ReadSensorBody and ReadAmounts read a body back at
  // version 261 and later, so changing it here means changing them too.
  out.ShortText(s.ID);
  name(s.Name, "Name");
  out.U8(s.Type);
  out.U8(Bit(s.Kind == kEcmKind, 7) | Bit(s.Ignore, 5) | Bit(s.AutoEnable, 4) |
         TechFlags(s.TechLevel) | Bit(s.DesignWindow, 0));
  out.I16(s.Cost);
  out.I16(s.BuildTime);
  out.I16(s.BodyPts);
  out.I16(s.HitPoints);
  out.I16(s.SystemPoints);
  out.I32(s.Weight);
  out.I32(s.Range);
  out.I16(s.Power);
  name(s.MountGFX, "MountGFX");
  name(s.TurretGFX, "TurretGFX");
}

// The amounts both records keep in this order, the range of an "[Snsr]" between them.
void ReadAmounts(BinaryReader& in, SensorData& s, bool withRange) {
  s.Cost = in.I16();
  s.BuildTime = in.I16();
  s.BodyPts = in.I16();
  s.HitPoints = in.I16();
  s.SystemPoints = in.I16();
  s.Weight = in.I32();
  if (withRange) s.Range = in.I32();
  s.Power = in.I16();
  s.MountGFX = in.NameText();
  s.TurretGFX = in.NameText();
}

SensorData ReadSensorBody(BinaryReader& in, int v) {
  SensorData s;
  s.ID = in.ShortText();
  s.Name = in.NameText();
  int flags = 0;
  if (v < 261) {
    // One byte: the type in bits 5 to 7, the flags below; no Ignore flag yet.
    flags = in.U8();
    s.Type = static_cast<std::int16_t>(flags >> 5);
  } else {
    s.Type = in.U8();
    flags = in.U8();
    s.Ignore = Has(flags, 5);
  }
  // Both layouts keep these flags in the same bits, so they are read from whichever byte held
  // them.
  s.Kind = Has(flags, 7) ? kEcmKind : kSensorKind;
  s.AutoEnable = Has(flags, 4);
  s.TechLevel = TechLevelOfFlags(flags);
  s.DesignWindow = Has(flags, 0);
  ReadAmounts(in, s, true);
  return s;
}

// "[ECMs]" packs its own flag byte: Ignore is in bit 6, and bit 5 marks a turret where "[Snsr]"
// has a type byte. The amounts follow without a range, so Range stays 0. The kind is always ECM,
// and the record version is not consulted.
SensorData ReadEcmBody(BinaryReader& in) {
  SensorData s;
  s.Kind = kEcmKind;
  s.ID = in.ShortText();
  s.Name = in.NameText();
  const int flags = in.U8();
  s.Ignore = Has(flags, 6);
  s.Type = Has(flags, 5) ? 1 : 0;
  s.AutoEnable = Has(flags, 4);
  s.TechLevel = TechLevelOfFlags(flags);
  s.DesignWindow = Has(flags, 0);
  ReadAmounts(in, s, false);
  return s;
}

}  // namespace

void SaveSensors(Session& session, BinaryWriter& out, DataSet& set) {
  const auto& items = set.Sensors.Items;
  // Element 0 is skipped. Each later element becomes its own record whatever its kind, with the
  // ECM bit telling the kinds apart. The array's version is set only when at least one record is
  // written.
  for (std::size_t i = 1; i < items.size(); ++i) {
    set.Sensors.Version = kSensorRecordVersion;
    // Naming the element lets an error raised while writing report which one failed. The operation
    // falls back to the plain name after the loop.
    session.CurrentOperation = "SaveSensors (" + items[i].ID + ")";
    WriteRecord(out, kSensorTag, kSensorRecordVersion,
                [&] { WriteSensorBody(session, out, items[i]); });
  }
  session.CurrentOperation = "SaveSensors";
}

// Every version goes through ReadSensorBody, which picks the flag layout from the version passed
// in.
int ReadSensorRecords(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  const FramedKind kind{"Sensors", "sensors", kSensorsLoaded, 0, {}};
  return ReadFramedRecords(
      session, in, set, set.Sensors, formatVersion, kind,
      [&](int v) { return ReadSensorBody(in, v); },
      [&](SensorData sensor) { AppendLoadedRecord(session, set.Sensors, std::move(sensor), "sensors"); });
}

int ReadEcmRecords(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  // The records read before an error stay: only the ECM systems' loaded bit goes.
  FramedKind kind{"ECMs", "ECMs", kSensorsLoaded | kEcmsLoaded, 0, {}};
  // Both readers append into set.Sensors under the "sensors" label, so ECM systems from an old
  // file end up in the same array as sensors.
  kind.DiscardBit = kEcmsLoaded;
  kind.DiscardEmpties = false;
  kind.VersionOnlyRises = true;
  return ReadFramedRecords(
      session, in, set, set.Sensors, formatVersion, kind, [&](int) { return ReadEcmBody(in); },
      [&](SensorData ecm) { AppendLoadedRecord(session, set.Sensors, std::move(ecm), "sensors"); });
}

}  // namespace tb
