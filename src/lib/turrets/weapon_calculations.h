#pragma once

// What the weapons editor works out for display and the rules it applies while a value is
// typed, on plain values so that they run without widgets: rates of fire, drop time, payload,
// shot time, line of sight, upgraded values, the conversions between box values and stored
// values, the limits of each field, and the texts of the stock values that the help display
// shows.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tb {

struct WeaponData;
struct WeaponUpgrades;

// ---- Units and conversions

// Distances: 128 game units to one map square. A distance box shows its value in squares
// ("sq.", factor 128) or in game units ("dst", factor 1).
inline constexpr int kUnitsPerSquare = 128;
inline constexpr int kSquareFactor = 128;
inline constexpr int kDistanceFactor = 1;
// The caption of a unit button for a factor, and the factor a click turns it to.
std::string_view UnitCaption(int factor);
int ToggledUnitFactor(int factor);

// The stored whole number for a typed value: value x factor, rounded half to even. Times in
// seconds use the factor 10 (tenths of a second), build times too (shown divided by 10).
long long StoredFromTyped(double typed, int factor);
// The box text of a stored value: value / factor, as short as it reads back exactly.
std::string BoxTextOfStored(long long stored, int factor);
// A time in tenths of a second, or a build time in build points, shown divided by 10 with one
// decimal ("0.0").
std::string TenthsText(long long tenths);

// ---- Limits applied while a value is typed

// The largest distance a range box takes, in the box's own unit.
inline constexpr double kMaxRangeTyped = 50000;
// Blast size and burn radius: at most this many game units (the project record keeps them as
// 16 bits).
inline constexpr long long kMaxRadiusUnits = 32000;
// Burn time: at most 600 seconds.
inline constexpr double kMaxBurnSeconds = 600;
// Elevation limits "Uphill" / "Downhill": 0 to 90 degrees.
inline constexpr int kMaxElevation = 90;

// A value kept within the 16 bits the project record stores it in (hit chances and damage of
// blast and fire).
long long ClampToRecord16(long long value);
// "Uphill" / "Downhill": below 0 becomes 0, above 90 becomes 90.
int ClampElevation(long long degrees);
// A radius typed in a box with `factor`: the stored units, at most kMaxRadiusUnits (negative
// values become 0).
long long RadiusUnitsFromTyped(double typed, int factor);

// ---- Check box rules

// "Ground Targets" (bit 1) and "Aerial Targets" (bit 2): one of the two always stays ticked.
// Returns the new bit set after `bit` was ticked or unticked.
int ToggleTargets(int targets, int bit, bool ticked);
// "Tech Lev. 1" to "Tech Lev. 3" (bits 1, 2, 4): at least one stays ticked.
int ToggleTechLevel(int levels, int bit, bool ticked);

// ---- Salvo, payload, blast and incendiary options

// Choosing "Salvo Fire": a shots box showing 0 gets the stock shots when above 0, else 2; a
// salvo-reload box showing 0 gets the stock salvo reload in seconds when above 0, else 5.0.
// Each text is empty when its box keeps what it shows.
struct SalvoBoxes {
  std::string Shots;
  std::string SalvoReload;
};
SalvoBoxes SalvoFireBoxes(double shotsShown, double salvoReloadShown, const WeaponData& stock);
// Choosing "Aircraft Weapon": a payload box showing 0 gets the stock payload when not 0, else
// 2; empty when the box keeps what it shows.
std::string AircraftPayloadBox(double payloadShown, const WeaponData& stock);
// Whether the salvo reload may be stored: the chosen option agrees with the shots box
// ("Salvo Fire" with shots above 0, "Single Fire" with shots 0).
bool SalvoReloadStorable(bool salvoChosen, double shotsShown);
// Ticking "Blast Radius" while the size is 0: the stock blast radius when above 0, else 64
// units; in game units.
long long BlastUnitsWhenTicked(const WeaponData& stock);
// Ticking "Incendiary Effect" while the time is 0: the stock burn time in seconds when above 0,
// else 1 second; as the box text.
std::string BurnTimeBoxWhenTicked(const WeaponData& stock);

// ---- Range consistency, all in game units

