/*
 * Writes and reads the binary body of each unit template inside the framed "[Unit]" records of a
 * project file; framing, counting and version checks are left to WriteKindRecords and
 * ReadKindRecords. The body has a fixed order: ID, name, type, player, a flag byte, then the body,
 * prop, sensor, ECM and repair slots, then the turret code and turret. The reader must mirror the
 * writer step for step. For older versions it also skips a dropped slot, renumbers types, reads
 * without the flag byte and reads longer turret codes.
 */
#include "vehicles/template_records.h"

#include <algorithm>
#include <limits>

#include "data/framed_records.h"
#include "vehicles/template_data.h"

namespace tb {

namespace {

constexpr std::string_view kTemplateTag = "[Unit]";
constexpr std::uint32_t kTemplatesLoaded = 0x100;

void WriteTemplateBody(Session& session, BinaryWriter& out, const UnitTemplateData& t) {
  auto name = [&](const std::string& text, std::string_view field) {
    WriteNameField(session, out, text, field, t.ID);
  };
  out.ShortText(t.ID, "ID");
  name(t.Name, "Name");
  out.I16(t.Type, "Type");
  out.I16(t.Player, "Player");
  // Both flags share one byte, bit 1 for Ignore and bit 0 for AutoEnable, so a template with both
  // set writes 3.
  out.U8((t.Ignore ? 2 : 0) | (t.AutoEnable ? 1 : 0));
  name(t.Body, "Body");
  name(t.Prop, "Prop");
  name(t.Sensor, "Sensor");
  name(t.ECM, "ECM");
  name(t.Repair, "Repair");
  // The four-character current code is always written, which matches the FixedText(4) read for
  // versions after 264.
  out.FixedText(TurretCode(t.TurretType), 4);
  name(t.Turret, "Turret");
}

// The unit types of records up to version 261 counted two more kinds in front of the cyborgs.
std::int16_t TypeOfOlderRecord(int stored) {
  // Old 5 becomes 3 (Super Cyborg) and old 6 becomes 4 (Transport); old 3 and 4 both become 2
  // (Cyborg); 0 to 2 keep their numbers.
  if (stored > 4) return static_cast<std::int16_t>(stored - 2);
  if (stored == 3 || stored == 4) return kCyborgType;
  return static_cast<std::int16_t>(stored);
}

UnitTemplateData ReadTemplateBody(Session& session, BinaryReader& in, const DataSet& set,
                                  int version) {
  UnitTemplateData t;
  t.ID = in.ShortText();
  session.WriteLog("  - ID: {\\cf2 " + t.ID + "}");
  t.Name = in.Text(set.CodedNames);
  const int type = in.I16();
  t.Type = version <= 261 ? TypeOfOlderRecord(type) : static_cast<std::int16_t>(type);
  t.Player = in.I16();
  // Records of version 260 or earlier have no flag byte, so both flags stay false.
  if (version > 260) {
    const int flags = in.U8();
    t.Ignore = (flags & 2) != 0;
    t.AutoEnable = (flags & 1) != 0;
  }
  t.Body = in.Text(set.CodedNames);
  t.Prop = in.Text(set.CodedNames);
  t.Sensor = in.Text(set.CodedNames);
  t.ECM = in.Text(set.CodedNames);
  if (version < 266) in.Text(set.CodedNames);  // a slot older records kept, no longer used
  t.Repair = in.Text(set.CodedNames);
  // Up to version 264 the code field is six characters wide; TurretTypeOfCode accepts either form
  // and gives 0 (none) for an unknown code.
  t.TurretType = static_cast<std::int16_t>(TurretTypeOfCode(in.FixedText(version <= 264 ? 6 : 4)));
  t.Turret = in.Text(set.CodedNames);
  return t;
}

}  // namespace

void SaveUnits(Session& session, BinaryWriter& out, DataSet& set) {
  WriteKindRecords(session, out, set.Templates, kTemplateTag, kTemplateRecordVersion, "SaveUnits",
                   [&](const UnitTemplateData& t) { WriteTemplateBody(session, out, t); });
}

int ReadTemplateRecords(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  // Templates of a newer version are read as the newest known one, never refused.
  static constexpr KindRecordFormat kFormat{
      kTemplatesLoaded, std::numeric_limits<std::int16_t>::max(), "Unit", "units", ""};
  // ReadKindRecords may change the set's template version, so the max with the value from before
  // keeps it from going down.
  const std::int16_t highest = set.Templates.Version;
  const int result = ReadKindRecords(session, in, set, formatVersion, set.Templates, kFormat,
                                     [&](BinaryReader& reader, int version) {
                                       return ReadTemplateBody(session, reader, set, version);
                                     });
  set.Templates.Version = std::max(highest, set.Templates.Version);
  return result;
}

}  // namespace tb
