/*
 * Writes and reads the weapon record of project files. SaveWeps hands each weapon to
 * WriteKindRecords with WriteWeaponBody as the body writer, and ReadWeaponRecords hands
 * ReadFramedRecords a callback that rebuilds one WeaponData through ReadWeaponBody from the record
 * version v and the file's format version. For the current version the two bodies must keep the
 * same field order and bit layout. The reader also branches on older versions, where field sizes,
 * bit positions and extra fields differ. For versions 220 to 229, reading can also add structures
 * to the set.
 */
#include "turrets/weapon_records.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"
#include "data/binary_io.h"
#include "data/framed_records.h"
#include "data/record_frame.h"
#include "turrets/old_weapon_files.h"

namespace tb {

namespace {

constexpr std::string_view kWeaponTag = "[Wepn]";
constexpr std::uint32_t kWeaponsLoaded = 0x1;

// Sets only the one bit when true, e.g. Bit(true, 4) is 16, else 0; callers OR several results
// into one packed byte.
int Bit(bool value, int bit) {
  return value ? 1 << bit : 0;
}

void WriteWeaponBody(Session& session, BinaryWriter& out, const WeaponData& w) {
  auto name = [&](const std::string& text, std::string_view field) {
    WriteNameField(session, out, text, field, w.ID);
  };
  out.ShortText(w.ID, "ID");
  name(w.Name, "Name");
  // First flag byte: bit 0 design window, bits 1 to 3 the tech levels, bit 4 auto enable, bit 5
  // ignore. For example, TechLevel 5 with only AutoEnable set gives (5 << 1) | 16 = 26.
  out.U8(Bit(w.DesignWindow, 0) | ((w.TechLevel & 7) << 1) | Bit(w.AutoEnable, 4) |
         Bit(w.Ignore, 5));
  out.U8(w.Type, "Type");
  out.I16(w.Cost);
  out.I16(w.BuildTime);
  out.I16(w.BodyPts, "BodyPts");
  out.I32(w.Weight);
  out.I16(w.VTOLSalvoes);
  out.U8(w.RotateDown);
  out.U8(w.RotateUp);
  out.I32(w.MinimumRange);
  out.I32(w.ShortRange);
  out.I32(w.LongRange);
  out.I16(w.ShortHit);
  out.I16(w.LongHit);
  // The flight path takes the low three bits of the next byte, so a value above 7 would spill into
  // the UseMoving bit; it fails with an overflow instead.
  if (w.FlightPath < 0 || w.FlightPath > 7) {
    throw Failure{kErrOverflow, "FlightPath " + FormatInt(w.FlightPath) + " is outside 0..7"};
  }
  // Bits 3 to 7 hold use moving, rotate side, shot faces camera, ground targets and aircraft
  // targets; this is the layout the reader expects from version 265 on.
  out.U8(w.FlightPath | Bit(w.UseMoving, 3) | Bit(w.RotateSide, 4) | Bit(w.ShotFacesCam, 5) |
         Bit((w.Targets & 1) != 0, 6) | Bit((w.Targets & 2) != 0, 7));
  out.I16(w.Airspeed);
  out.I16(w.IDFHeight);
  out.I16(w.ShotVisible);
  out.I16(w.ShotRecoil, "ShotRecoil");
  out.I16(w.Firepower);
  // Bit 1 marks any non-zero weapon class, and bits 3 to 5 hold the warhead.
  out.U8(Bit(w.WeaponClass != 0, 1) | ((w.Warhead & 7) << 3));
  out.I16(w.BlastRadius, "BlastRadius");
  // Blast hit and damage exist in the record only with a positive radius, and ReadWeaponBody reads
  // them under the same test. Any other values are lost, which is why WeaponRecordProblem reports
  // them.
  if (w.BlastRadius > 0) {
    out.I16(w.RadiusHit, "RadiusHit");
    out.I16(w.RadiusDamage, "RadiusDamage");
  }
  out.U8(Bit(w.ExploFacesCam, 7) | Bit(w.ExploLight, 6));
  out.U8(w.ExploSize);
  out.I16(w.ImpactVisible, "ImpactVisible");
  out.I16(w.IncenSize, "IncenSize");
  out.I16(w.IncenDamage, "IncenDamage");
  out.I16(w.Incendiary, "Incendiary");
  out.I16(w.ShotReload);
  out.U8(w.SalvoFire, "SalvoFire");
  out.I16(w.SalvoReload);
  name(w.ExploHitGFX, "ExploHitGFX");
  name(w.ExploMissGFX, "ExploMissGFX");
  name(w.ExploSplashGFX, "ExploSplashGFX");
  name(w.MuzzleGFX, "MuzzleGFX");
  name(w.TurretGFX, "TurretGFX");
  name(w.FiringGFX, "FiringGFX");
  name(w.ShotGFX, "ShotGFX");
  out.I16(w.HitPoints);
  out.I16(w.Explosions);
  name(w.TrailGFX, "TrailGFX");
  name(w.FiringSoundFX, "FiringSoundFX");
  name(w.ExploSoundFX, "ExploSoundFX");
}

// A byte-sized value stored in a 16-bit field of older records.
std::uint8_t ByteOf(std::int16_t value) {
  // Throws the overflow failure for values outside 0..255 rather than truncating them.
  if (value < 0 || value > 255) throw Failure{kErrOverflow, {}};
  return static_cast<std::uint8_t>(value);
}

bool Has(int flags, int bit) {
  return (flags & (1 << bit)) != 0;
}

// Records of versions 220 to 229 list structures that came with the weapon: copies of stock
// structures under names of their own, added to the structures of the set being loaded.
void ReadAssociatedStructures(Session& session, BinaryReader& in, DataSet& set,
                              const WeaponData& weapon) {
  // One count byte, then an ID and a name for each listed structure.
  const int count = in.U8();
  const auto& stock = session.StandardSet.Structures.Items;
  for (int i = 0; i < count; ++i) {
    const std::string structureId = in.ShortText();
    const std::string structureName = in.ShortText();
    // The case-insensitive search skips the first stock element whenever the list is not empty.
    auto found = std::find_if(stock.begin() + (stock.empty() ? 0 : 1), stock.end(),
                              [&](const StructureData& s) { return EqualsNoCase(s.ID, structureId); });
    if (found != stock.end()) {
      StructureData copy = *found;
      copy.Name = structureName;
      set.Structures.Items.push_back(std::move(copy));
      set.LoadedKinds |= KindInfo(ComponentKind::Structure).LoadedBit;
      continue;
    }
    // When no stock structure matches, the user is told and that structure is left out of the set.
    ShowInfo(session.Ui, "Unable to add structure \"" + structureName +
                             "\" for associated weapon \"" + weapon.Name + "\" in " +
                             session.StandardInfo.StandardID +
                             " standard.  That structure has been removed.");
  }
}

WeaponData ReadWeaponBody(Session& session, BinaryReader& in, DataSet& set, int v,
                          int formatVersion) {
  const bool coded = set.CodedNames;
  auto text = [&] { return in.Text(coded); };
  WeaponData w;
  // Version 200 keeps the ID as a byte, which is turned into text through OldWeaponID.
  w.ID = v == 200 ? std::string(OldWeaponID(in.U8())) : in.ShortText();
  session.WriteLog("  - ID: {\\cf2 " + w.ID + "}");
  // A 32-bit value (versions 233 to 261) or a byte (version 232) sits here and is read only to
  // move past it.
  if (v < 262) {
    if (v > 232) {
      in.I32();
    } else if (v == 232) {
      in.U8();
    }
  }
  w.Name = text();
  if (v < 202) {
    for (int i = 0; i < 4; ++i) in.ShortText();
  }
  // This standalone byte is later overwritten from flags1 whenever the format version is above
  // 260.
  if (v >= 231 && v <= 260) w.AutoEnable = in.U8() != 0;
  if (v >= 220 && v <= 229) ReadAssociatedStructures(session, in, set, w);

  const int flags1 = in.U8();
  // These two bits are tested against the file's format version, not the record version v.
  if (formatVersion > 263) w.Ignore = Has(flags1, 5);
  if (formatVersion > 260) w.AutoEnable = Has(flags1, 4);
  if (v >= 265) {
    w.TechLevel = static_cast<std::int16_t>((flags1 >> 1) & 7);
  } else {
    // Before version 265 the tech bits ran in reverse, e.g. flags1 with only bit 3 set gives
    // TechLevel 1.
    w.TechLevel = static_cast<std::int16_t>(Bit(Has(flags1, 3), 0) | Bit(Has(flags1, 2), 1) |
                                            Bit(Has(flags1, 1), 2));
  }
  w.DesignWindow = Has(flags1, 0);

  w.Type = in.U8();
  w.Cost = in.I16();
  w.BuildTime = in.I16();
  w.BodyPts = in.I16();
  w.Weight = in.I32();
  w.VTOLSalvoes = in.I16();
  if (v > 262) {
    w.RotateDown = in.U8();
    w.RotateUp = in.U8();
  } else {
    // Before version 263 each rotation value was an I16, with rotate side meaning any positive
    // value.
    w.RotateSide = in.I16() > 0;
    w.RotateDown = ByteOf(in.I16());
    w.RotateUp = ByteOf(in.I16());
  }
  // Ranges were 16-bit before version 210.
  if (v < 210) {
    w.MinimumRange = in.I16();
    w.ShortRange = in.I16();
    w.LongRange = in.I16();
  } else {
    w.MinimumRange = in.I32();
    w.ShortRange = in.I32();
    w.LongRange = in.I32();
  }
  w.ShortHit = in.I16();
  w.LongHit = in.I16();

  const int flags2 = in.U8();
  // The ground and aircraft bits changed places at version 265.
  const bool ground = v >= 265 ? Has(flags2, 6) : Has(flags2, 7);
  const bool aircraft = v >= 265 ? Has(flags2, 7) : Has(flags2, 6);
  w.Targets = static_cast<std::int16_t>(Bit(ground, 0) | Bit(aircraft, 1));
  w.ShotFacesCam = Has(flags2, 5);
  w.FlightPath = static_cast<std::int16_t>(flags2 & 7);
  if (v > 262) {
    w.RotateSide = Has(flags2, 4);
    w.UseMoving = Has(flags2, 3);
  } else {
    // Before version 263 either bit 3 or bit 4 meant UseMoving, because RotateSide came from its
    // own I16 above.
    w.UseMoving = Has(flags2, 3) || Has(flags2, 4);
  }

  w.Airspeed = in.I16();
  w.IDFHeight = in.I16();
  w.ShotVisible = in.I16();
  w.ShotRecoil = in.I16();
  w.Firepower = in.I16();

  const int warhead = in.U8();
  w.WeaponClass = Has(warhead, 1) ? 1 : 0;
  w.Warhead = static_cast<std::int16_t>(warhead >> 3);
  w.BlastRadius = in.I16();
  if (w.BlastRadius > 0) {
    w.RadiusHit = in.I16();
    w.RadiusDamage = in.I16();
  }

  const int explosion = in.U8();
  w.ExploFacesCam = Has(explosion, 7);
  w.ExploLight = Has(explosion, 6);
  w.ExploSize = in.U8();
  w.ImpactVisible = in.I16();
  w.IncenSize = in.I16();
  w.IncenDamage = in.I16();
  w.Incendiary = in.I16();
  w.ShotReload = in.I16();
  w.SalvoFire = in.U8();
  w.SalvoReload = in.I16();

  w.ExploHitGFX = text();
  w.ExploMissGFX = text();
  // A "*" name repeats the previous effect. The splash test runs after the miss name is resolved,
  // so a chain of "*" ends at the hit effect.
  if (w.ExploMissGFX == "*") w.ExploMissGFX = w.ExploHitGFX;
  w.ExploSplashGFX = text();
  if (w.ExploSplashGFX == "*") w.ExploSplashGFX = w.ExploMissGFX;
  w.MuzzleGFX = text();
  w.TurretGFX = text();
  w.FiringGFX = text();
  w.ShotGFX = text();
  w.HitPoints = in.I16();
  w.Explosions = in.I16();
  w.TrailGFX = text();
  w.FiringSoundFX = text();
  w.ExploSoundFX = text();
  // Version 251 records carry two trailing bytes that are skipped.
  if (v == 251) in.Skip(2);
  return w;
}

}  // namespace

void SaveWeps(Session& session, BinaryWriter& out, DataSet& set) {
  WriteKindRecords(session, out, set.Weapons, kWeaponTag, kWeaponRecordVersion, "SaveWeps",
                   [&](const WeaponData& weapon) { WriteWeaponBody(session, out, weapon); });
}

int ReadWeaponRecords(Session& session, BinaryReader& in, DataSet& set, int formatVersion) {
  FramedKind kind{"Weapon", "weapons", kWeaponsLoaded, 0, {}};
  kind.OldGroupReplaces = true;
  return ReadFramedRecords(session, in, set, set.Weapons, formatVersion, kind, [&](int v) {
    return ReadWeaponBody(session, in, set, v, formatVersion);
  });
}

}  // namespace tb