struct Ranges {
  long long Minimum = 0;
  long long Short = 0;
  long long Maximum = 0;
  bool operator==(const Ranges&) const = default;
};
// What is wrong with each of the three ranges, empty when nothing: a minimum above the short
// or the maximum range, a short range above the maximum. Each conflict is named in both boxes
// it involves ("Above Max. Range"); several are joined by "; ". The ranges stay as typed, so
// that they can be entered in any order.
struct RangeConflicts {
  std::string Minimum;
  std::string Short;
  std::string Maximum;
  bool Any() const { return !Minimum.empty() || !Short.empty() || !Maximum.empty(); }
  bool operator==(const RangeConflicts&) const = default;
};
RangeConflicts RangeConflictsOf(const Ranges& ranges);

// ---- Calculated displays

// Shots per minute and the reload times behind them.
struct RateOfFire {
  double ShotSeconds = 0;   // s, at least 0.25
  double SalvoSeconds = 0;  // r, at least s
  int PerMinute = 0;        // 60 / period, truncated
};
// `upgradePercent` 0 gives the plain figures; above 0 the times are divided by
// (1 + percent / 100) and kept at their lower limits again.
RateOfFire RateOfFireOf(int shotReload, int salvoReload, int salvoFire, double upgradePercent);
// "Rate of Fire -> Upgraded ROF:": "30 /min", or "30 -> 36 /min" with an upgrade.
std::string RateOfFireText(const WeaponData& weapon, double upgradePercent);
// The "->" boxes beside the reloads: the (upgraded) shot time, and the (upgraded) salvo time
// when the weapon fires salvoes (else empty); "#0.00".
std::string UpgradedShotReloadText(const WeaponData& weapon, double upgradePercent);
std::string UpgradedSalvoReloadText(const WeaponData& weapon, double upgradePercent);

// "Drop Time (VTOL):" for a full payload: "N / A" without a payload, " < 1 sec",
// " > 10 minutes", else "2min 4.5sec".
std::string DropTimeText(const WeaponData& weapon);
// "VTOL Payload:": "N / A", "> 1 thousand" from 1000 up, else "12 shots".
std::string PayloadText(const WeaponData& weapon);
// "Shot ETA:": maximum range / flight speed: "< 0.1 sec" or "6.626 sec".
std::string ShotTimeText(const WeaponData& weapon);
// "Line of Sight:": "100%" up to 1024 units, "0%" with a minimum range above it, else the
// share of the range band inside 1024 units.
std::string LineOfSightText(const WeaponData& weapon);

// "Firepower -> Upgraded": firepower x (1 + percent / 100), rounded; "Lethal" when negative,
// else "##,##0".
std::string UpgradedDamageText(int firepower, double damagePercent);
// Beside a hit box: hit x (accuracy + 100) / 100, rounded, at most 999.
std::string UpgradedHitText(int hit, double accuracyPercent);
// Beside "Durability": body points x (percent / 100 + 1), rounded.
std::string UpgradedDurabilityText(long long bodyPoints, double durabilityPercent);

// The weapon's upgrades pop-up: the heading ("Cannon Upgrades:", "Laser Upgrades:") or "No
// upgrades", and the lines shown below it.
struct UpgradeMenu {
  std::string Heading;
  bool HeadingEnabled = false;
  std::string Firepower;   // "Firepower +25%", empty when there is none
  std::string Accuracy;    // "Accuracy +10%" or "Accuracy +10% (SR) +20% (LR)"
  std::string RateOfFire;  // "ROF +15%"
};
UpgradeMenu WeaponUpgradeMenu(int weaponType, const WeaponUpgrades& upgrades);

// ---- Texts of the stock values (the "def=" tags)

// A range: "44.00 sq. (5,632 dst.)".
std::string RangeDefaultText(long long units);
// A blast size: "0.50 sq. (64 dst.)".
std::string BlastDefaultText(long long units);
// A hit chance: "85%".
std::string HitDefaultText(long long percent);
// Damage of blast or fire: "-1 (Lethal)" when negative, else the number.
std::string DamageDefaultText(long long damage);

// ---- Formats

// VB-style number formats used above: "#,##0" groups thousands with commas; "#.00" leaves out
// a leading zero; "0.0##" keeps one to three decimals.
std::string FormatGrouped(long long value);
std::string FormatHashDot00(double value);
std::string FormatZeroDot0Hashes(double value);

}  // namespace tb
