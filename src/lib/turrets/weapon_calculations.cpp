/*
 * Pure helpers for the weapons editor, working on record values and upgrade percents passed in,
 * without touching the session. They convert between typed box text and stored record units, clamp
 * values to record limits, keep check-box bit sets from going empty, and fill default boxes when
 * an option is ticked. They also list range conflicts, and compute the displays for rate of fire,
 * drop time, payload, shot time, line of sight and upgraded values, along with the upgrade menu
 * and the number formats those texts use.
 */
#include "turrets/weapon_calculations.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "turrets/weapon_data.h"
#include "turrets/weapon_stats.h"
#include "turrets/weapon_upgrades.h"

namespace tb {

namespace {

// Each shot's interval is kept to at least this.
constexpr double kShortestShot = 0.25;  // seconds: at most 240 shots a minute
// The range, in record units, that LineOfSightText compares the weapon's ranges with.
constexpr long long kSightUnits = 1024;
constexpr long long kDefaultBlastUnits = 64;
constexpr int kDefaultShots = 2;
constexpr int kDefaultPayload = 2;

// Tenths of a second in a weapon record as seconds.
double Seconds(long long tenths) {
  return static_cast<double>(tenths) / 10.0;
}

// A percent figure as the pop-up and the texts show it ("25", "12.5").
std::string Percent(double value) {
  return FormatNumber(value) + "%";
}

}  // namespace

// ---- Units and conversions

std::string_view UnitCaption(int factor) {
  return factor == kSquareFactor ? "sq." : "dst";
}

int ToggledUnitFactor(int factor) {
  return factor == kSquareFactor ? kDistanceFactor : kSquareFactor;
}

long long StoredFromTyped(double typed, int factor) {
  // The typed value is scaled by the unit factor and rounded half to even, so a typed 2.5 with a
  // factor of 10 is stored as 25.
  return RoundHalfEven(typed * factor);
}

std::string BoxTextOfStored(long long stored, int factor) {
  // A factor of 1 or less shows the stored integer unchanged.
  if (factor <= 1) return FormatInt(stored);
  return FormatNumber(static_cast<double>(stored) / factor);
}

std::string TenthsText(long long tenths) {
  return FormatFixed(Seconds(tenths), 1);
}

// ---- Limits

long long ClampToRecord16(long long value) {
  return std::clamp<long long>(value, -32768, 32767);
}

int ClampElevation(long long degrees) {
  return static_cast<int>(std::clamp<long long>(degrees, 0, kMaxElevation));
}

long long RadiusUnitsFromTyped(double typed, int factor) {
  return std::clamp<long long>(StoredFromTyped(typed, factor), 0, kMaxRadiusUnits);
}

// ---- Check box rules

int ToggleTargets(int targets, int bit, bool ticked) {
  int result = ticked ? (targets | bit) : (targets & ~bit);
  // Bits 1 and 2 can't both be cleared: with targets 1, unticking bit 1 gives 0 and bit 1 is set
  // again; with targets 3, unticking bit 2 gives 1.
  if ((result & 3) == 0) result |= bit;
  return result;
}

int ToggleTechLevel(int levels, int bit, bool ticked) {
  int result = ticked ? (levels | bit) : (levels & ~bit);
  // This is the same rule as ToggleTargets, over the three bits of mask 7.
  if ((result & 7) == 0) result |= bit;
  return result;
}

// ---- Options

SalvoBoxes SalvoFireBoxes(double shotsShown, double salvoReloadShown, const WeaponData& stock) {
  SalvoBoxes boxes;
  // Boxes are filled only when the shown value is 0, from the stock value where it is positive,
  // else 2 shots and "5.0" seconds; a box left empty keeps what it shows.
  if (shotsShown == 0) {
    boxes.Shots = FormatInt(stock.SalvoFire > 0 ? stock.SalvoFire : kDefaultShots);
  }
  if (salvoReloadShown == 0) {
    boxes.SalvoReload = stock.SalvoReload > 0 ? TenthsText(stock.SalvoReload) : "5.0";
  }
  return boxes;
}

std::string AircraftPayloadBox(double payloadShown, const WeaponData& stock) {
  // An empty result leaves a payload box that already holds a value unchanged.
  if (payloadShown != 0) return {};
  return FormatInt(stock.VTOLSalvoes != 0 ? stock.VTOLSalvoes : kDefaultPayload);
}

bool SalvoReloadStorable(bool salvoChosen, double shotsShown) {
  // The salvo reload can be stored only when the salvo option and a nonzero shot count agree.
  return salvoChosen == (shotsShown != 0);
}

long long BlastUnitsWhenTicked(const WeaponData& stock) {
  return stock.BlastRadius > 0 ? stock.BlastRadius : kDefaultBlastUnits;
}

std::string BurnTimeBoxWhenTicked(const WeaponData& stock) {
  return stock.Incendiary > 0 ? FormatNumber(Seconds(stock.Incendiary)) : "1";
}

// ---- Ranges

namespace {

void AddReason(std::string& reasons, std::string_view reason) {
  if (!reasons.empty()) reasons += "; ";
  reasons += reason;
}

}  // namespace

// Each pair is checked on its own, so one field can collect two reasons. For example, Minimum 10,
// Short 5 and Maximum 8 give Minimum "Above Short Range; Above Max. Range" and give both Short and
// Maximum "Below Min. Range".
RangeConflicts RangeConflictsOf(const Ranges& ranges) {
  RangeConflicts conflicts;
  if (ranges.Minimum > ranges.Short) {
    AddReason(conflicts.Minimum, "Above Short Range");
    AddReason(conflicts.Short, "Below Min. Range");
  }
  if (ranges.Minimum > ranges.Maximum) {
    AddReason(conflicts.Minimum, "Above Max. Range");
    AddReason(conflicts.Maximum, "Below Min. Range");
  }
  if (ranges.Short > ranges.Maximum) {
    AddReason(conflicts.Short, "Above Max. Range");
    AddReason(conflicts.Maximum, "Below Short Range");
  }
  return conflicts;
}

// ---- Calculated displays

RateOfFire RateOfFireOf(int shotReload, int salvoReload, int salvoFire, double upgradePercent) {
  double s = std::max(Seconds(shotReload), kShortestShot);
  // The salvo reload is never shorter than the shot reload.
  double r = std::max(Seconds(salvoReload), s);
  if (upgradePercent > 0) {
    // A 50% upgrade divides both intervals by 1.5, and the same lower bounds are applied again
    // afterwards.
    const double speedUp = 1 + upgradePercent / 100;
    s = std::max(s / speedUp, kShortestShot);
    r = std::max(r / speedUp, s);
  }
  double period = s;
  if (salvoFire == 1) {
    period = std::max(s, r);
  } else if (salvoFire >= 2) {
    // The period is averaged over one salvo. With shot reload 5, salvo reload 30 and salvoFire 3,
    // the intervals are 0.5 s and 3 s, the period is (2 x 0.5 + 3) / 3 = 1.33 s, and the rate is
    // 45 per minute; a salvoFire of 0 or below uses the shot interval alone.
    period = ((salvoFire - 1) * s + r) / salvoFire;
  }
  RateOfFire rate;
  rate.ShotSeconds = s;
  rate.SalvoSeconds = r;
  // A tiny allowance keeps 60 / 0.3 from reading 199.
  rate.PerMinute = period < kShortestShot ? 240 : static_cast<int>(std::floor(60 / period + 1e-9));
  return rate;
}

std::string RateOfFireText(const WeaponData& weapon, double upgradePercent) {
  // The text is the plain rate, followed by " -> " and the upgraded rate only when an upgrade
  // applies.
  const RateOfFire plain = RateOfFireOf(weapon.ShotReload, weapon.SalvoReload, weapon.SalvoFire, 0);
  std::string text = FormatInt(plain.PerMinute);
  if (upgradePercent > 0) {
    const RateOfFire upgraded =
        RateOfFireOf(weapon.ShotReload, weapon.SalvoReload, weapon.SalvoFire, upgradePercent);
    text += " -> " + FormatInt(upgraded.PerMinute);
  }
  return text + " /min";
}

std::string UpgradedShotReloadText(const WeaponData& weapon, double upgradePercent) {
  return FormatFixed(
      RateOfFireOf(weapon.ShotReload, weapon.SalvoReload, weapon.SalvoFire, upgradePercent)
          .ShotSeconds,
      2);
}

std::string UpgradedSalvoReloadText(const WeaponData& weapon, double upgradePercent) {
  // A weapon without salvo fire shows no salvo reload.
  if (weapon.SalvoFire <= 0) return {};
  return FormatFixed(
      RateOfFireOf(weapon.ShotReload, weapon.SalvoReload, weapon.SalvoFire, upgradePercent)
          .SalvoSeconds,
      2);
}

std::string DropTimeText(const WeaponData& weapon) {
  if (weapon.VTOLSalvoes == 0) return "N / A";
  // Both reloads count as at least one tenth.
  const long long a = std::max<long long>(weapon.ShotReload, 1);
  const long long b = std::max<long long>(weapon.SalvoReload, 1);
  const long long salvo = weapon.SalvoFire <= 0 ? a : (weapon.SalvoFire - 1) * a + b;
  // With shot reload 10, salvo reload 40, salvoFire 2 and 3 salvoes, one salvo takes 50 tenths, t
  // is 150 - 40 - 10 = 100 tenths, and the text reads 0 min and 10 sec.
  const long long t = salvo * weapon.VTOLSalvoes - b - a;  // tenths of a second
  if (t < 1) return " < 1 sec";
  if (t > 6000) return " > 10 minutes";
  // A minute is 600 tenths, so t / 600 gives the minutes and the remainder the seconds.
  return FormatInt(t / 600) + "min " + FormatNumber(Seconds(t % 600)) + "sec";
}

std::string PayloadText(const WeaponData& weapon) {
  if (weapon.VTOLSalvoes == 0) return "N / A";
  const long long shots =
      static_cast<long long>(weapon.VTOLSalvoes) * (weapon.SalvoFire == 0 ? 1 : weapon.SalvoFire);
  if (shots >= 1000) return "> 1 thousand";
  return FormatInt(shots) + " shots";
}

std::string ShotTimeText(const WeaponData& weapon) {
  // A zero airspeed is taken as 1 so the division stays defined.
  const double speed = weapon.Airspeed == 0 ? 1 : weapon.Airspeed;
  const double seconds = weapon.LongRange / speed;
  if (seconds < 0.1) return "< 0.1 sec";
  return FormatZeroDot0Hashes(seconds) + " sec";
}

std::string LineOfSightText(const WeaponData& weapon) {
  if (weapon.LongRange <= kSightUnits) return "100%";
  if (weapon.MinimumRange > kSightUnits) return "0%";
  // This is the part of the band from Minimum to Long range that lies within sight: Minimum 512
  // and Long 1536 give (1024 - 512) / 1024, which is 50%.
  const double share = static_cast<double>(kSightUnits - weapon.MinimumRange) /
                       static_cast<double>(weapon.LongRange - weapon.MinimumRange);
  return FormatInt(std::lround(share * 100)) + "%";
}

std::string UpgradedDamageText(int firepower, double damagePercent) {
  const long long damage = RoundHalfEven(firepower * (1 + damagePercent / 100));
  // A negative firepower, such as -1, stays negative after the upgrade and reads "Lethal", as in
  // DamageDefaultText.
  if (damage < 0) return "Lethal";
  return FormatGrouped(damage);
}

std::string UpgradedHitText(int hit, double accuracyPercent) {
  const long long upgraded = RoundHalfEven(hit * (accuracyPercent + 100) / 100);
  // Upgraded accuracy is capped at 999.
  return FormatInt(std::min<long long>(upgraded, 999));
}

std::string UpgradedDurabilityText(long long bodyPoints, double durabilityPercent) {
  return FormatInt(RoundHalfEven(static_cast<double>(bodyPoints) * (durabilityPercent / 100 + 1)));
}

UpgradeMenu WeaponUpgradeMenu(int weaponType, const WeaponUpgrades& upgrades) {
  UpgradeMenu menu;
  if (upgrades.Damage > 0) menu.Firepower = "Firepower +" + Percent(upgrades.Damage);
  if (upgrades.ShortAccuracy > 0 || upgrades.LongAccuracy > 0) {
    menu.Accuracy = "Accuracy +" + Percent(upgrades.ShortAccuracy);
    // The long-range figure is added only when it differs from the short-range one.
    if (upgrades.ShortAccuracy != upgrades.LongAccuracy) {
      menu.Accuracy += " (SR) +" + Percent(upgrades.LongAccuracy) + " (LR)";
    }
  }
  if (upgrades.RateOfFire > 0) menu.RateOfFire = "ROF +" + Percent(upgrades.RateOfFire);
  menu.HeadingEnabled =
      !menu.Firepower.empty() || !menu.Accuracy.empty() || !menu.RateOfFire.empty();
  if (!menu.HeadingEnabled) {
    menu.Heading = "No upgrades";
    return menu;
  }
  std::string name(WeaponTypeListText(weaponType));
  // When the list text contains " L", the name starts at that L; otherwise the whole text is used.
  if (const auto at = name.find(" L"); at != std::string::npos) name = name.substr(at + 1);
  menu.Heading = name + " Upgrades:";
  return menu;
}

// ---- Texts of the stock values

std::string RangeDefaultText(long long units) {
  // Units are shown in squares with the leading zero dropped, so half a square reads ".50 sq.",
  // with the units grouped in brackets.
  return FormatHashDot00(static_cast<double>(units) / kUnitsPerSquare) + " sq. (" +
         FormatGrouped(units) + " dst.)";
}

std::string BlastDefaultText(long long units) {
  return FormatFixed(static_cast<double>(units) / kUnitsPerSquare, 2) + " sq. (" +
         FormatGrouped(units) + " dst.)";
}

std::string HitDefaultText(long long percent) {
  return FormatInt(percent) + "%";
}

std::string DamageDefaultText(long long damage) {
  return damage < 0 ? "-1 (Lethal)" : FormatInt(damage);
}

// ---- Formats

std::string FormatGrouped(long long value) {
  const std::string digits = FormatInt(value < 0 ? -value : value);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before each remaining group of three digits: 1234567 becomes "1,234,567" and
    // -1234 becomes "-1,234".
    if (i != 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return value < 0 ? "-" + grouped : grouped;
}

std::string FormatHashDot00(double value) {
  std::string text = FormatFixed(value, 2);
  // "0.50" becomes ".50" and "-0.25" becomes "-.25".
  if (text.starts_with("0.")) return text.substr(1);
  if (text.starts_with("-0.")) return "-" + text.substr(2);
  return text;
}

std::string FormatZeroDot0Hashes(double value) {
  std::string text = FormatFixed(value, 3);
  while (text.size() > 1 && text.back() == '0' && text[text.size() - 2] != '.') text.pop_back();
  return text;
}

}  // namespace tb
