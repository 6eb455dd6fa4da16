/*
 * Formats what the commander pages show of a reference weapon, and computes the three Brain.txt
 * differences. BrainDifferences subtracts the weapon's cost, build time and weight from the
 * commander's in long long, so an int16 or int32 difference cannot overflow. The range and EMP
 * texts divide unit values by kUnitsPerSquare. The firepower text looks up the warhead's name in
 * the session's standard warhead table.
 */
#include "turrets/commander_calculations.h"

#include "core/numbers.h"
#include "core/session.h"
#include "turrets/commander_data.h"
#include "turrets/weapon_calculations.h"
#include "turrets/weapon_data.h"

namespace tb {

namespace {

constexpr int kEmpType = 16;

}  // namespace

std::array<long long, 3> BrainDifferences(const CommanderData& c, const WeaponData* weapon) {
  if (c.UseRef || !weapon) return {0, 0, 0};
  return {static_cast<long long>(c.Cost) - weapon->Cost,
          static_cast<long long>(c.BuildTime) - weapon->BuildTime,
          static_cast<long long>(c.Weight) - weapon->Weight};
}

std::string SignedText(long long value) {
  return value > 0 ? "+" + FormatInt(value) : FormatInt(value);
}

std::string ReferenceRangeText(const WeaponData& weapon) {
  return FormatFixed(static_cast<double>(weapon.MinimumRange) / kUnitsPerSquare, 2) + " - " +
         FormatFixed(static_cast<double>(weapon.LongRange) / kUnitsPerSquare, 2) + " sq.";
}

std::string ReferenceFirepowerText(const Session& session, const WeaponData& weapon) {
  if (weapon.Type == kEmpType) {
    if (weapon.BlastRadius <= 0) return "EMP Effect";
    return FormatFixed(static_cast<double>(weapon.BlastRadius) / kUnitsPerSquare, 1) +
           " sq. EMP effect";
  }
  std::string warhead;
  // Warhead n is read from row n + 1. A warhead outside 0..kWarheadRows-1 leaves the name empty,
  // as in "45 (Kinetic, )".
  if (weapon.Warhead >= 0 && weapon.Warhead < kWarheadRows) {
    warhead = session.StandardSet.Warheads.Rows[static_cast<std::size_t>(weapon.Warhead) + 1].Name;
  }
  return FormatInt(weapon.Firepower) + " (" +
         (weapon.WeaponClass != 0 ? "Thermal, " : "Kinetic, ") + warhead + ")";
}

}  // namespace tb
