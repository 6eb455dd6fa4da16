/*
 * Formats weapons as readable text blocks. Block collects key + value + CR LF lines, and
 * WeaponTextBlock writes a weapon's fields in a fixed order with units, percent signs and Yes/No
 * words. Some lines appear only when their value makes them matter. AppendWeaponText adds the
 * blocks of the project's weapons from index 1 on, and WriteWeaponText puts them after the
 * plain-text header in a new file.
 */
#include "turrets/weapon_text.h"

#include <array>

#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"
#include "data/data_set.h"
#include "data/plain_text_header.h"
#include "turrets/weapon_data.h"
#include "turrets/weapon_stats.h"

namespace tb {

namespace {

// Indexed by the stored Warhead number; this list is separate from the standard's warhead rows
// used by the stats line.
constexpr std::array<std::string_view, 6> kWarheads{
    "Anti Personnel", "Anti Tank", "Artillery Round", "Bunker Buster", "Flamer", "Anti Aircraft"};

std::string YesNo(bool value) {
  return value ? "Yes" : "No";
}

// Tenths of a second (or of a unit) as a decimal number without trailing zeros: 25 gives 2.5.
std::string Tenths(long long value) {
  return FormatNumber(static_cast<double>(value) / 10.0);
}

// Called as line(key, value); the key is written exactly as given, so each key carries its own
// indent and "=".
class Block {
 public:
  void operator()(std::string_view key, std::string_view value) {
    text_ += key;
    text_ += value;
    text_ += kCrLf;
  }
  void operator()(std::string_view key, long long value) { (*this)(key, FormatInt(value)); }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

}  // namespace

std::string_view WarheadListText(int warhead) {
  if (warhead < 0 || warhead >= static_cast<int>(kWarheads.size())) return {};
  return kWarheads[static_cast<std::size_t>(warhead)];
}

std::string WeaponTextBlock(const WeaponData& w) {
  Block line;
  // The empty first line separates this block from the one before.
  line("", "");
  line("Begin Weapon.", w.ID);
  line("  .Name=", w.Name);
  line("  .Type=", WeaponTypeListText(w.Type));
  // TechLevel is a bit set in which 1, 2 and 4 stand for tech 1, 2 and 3, so 5 shows Tech1 and
  // Tech3 as Yes.
  line("  .Tech1=", YesNo((w.TechLevel & 1) != 0));
  line("  .Tech2=", YesNo((w.TechLevel & 2) != 0));
  line("  .Tech3=", YesNo((w.TechLevel & 4) != 0));
  line("  .AutoEnable=", YesNo(w.AutoEnable));
  line("  .DesignWindow=", YesNo(w.DesignWindow));
  line("  .Cost=", w.Cost);
  line("  .BuildTime=", w.BuildTime);
  line("  .BodyPts=", w.BodyPts);
  line("  .Weight=", w.Weight);
  line("  .RotateSide= ", YesNo(w.RotateSide));
  line("  .RotateUp=", w.RotateUp);
  line("  .RotateDown=", w.RotateDown);
  line("  .MinimumRange=", w.MinimumRange);
  line("  .ShortRange=", w.ShortRange);
  line("  .LongRange=", w.LongRange);
  line("  .ShortHit=", FormatInt(w.ShortHit) + "%");
  line("  .LongHit=", FormatInt(w.LongHit) + "%");
  line("  .TargetGround=", YesNo((w.Targets & 1) != 0));
  line("  .TargetAircraft=", YesNo((w.Targets & 2) != 0));
  line("  .UseMoving=", YesNo(w.UseMoving));
  line("  .FlightPath=", FlightPathListText(w.FlightPath));
  line("  .Airspeed=", w.Airspeed);
  line("  .IDFHeight=", w.IDFHeight);
  line("  .ShotVisible=", Tenths(w.ShotVisible));
  line("  .ShotRecoil=", w.ShotRecoil);
  line("  .Firepower=", w.Firepower);
  // Only WeaponClass 1 prints Thermal; 0 and any other value print Kinetic.
  line("  .Warhead=", std::string(w.WeaponClass == 1 ? "Thermal " : "Kinetic ") +
                          std::string(WarheadListText(w.Warhead)));
  line("  .BlastRadius=", w.BlastRadius);
  // RadiusHit and RadiusDamage are shown only for a positive blast radius.
  if (w.BlastRadius > 0) {
    line("  .RadiusHit=", w.RadiusHit);
    line("  .RadiusDamage=", w.RadiusDamage);
  }
  line("  .ImpactVisible=", w.ImpactVisible);
  line("  .Incendiary=", Tenths(w.Incendiary) + " sec");
  // IncenSize and IncenDamage are shown only for a positive burn time.
  if (w.Incendiary > 0) {
    line("  .IncenSize=", w.IncenSize);
    line("  .IncenDamage=", w.IncenDamage);
  }
  line("  .ShotReload=", Tenths(w.ShotReload) + " sec");
  // A SalvoFire of 0 or 1 prints 0 and no reload. A SalvoFire of 4 prints "4 shots" and the salvo
  // reload in seconds.
  if (w.SalvoFire < 2) {
    line("  .SalvoFire=", "0");
  } else {
    line("  .SalvoFire=", FormatInt(w.SalvoFire) + " shots");
    line("  .SalvoReload=", Tenths(w.SalvoReload) + " sec");
  }
  // This separate line appears whenever SalvoFire or VTOLSalvoes is positive, in addition to any
  // .SalvoReload line above.
  if (w.SalvoFire > 0 || w.VTOLSalvoes > 0) {
    line("  Salvo Reload Time=", Tenths(w.SalvoReload) + " sec");
  }
  if (w.VTOLSalvoes > 0) line("  VTOL Salvoes=", w.VTOLSalvoes);
  line("  .TurretGFX=", w.TurretGFX);
  line("  .MuzzleGFX=", w.MuzzleGFX);
  line("  .FiringGFX=", w.FiringGFX);
  line("  .FiringSoundFX=", w.FiringSoundFX);
  line("  .ShotGFX=", w.ShotGFX);
  line("  .ShotFacesCam=", YesNo(w.ShotFacesCam));
  line("  .ExploHitGFX=", w.ExploHitGFX);
  line("  .ExploMissGFX=", w.ExploMissGFX);
  line("  .ExploSplashGFX=", w.ExploSplashGFX);
  line("  .ExploSoundFX=", w.ExploSoundFX);
  line("  .ExploFacesCam=", YesNo(w.ExploFacesCam));
  line("  .ExploSize=", FormatInt(w.ExploSize) + "%");
  line("  .ExploLight=", YesNo(w.ExploLight));
  line("End Weapon", "");
  return line.Take();
}

void AppendWeaponText(const DataSet& project, std::string& text) {
  const auto& weapons = project.Weapons.Items;
  // Item 0 is left out; the blocks start at index 1.
  for (std::size_t i = 1; i < weapons.size(); ++i) text += WeaponTextBlock(weapons[i]);
}

int WriteWeaponText(Session& session, const std::string& path) {
  std::string text;
  AppendPlainTextHeader(session, text);
  AppendWeaponText(session.ProjectSet, text);
  return WritePlainTextFile(session, path, text);
}

}  // namespace tb
