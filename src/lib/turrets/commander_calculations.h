#pragma once

// What the commander pages of the weapons editor show of a commander's reference weapon: its
// range band and its firepower; and the amounts Brain.txt carries for a commander.

#include <array>
#include <string>

namespace tb {

struct Session;
struct CommanderData;
struct WeaponData;

// Brain.txt holds a commander's build power, build points and weight as differences from its
// reference weapon (`weapon`; nullptr when the weapons have none of its ID), in this order; all
// three are 0 when the commander takes the weapon's values or has no weapon to differ from.
std::array<long long, 3> BrainDifferences(const CommanderData& commander, const WeaponData* weapon);
// A difference as written, with its sign: "+50", "-5", "0".
std::string SignedText(long long value);

// "<minimum> - <long> sq.", each in map squares with two decimals ("0.00 - 7.50 sq.").
std::string ReferenceRangeText(const WeaponData& weapon);
// The firepower and what it is: "45 (Kinetic, Anti Tank)" / "(Thermal, ...)"; an EMP weapon
// (type 16) "EMP Effect" without a blast radius, else "1.5 sq. EMP effect".
std::string ReferenceFirepowerText(const Session& session, const WeaponData& weapon);

}  // namespace tb
