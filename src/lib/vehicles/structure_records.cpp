/*
 * Reads and writes structure and feature records of project files. WriteKindRecords and
 * ReadKindRecords handle the framing under the "[Strx]" and "[Fets]" tags and call the body
 * functions for each record. The body writers and readers must agree field for field. Structure
 * bodies pack strength, ignore, tech level and auto-enable into one flag byte, while features pack
 * four flags and the type. ReadStructureBody adapts older record versions and program revisions to
 * the current fields.
 */
#include "vehicles/structure_records.h"

#include "core/text.h"
#include "data/framed_records.h"
#include "turrets/turret_pickers.h"
#include "vehicles/feature_data.h"
#include "vehicles/structure_data.h"
#include "vehicles/structure_words.h"

namespace tb {

namespace {

constexpr std::string_view kStructureTag = "[Strx]";
constexpr std::string_view kFeatureTag = "[Fets]";
constexpr std::uint32_t kStructuresLoaded = 0x200;
constexpr std::uint32_t kFeaturesLoaded = 0x8000;

int Bit(bool value, int bit) {
  return value ? 1 << bit : 0;
}

bool Has(int flags, int bit) {
  return (flags & (1 << bit)) != 0;
}

// Flag byte layout: bits 7–6 strength, bit 5 ignore, bit 3 tech level one, bit 2 level two, bit 1
// level three, bit 0 auto-enable; bit 4 is not set. For example, Strength 2, TechLevel 1 and
// AutoEnable give 0x80|0x08|0x01 = 0x89.
void WriteStructureBody(Session& session, BinaryWriter& out, const StructureData& s) {
  auto name = [&](const std::string& text, std::string_view field) {
    WriteNameField(session, out, text, field, s.ID);
  };
  // Strength has only two bits in the flag byte. A larger value would spill into the other flags,
  // so it fails before anything is written.
  if (s.Strength < 0 || s.Strength >= kStructureStrengthCount) throw Failure{kErrOverflow, {}};
  out.ShortText(s.ID);
  name(s.Name, "Name");
  out.U8((s.Strength << 6) | Bit(s.Ignore, 5) | Bit((s.TechLevel & 1) != 0, 3) |
         Bit((s.TechLevel & 2) != 0, 2) | Bit((s.TechLevel & 4) != 0, 1) | Bit(s.AutoEnable, 0));
  out.I16(s.Type, "Type");
  out.I16(s.Misc, "Misc");
  out.I16(s.Width, "Width");
  out.I16(s.Length, "Length");
  out.I16(s.Height, "Height");
  out.I16(s.Diameter, "Diameter");
  out.I16(s.Cost, "Cost");
  out.I16(s.BuildTime, "BuildTime");
  out.I16(s.Limit, "Limit");
  out.I16(s.Armor, "Armor");
  out.I32(s.BodyPts, "BodyPts");
  out.I16(s.Spare1, "Spare1");
  out.I16(s.Spare2, "Spare2");
  out.I16(s.Spare3, "Spare3");
  name(s.MatGFX, "MatGFX");
  name(s.FormGFX, "FormGFX");
  name(s.ECM, "ECM");
  name(s.Sensor, "Sensor");
  name(s.Function, "Function");
  // The turret code is always four characters, which matches the width the reader uses from
  // version 265 on.
  out.FixedText(TurretCodeOf(s.TurretType), 4);
  name(s.Turret, "Turret");
}

// Records before version 262 kept turret sensors and ECM systems in the secondary slots.
void MoveOldTurrets(StructureData& s) {
  if (IsTurretSystem(2, s.ECM)) {
    s.Turret = s.ECM;
    s.TurretType = kStructureTurretEcm;
    s.ECM = "ZNULLECM";
  }
  if (IsTurretSystem(1, s.Sensor)) {
    s.Turret = s.Sensor;
    s.TurretType = kStructureTurretSensor;
    s.Sensor = "ZNULLSENSOR";
  }
}

// `v` is the record version, which selects the layout. The creator revision of the set separately
// decides the width of the durability.
StructureData ReadStructureBody(Session& session, BinaryReader& in, const DataSet& set, int v) {
  const bool coded = set.CodedNames;
  StructureData s;
  s.ID = in.ShortText();
  session.WriteLog("  - ID: {\\cf2 " + s.ID + "}");
  s.Name = in.Text(coded);
  // Versions 231..265 carry a separate auto-enable byte before the flags. Bit 0 of the flag byte
  // sets AutoEnable again just below, so only the flag byte's value remains.
  if (v >= 231 && v <= 265) s.AutoEnable = in.U8() != 0;
  const int flags = in.U8();
  s.Strength = static_cast<std::int16_t>((flags >> 6) & 3);
  s.Ignore = Has(flags, 5);
  // Undoes the reversed bit order of the writer: bit 3 becomes 1, bit 2 becomes 2, bit 1 becomes
  // 4.
  s.TechLevel = static_cast<std::int16_t>(Bit(Has(flags, 3), 0) | Bit(Has(flags, 2), 1) |
                                          Bit(Has(flags, 1), 2));
  s.AutoEnable = Has(flags, 0);
  s.Type = in.I16();
  s.Misc = in.I16();
  s.Width = in.I16();
  s.Length = in.I16();
  s.Height = in.I16();
  s.Diameter = in.I16();
  s.Cost = in.I16();
  s.BuildTime = in.I16();
  s.Limit = in.I16();
  s.Armor = in.I16();
  // A few early program revisions stored the durability in 16 bits.
  const bool shortBodyPts = set.CreatorRevision >= 96 && set.CreatorRevision <= 99;
  s.BodyPts = shortBodyPts ? in.I16() : in.I32();
  s.Spare1 = in.I16();
  s.Spare2 = in.I16();
  s.Spare3 = in.I16();
  // Versions before 262 hold one more 16-bit value here, which is read and discarded.
  if (v < 262) in.I16();
  s.MatGFX = in.Text(coded);
  s.FormGFX = in.Text(coded);
  // In versions up to 262, the two model names are exchanged when FormGFX reads "0".
  if (v <= 262 && s.FormGFX == "0") std::swap(s.MatGFX, s.FormGFX);
  s.ECM = in.Text(coded);
  s.Sensor = in.Text(coded);
  // Runs before Function is read, once ECM and Sensor are both known. If both are turret systems,
  // the sensor ends up as the turret.
  if (v < 262) MoveOldTurrets(s);
  s.Function = in.Text(coded);
  // Newer records store a turret code, six characters wide before version 265 and four from then
  // on, trimmed before lookup. Older records store only a weapon, which becomes a weapon turret
  // unless it is empty or ZNULLWEAPON in any case.
  if (v > 261) {
    s.TurretType =
        static_cast<std::int16_t>(StructureTurretTypeOfCode(Trim(in.FixedText(v >= 265 ? 4 : 6))));
    s.Turret = in.Text(coded);
  } else {
    const std::string weapon = in.Text(coded);
    if (!weapon.empty() && !EqualsNoCase(weapon, "ZNULLWEAPON")) {
      s.Turret = weapon;
      s.TurretType = kStructureTurretWeapon;
    }
  }
  if (v == 251) in.Skip(2);  // "*S"
  return s;
}

// Flag byte layout: bit 7 ignore, bit 6 indestructible, bit 5 obstacle, bit 4 misc flag, bits 3–0
// type. For example, an obstacle of type 3 gives 0x23.
void WriteFeatureBody(Session& session, BinaryWriter& out, const FeatureData& f) {
  if (f.Type < 0 || f.Type > 15) throw Failure{kErrOverflow, {}};  // four bits of the flags
  out.ShortText(f.ID);
  WriteNameField(session, out, f.Name, "Name", f.ID);
  out.I16(f.Width, "Width");
  out.I16(f.Length, "Length");
  out.U8(Bit(f.Ignore, 7) | Bit(f.Indestructible, 6) | Bit(f.Obstacle, 5) | Bit(f.MiscFlag, 4) |
         f.Type);
  out.I16(f.Armor, "Armor");
  out.I32(f.BodyPts, "BodyPts");
  WriteNameField(session, out, f.FeatureGFX, "FeatureGFX", f.ID);
}

// Mirrors WriteFeatureBody field for field. The layout does not depend on the record version.
FeatureData ReadFeatureBody(Session& session, BinaryReader& in) {
  FeatureData f;
  f.ID = in.ShortText();
  session.WriteLog("  - ID: {\\cf2 " + f.ID + "}");
  f.Name = in.NameText();
  f.Width = in.I16();
  f.Length = in.I16();
  const int flags = in.U8();
  f.Ignore = Has(flags, 7);
  f.Indestructible = Has(flags, 6);
  f.Obstacle = Has(flags, 5);
  f.MiscFlag = Has(flags, 4);
  f.Type = static_cast<std::int16_t>(flags & 0x0F);
  f.Armor = in.I16();
  f.BodyPts = in.I32();
  f.FeatureGFX = in.NameText();
  return f;
}

}  // namespace

void SaveStrux(Session& session, BinaryWriter& out, DataSet& set) {
  WriteKindRecords(session, out, set.Structures, kStructureTag, kStructureRecordVersion,
                   "SaveStrux",
                   [&](const StructureData& s) { WriteStructureBody(session, out, s); });
}

int ReadStructureRecords(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  static constexpr KindRecordFormat kFormat{
      kStructuresLoaded, kStructureRecordVersion, "Structure", "structures",
      "Unable to load structure data from this KVP; it was saved in a newer version of KVTB.",
      true};
  // The body reader takes the set for its coded-names setting and creator revision, as well as the
  // record version.
  return ReadKindRecords(session, in, set, formatVersion, set.Structures, kFormat,
                         [&](BinaryReader& reader, int version) {
                           return ReadStructureBody(session, reader, set, version);
                         });
}

void SaveFeatures(Session& session, BinaryWriter& out, DataSet& set) {
  WriteKindRecords(session, out, set.Features, kFeatureTag, kFeatureRecordVersion, "SaveFeatures",
                   [&](const FeatureData& f) { WriteFeatureBody(session, out, f); });
}

int ReadFeatureRecords(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  static constexpr KindRecordFormat kFormat{
      kFeaturesLoaded, kFeatureRecordVersion, "Feature", "features",
      "Unable to load feature data from this KVP; it was saved in a newer version of KVTB."};
  return ReadKindRecords(
      session, in, set, formatVersion, set.Features, kFormat,
      [&](BinaryReader& reader, int) { return ReadFeatureBody(session, reader); });
}

}  // namespace tb
