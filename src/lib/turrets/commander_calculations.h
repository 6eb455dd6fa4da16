#pragma once

// What the commander pages of the weapons editor show of a commander's reference weapon: its
// range band and its firepower.

#include <string>

namespace tb {

struct Session;
struct WeaponData;

// "<minimum> - <long> sq.", each in map squares with two decimals ("0.00 - 7.50 sq.").
std::string ReferenceRangeText(const WeaponData& weapon);
// The firepower and what it is: "45 (Kinetic, Anti Tank)" / "(Thermal, ...)"; an EMP weapon
// (type 16) "EMP Effect" without a blast radius, else "1.5 sq. EMP effect".
std::string ReferenceFirepowerText(const Session& session, const WeaponData& weapon);

}  // namespace tb
