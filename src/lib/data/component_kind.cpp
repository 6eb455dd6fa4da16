/*
 * Holds one descriptive row for each component kind from 1 to 16, plus a table of icon words. It
 * answers lookups by kind number, by section word and by icon word, each by linear search. The
 * rows are not in kind-number order, so every lookup scans rather than indexes. No row exists for
 * kind 0, so lookups of the whole set find nothing.
 */
#include "data/component_kind.h"

#include <array>

#include "core/text.h"

namespace tb {

namespace {

using K = ComponentKind;

// The Sensor and Ecm rows share one record tag, matching the single array that holds both.
constexpr std::array<ComponentKindInfo, 16> kKinds{{
    {K::Sensor, "Sr", "Sensors", "[Snsr]", 0x4, "ZNULLSENSOR", 0, 255, "sensors"},
    {K::Ecm, "Ec", "ECMs", "[Snsr]", 0x8, "ZNULLECM", 1, 255, "ECM"},
    {K::Construct, "Tk", "Trucks", "[Trck]", 0x20, "ZNULLCONSTRUCT", 0, 255, "construction"},
    {K::Repair, "Rp", "Repair", "[Repr]", 0x10, "ZNULLREPAIR", 1, 255, "repair"},
    {K::Commander, "Cr", "Brains", "[Cmdr]", 0x2, "ZNULLBRAIN", 0, 255, "commanders"},
    {K::Weapon, "Wp", "Weps", "[Wepn]", 0x1, "ZNULLWEAPON", 0, 255, "weapons"},
    {K::Structure, "Sx", "Strux", "[Strx]", 0x200, "", 0, 255, "structures"},
    {K::Chassis, "By", "Bodys", "[Body]", 0x40, "ZNULLBODY", 0, 255, "chassis"},
    {K::Propulsion, "Pr", "Props", "[Prpl]", 0x80, "ZNULLPROP", 0, 255, "propulsion"},
    {K::Template, "Ut", "Units", "[Unit]", 0x100, "ZNULLDESIGN", 0, 255, "unit templates"},
    {K::Warheads, "", "Modify", "[WarH]", 0x2000, "", 0, 0, "warheads"},
    {K::Terrain, "", "Terrain", "[TTyp]", 0x4000, "", 0, 0, "terrain"},
    {K::Topic, "Rs", "Topics", "[Rsch]", 0x400, "", 0, 512, "research topics"},
    {K::Message, "Ms", "Msgs", "[Rmsg]", 0x800, "", 0, 512, "research messages"},
    {K::Function, "Fc", "Funcs", "[Func]", 0x1000, "", 0, 512, "functions"},
    {K::Feature, "Ft", "Features", "[Fets]", 0x8000, "", 0, 255, "features"},
}};

struct IconWord {
  std::string_view Word;
  int Kind;
};

// Several words lead to one kind (weps and wepn to 6, ecm and ecms to 2). A word that is not
// listed gives 0, which is the Whole kind rather than a component kind.
constexpr std::array<IconWord, 18> kIconWords{{
    {"weps", 6},
    {"wepn", 6},
    {"ecm", 2},
    {"ecms", 2},
    {"snsr", 1},
    {"repr", 4},
    {"trck", 3},
    {"cmdr", 5},
    {"body", 8},
    {"prop", 9},
    {"unit", 10},
    {"strx", 7},
    {"fetr", 16},
    {"resch", 13},
    {"mesg", 14},
    {"func", 15},
    {"warh", 11},
    {"tertyp", 12},
}};

constexpr std::array<std::string_view, 4> kSizeClasses{"Light", "Medium", "Heavy", "Super Heavy"};

constexpr std::array<std::string_view, 17> kWeaponClasses{
    "Cannon",    "Mortars",     "Missile",    "Rocket",  "Energy / Laser", "Gauss",       "Flame",
    "Howitzers", "Machine Gun", "Electronic", "A-A Gun", "Slow Missile",   "Slow Rocket", "Las_Sat",
    "Bomb",      "Command",     "EMP"};

}  // namespace

const ComponentKindInfo* FindKindInfo(int kindNumber) {
  for (const auto& info : kKinds) {
    if (static_cast<int>(info.Kind) == kindNumber) return &info;
  }
  return nullptr;
}

const ComponentKindInfo& KindInfo(ComponentKind kind) {
  const ComponentKindInfo* info = FindKindInfo(static_cast<int>(kind));
  // A kind without a row, such as Whole, gets the row at position 5, which is the Weapon row, so
  // callers always receive a reference.
  return info ? *info : kKinds[5];
}

const ComponentKindInfo* FindKindBySection(std::string_view word) {
  for (const auto& info : kKinds) {
    // Only Section is compared here; Code and Tag are not searched.
    if (EqualsNoCase(info.Section, word)) return &info;
  }
  return nullptr;
}

int KindNumberOfIconWord(std::string_view word) {
  for (const auto& entry : kIconWords) {
    if (EqualsNoCase(entry.Word, word)) return entry.Kind;
  }
  return 0;
}

std::string_view SizeClassName(int size) {
  // Negative and too-large numbers both yield an empty view: size 3 gives "Super Heavy" and size 4
  // gives nothing.
  return size >= 0 && size < static_cast<int>(kSizeClasses.size()) ? kSizeClasses[size] : "";
}

std::string_view WeaponClassName(int type) {
  return type >= 0 && type < static_cast<int>(kWeaponClasses.size()) ? kWeaponClasses[type] : "";
}

}  // namespace tb
