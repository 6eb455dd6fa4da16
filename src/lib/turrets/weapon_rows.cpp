/*
 * Converts weapons between the master database's row form and WeaponData. ReadWeaponRows hands the
 * shared ReadKindRows loop the standard's weapon array and ReadWeaponRowValues as its per-row
 * reader. WriteWeaponRows hands WriteDatabaseFile a loop that calls WriteWeaponRow for each weapon
 * of the tool set. The value order in ReadWeaponRowValues and WriteWeaponRow must match one for
 * one; the writer also emits the ID first, which the reader leaves to ReadKindRows. The seven
 * model names pass through ModelNameFromRow and ModelNameForRow, while the trail name is kept as
 * written.
 */
#include "turrets/weapon_rows.h"

#include "core/numbers.h"
#include "core/session.h"
#include "data/database_file.h"
#include "data/dtb_values.h"
#include "data/kind_rows.h"
#include "turrets/weapon_data.h"

namespace tb {

namespace {

// Passed to ReadKindRows as the null weapon's ID; it holds the same text as kNullWeaponId in
// weapon_stats.h.
constexpr std::string_view kNullWeapon = "ZNULLWEAPON";

// Reads the next text value as a model name; used for the seven GFX values but not for TrailGFX.
std::string Model(RowReader& row) {
  return ModelNameFromRow(row.Text());
}

}  // namespace

void ReadWeaponRowValues(RowReader& row, WeaponData& w) {
  w.Name = row.Text();
  w.TechLevel = row.I16();
  w.Cost = row.I16();
  w.BuildTime = row.I16();
  w.Weight = row.I32();
  w.HitPoints = row.I16();
  w.SystemPoints = row.I16();
  w.BodyPts = row.I32();
  w.MuzzleGFX = Model(row);
  w.TurretGFX = Model(row);
  w.FiringGFX = Model(row);
  w.ShotGFX = Model(row);
  w.ExploHitGFX = Model(row);
  w.ExploMissGFX = Model(row);
  w.ExploSplashGFX = Model(row);
  w.TrailGFX = row.Text();
  w.ShortRange = row.I32();
  w.LongRange = row.I32();
  w.ShortHit = row.I16();
  w.LongHit = row.I16();
  w.ShotReload = row.I16();
  w.Explosions = row.I16();
  w.SalvoFire = row.I16();
  w.SalvoReload = row.I16();
  w.Firepower = row.I16();
  w.BlastRadius = row.I32();
  w.RadiusHit = row.I32();
  w.RadiusDamage = row.I32();
  w.Incendiary = row.I32();
  w.IncenSize = row.I32();
  w.IncenDamage = row.I32();
  w.ShotVisible = row.I16();
  w.ImpactVisible = row.I32();
  w.Airspeed = row.I16();
  w.IDFHeight = row.I16();
  w.UseMoving = row.Truth();
  w.WeaponClass = row.I16();
  w.Type = row.I16();
  w.FlightPath = row.I16();
  w.Warhead = row.I16();
  w.RotateSide = row.Truth();
  w.RotateUp = row.U8();
  w.RotateDown = row.U8();
  w.ExploFacesCam = row.Truth();
  w.ShotFacesCam = row.Truth();
  w.ShotRecoil = row.I32();
  w.MinimumRange = row.I32();
  w.ExploLight = row.Truth();
  w.ExploSize = row.U8();
  // The row holds ground and aircraft targeting as two truth values; they are packed into Targets
  // as bit 1 for ground and bit 2 for aircraft, so a weapon that targets both gets 3.
  const bool ground = row.Truth();
  const bool aircraft = row.Truth();
  w.Targets = static_cast<std::int16_t>((ground ? 1 : 0) + (aircraft ? 2 : 0));
  w.VTOLSalvoes = row.I16();
  w.DesignWindow = row.Truth();
  w.FiringSoundFX = row.Text();
  w.ExploSoundFX = row.Text();
}

void WriteWeaponRow(DtbWriter& out, const WeaponData& w) {
  out.Text(w.ID).Text(w.Name).Number(w.TechLevel).Number(w.Cost).Number(w.BuildTime);
  out.Number(w.Weight).Number(w.HitPoints).Number(w.SystemPoints).Number(w.BodyPts);
  for (const std::string* model : {&w.MuzzleGFX, &w.TurretGFX, &w.FiringGFX, &w.ShotGFX,
                                   &w.ExploHitGFX, &w.ExploMissGFX, &w.ExploSplashGFX}) {
    out.Text(ModelNameForRow(*model));
  }
  out.Text(w.TrailGFX);
  out.Number(w.ShortRange).Number(w.LongRange).Number(w.ShortHit).Number(w.LongHit);
  out.Number(w.ShotReload).Number(w.Explosions).Number(w.SalvoFire).Number(w.SalvoReload);
  out.Number(w.Firepower).Number(w.BlastRadius).Number(w.RadiusHit).Number(w.RadiusDamage);
  out.Number(w.Incendiary).Number(w.IncenSize).Number(w.IncenDamage).Number(w.ShotVisible);
  out.Number(w.ImpactVisible).Number(w.Airspeed).Number(w.IDFHeight);
  out.Truth(w.UseMoving, true).Number(w.WeaponClass).Number(w.Type).Number(w.FlightPath);
  // RotateSide is written as the number 180 or 0, not as a truth value.
  out.Number(w.Warhead).Number(w.RotateSide ? 180 : 0).Number(w.RotateUp).Number(w.RotateDown);
  out.Truth(w.ExploFacesCam, true).Truth(w.ShotFacesCam, true).Number(w.ShotRecoil);
  out.Number(w.MinimumRange).Truth(w.ExploLight, true).Number(w.ExploSize);
  // Targets is split back into the ground and aircraft truth values, in the order
  // ReadWeaponRowValues reads them.
  out.Truth((w.Targets & 1) != 0).Truth((w.Targets & 2) != 0).Number(w.VTOLSalvoes);
  out.Truth(w.DesignWindow, true).Text(w.FiringSoundFX).Text(w.ExploSoundFX);
  out.EndRow();
}

// The version argument is not used, and the row reader returns true for every row.
int ReadWeaponRows(Session& session, DtbReader& reader, int mode, int /*version*/) {
  return ReadKindRows(session, reader, mode, session.StandardSet.Weapons, kNullWeapon, "weapons",
                      [](RowReader& row, WeaponData& weapon) {
                        ReadWeaponRowValues(row, weapon);
                        return true;
                      });
}

// Writes every item of the tool set's weapon array, in array order.
int WriteWeaponRows(Session& session) {
  return WriteDatabaseFile(session, ComponentKind::Weapon, "Weapons",
                           [](DtbWriter& out, const DataSet& tools) {
                             for (const WeaponData& w : tools.Weapons.Items) WriteWeaponRow(out, w);
                           });
}

}  // namespace tb
