/*
 * Writes and reads the binary project records of repair and construction systems. SaveRepair
 * writes each element after the first as a "[Repr]" record, packing kind, ignore, turret type,
 * auto enable, the three tech levels and design window into one flag byte. Reading goes through
 * ReadFramedRecords with one body reader per tag: "[Repr]" bodies depend on the record version,
 * while "[Trck]" bodies are always construction systems. Both append into the one maintenance
 * array. The shared tail after the flags is written and read in the same order, so a change on one
 * side must be made on the other.
 */
#include "turrets/repair_records.h"

#include "core/session.h"
#include "data/binary_io.h"
#include "data/framed_records.h"
#include "data/record_frame.h"
#include "turrets/repair_data.h"

namespace tb {

namespace {

constexpr std::string_view kRepairTag = "[Repr]";
constexpr std::uint32_t kRepairsLoaded = 0x10;
constexpr std::uint32_t kTrucksLoaded = 0x20;

int Bit(bool value, int bit) {
  return value ? 1 << bit : 0;
}

bool Has(int flags, int bit) {
  return (flags & (1 << bit)) != 0;
}

void WriteRepairBody(Session& session, BinaryWriter& out, const RepairData& r) {
  auto name = [&](const std::string& text, std::string_view field) {
    WriteNameField(session, out, text, field, r.ID);
  };
  out.ShortText(r.ID);
  name(r.Name, "Name");
  // Example: a turret repair system with Tech1 and Tech3, shown on the design window, gives 32 | 8
  // | 2 | 1 = 43. Only the construction kind sets bit 7.
  out.U8(Bit(r.Kind == kConstructKind, 7) | Bit(r.Ignore, 6) | Bit(r.Type != 0, 5) |
         Bit(r.AutoEnable, 4) | Bit((r.TechLevel & 1) != 0, 3) | Bit((r.TechLevel & 2) != 0, 2) |
         Bit((r.TechLevel & 4) != 0, 1) | Bit(r.DesignWindow, 0));
  out.I16(r.Cost);
  out.I16(r.BuildTime);
  // BodyPts comes before HitPoints here, unlike the field order of RepairData; ReadSharedBody
  // reads them in this order.
  out.I16(r.BodyPts);
  out.I16(r.HitPoints);
  out.I16(r.SystemPoints);
  out.I32(r.Weight);
  out.I16(r.SkillRate);
  name(r.MountGFX, "MountGFX");
  name(r.TurretGFX, "TurretGFX");
  out.I16(r.RepairMisc);
}

// The part "[Repr]" and "[Trck]" share after their flags.
void ReadSharedBody(BinaryReader& in, RepairData& r) {
  r.Cost = in.I16();
  r.BuildTime = in.I16();
  r.BodyPts = in.I16();
  r.HitPoints = in.I16();
  r.SystemPoints = in.I16();
  r.Weight = in.I32();
  r.SkillRate = in.I16();
  r.MountGFX = in.NameText();
  r.TurretGFX = in.NameText();
}

// Flag bits 3, 2 and 1 become tech level bits 0, 1 and 2, so flags 0x0A give 1 | 4 = 5 (Tech1 and
// Tech3).
std::int16_t TechLevelOfFlags(int flags) {
  return static_cast<std::int16_t>(Bit(Has(flags, 3), 0) | Bit(Has(flags, 2), 1) |
                                   Bit(Has(flags, 1), 2));
}

RepairData ReadRepairBody(BinaryReader& in, int v) {
  RepairData r;
  r.ID = in.ShortText();
  r.Name = in.NameText();
  const int flags = in.U8();
  // Before version 261 every record was a repair system.
  r.Kind = v >= 261 && Has(flags, 7) ? kConstructKind : kRepairKind;
  r.Ignore = Has(flags, 6);
  r.Type = Has(flags, 5) ? 1 : 0;
  r.AutoEnable = Has(flags, 4);
  r.TechLevel = TechLevelOfFlags(flags);
  r.DesignWindow = Has(flags, 0);
  ReadSharedBody(in, r);
  r.RepairMisc = in.I16();
  return r;
}

RepairData ReadTruckBody(BinaryReader& in) {
  RepairData r;
  r.Kind = kConstructKind;
  r.ID = in.ShortText();
  r.Name = in.NameText();
  const int flags = in.U8();
  // In "[Trck]" the ignore flag sits in bit 5, the bit "[Repr]" uses for the turret type; this
  // body has no type and no RepairMisc.
  r.Ignore = Has(flags, 5);
  r.AutoEnable = Has(flags, 4);
  r.TechLevel = TechLevelOfFlags(flags);
  r.DesignWindow = Has(flags, 0);
  ReadSharedBody(in, r);
  return r;
}

}  // namespace

void SaveRepair(Session& session, BinaryWriter& out, DataSet& set) {
  const auto& items = set.Maintenance.Items;
  // Element 0 is never written, and the record version is set only when at least one record
  // follows it.
  for (std::size_t i = 1; i < items.size(); ++i) {
    set.Maintenance.Version = kRepairRecordVersion;
    session.CurrentOperation = "SaveRepair (" + items[i].ID + ")";
    WriteRecord(out, kRepairTag, kRepairRecordVersion,
                [&] { WriteRepairBody(session, out, items[i]); });
  }
  session.CurrentOperation = "SaveRepair";
}

int ReadRepairRecords(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  const FramedKind kind{
      "Repairs", "repairs", kRepairsLoaded, kRepairRecordVersion,
      "Cannot load repairs data from this KVP; it was saved in a newer version of KVTB."};
  return ReadFramedRecords(
      session, in, set, set.Maintenance, formatVersion, kind,
      [&](int v) { return ReadRepairBody(in, v); },
      [&](RepairData r) { AppendLoadedRecord(session, set.Maintenance, std::move(r), "repairs"); });
}

int ReadTruckRecords(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  FramedKind kind{"Trucks", "construction", kTrucksLoaded, 0, {}};
  kind.VersionOnlyRises = true;
  return ReadFramedRecords(
      session, in, set, set.Maintenance, formatVersion, kind,
      [&](int) { return ReadTruckBody(in); },
      [&](RepairData r) {
        AppendLoadedRecord(session, set.Maintenance, std::move(r), "construction");
      });
}

}  // namespace tb
