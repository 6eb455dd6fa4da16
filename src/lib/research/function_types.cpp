/*
 * Holds the table of the twenty function types and answers questions about it: lookups by type
 * number or Functions.txt word, a type's signature and parameter count, the check of one parameter
 * value by its signature character, the label messages use, and the conversions between a
 * factory's size number and word and between a weapon class number and word. Every lookup by type
 * goes through FindFunctionType, so a type outside 1..20 gets no entry, the all-dash signature and
 * zero parameters.
 */
#include "research/function_types.h"

#include "core/numbers.h"
#include "core/text.h"
#include "data/component_kind.h"
#include "data/game_text.h"
#include "research/function_data.h"

namespace tb {

namespace {

// Used for types outside 1..20. Every position is '-', which FunctionParamProblem's default case
// accepts with any value.
constexpr std::string_view kNoSignature = "--------";

// clang-format off
constexpr std::array<FunctionTypeInfo, kFunctionTypeCount> kTypes{{
    {1, "Resource", "Oil Derrick", "#-------", 1, "P1", {"Active?"}},
    {2, "Power Generator", "Power Generator", "######--", 6, "P1P2P3P4P5P6",
     {"(Unknown)", "Power Output", "(Unknown)", "(Unknown)", "(Unknown)", "(Unknown)"}},
    {3, "Research", "Research", "#-------", 1, "P1", {"Research Rate"}},
    {4, "Production", "Factory", "@#------", 2, "S1P2", {"Capacity", "Build Rate"}},
    {5, "Repair Droid", "Repair Facility", "#-------", 1, "P1", {"Repair Rate"}},
    {6, "ReArm", "Rearming Pad", "#-------", 1, "P1", {"Rearm Rate"}},
    {7, "Wall Function", "Wall", "$-------", 1, "P1W0", {"Corner Wall ID"}},
    {8, "Power Upgrade", "Power Gen. Upgrade", "#-------", 1, "P1", {"Power Yield Up"}},
    {9, "Research Upgrade", "Research Fac. Upgrade", "#-------", 1, "P1", {"Research Speed Up"}},
    {10, "Production Upgrade", "Factory Upgrade", "!!!#----", 4, "F1F2F3P4",
     {"Tank Factories", "Cyborg Factories", "VTOL Factories", "Production Speed Up"}},
    {11, "Repair Upgrade", "Repair Fac. Upgrade", "#-------", 1, "P1", {"Repair Speed Up"}},
    {12, "ReArm Upgrade", "Rearm Pad Upgrade", "#-------", 1, "P1", {"Rearm Speed Up"}},
    {13, "WallDefence Upgrade", "Defenses Upgrade", "##------", 2, "P1P2",
     {"Armor Strength Up", "Durability Up"}},
    {14, "Structure Upgrade", "Base Structures Upgrade", "###-----", 3, "P1P2P3",
     {"Armor Strength Up", "Durability Up", "NXS Resistance Up"}},
    {15, "VehicleBody Upgrade", "Unit Chassis Upgrade", "!!####--", 6, "P3P4P5P6F1F2",
     {"Upgrade Tanks", "Upgrade Cyborgs", "Engine Speed Up", "Durability Up", "Kinetic Armor Up",
      "Thermal Armor Up"}},
    {16, "VehicleConst Upgrade", "Trucks Upgrade", "#-------", 1, "P1", {"Build Speed Up"}},
    {17, "VehicleRepair Upgrade", "Repairs Upgrade", "#-------", 1, "P1", {"Repair Speed Up"}},
    {18, "VehicleSensor Upgrade", "Sensors Upgrade", "##------", 2, "P1P2",
     {"(Unknown)", "Sensor Range Up"}},
    {19, "VehicleECM Upgrade", "ECMs Upgrade", "#-------", 1, "P1", {"(Unknown)"}},
    {20, "Weapon Upgrade", "Weapons Upgrade", "@#######", 8, "C1P2P3P4P5P6P7P8",
     {"Weapon Type", "ROF Up", "SR Accuracy Up", "LR Accuracy Up", "Firepower Up", "(Not Used)",
      "(Not Used)", "(Not Used)"}},
}};
// clang-format on

constexpr std::array<std::string_view, 4> kSizeWords{"LIGHT", "MEDIUM", "HEAVY", "SUPER HEAVY"};
// The number of weapon classes a type 20 first parameter may name, so valid numbers are 0..16.
// WeaponClassWord and WeaponClassParam use the same bound.
constexpr int kWeaponClasses = 17;

}  // namespace

std::span<const FunctionTypeInfo> FunctionTypes() {
  return kTypes;
}

const FunctionTypeInfo* FindFunctionType(int type) {
  if (type < 1 || type > kFunctionTypeCount) return nullptr;
  // The table holds types 1 to 20 in order, so entry type-1 is the type's own. Type 7 gives the
  // "Wall Function" entry.
  return &kTypes[static_cast<std::size_t>(type - 1)];
}

int FunctionTypeOfWord(std::string_view word) {
  for (const FunctionTypeInfo& info : kTypes) {
    // The comparison is exact and case-sensitive, so "production upgrade" gives 0.
    if (info.Word == word) return info.Type;
  }
  return 0;
}

bool IsUpgradeType(int type) {
  return type >= kFirstUpgradeType && type <= kFunctionTypeCount;
}

std::string_view FunctionSignature(int type) {
  const FunctionTypeInfo* info = FindFunctionType(type);
  return info ? info->Signature : kNoSignature;
}

int FunctionParamCount(int type) {
  const FunctionTypeInfo* info = FindFunctionType(type);
  return info ? info->ParamCount : 0;
}

const std::string& FunctionParam(const FunctionData& function, int index) {
  // One static empty string, so the returned reference stays valid whatever the index.
  static const std::string kNone;
  return index >= 0 && static_cast<std::size_t>(index) < function.Params.size()
             ? function.Params[static_cast<std::size_t>(index)]
             : kNone;
}

std::string FunctionParamProblem(int type, int index, std::string_view value) {
  const std::string_view signature = FunctionSignature(type);
  // A position past the signature counts as '-'. An index of 8 or more, or a negative one,
  // therefore accepts any value.
  const char slot = index >= 0 && static_cast<std::size_t>(index) < signature.size()
                        ? signature[static_cast<std::size_t>(index)]
                        : '-';
  const std::string quoted = "\"" + std::string(value) + "\"";
  switch (slot) {
    case '#': {
      // One leading minus is allowed. "-12" passes; "--1" and "-" fail because what remains is not
      // all digits or is empty.
      const std::string_view digits = value.starts_with('-') ? value.substr(1) : value;
      if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return quoted + " is not a whole number";
      }
      // The length includes the minus sign. With five allowed, "-1234" passes and "123456" fails.
      if (value.size() > static_cast<std::size_t>(kMostNumberParamLength)) {
        return quoted + " is longer than " + FormatInt(kMostNumberParamLength) + " characters";
      }
      return {};
    }
    case '!':
      return value == "0" || value == "1" ? std::string()
                                          : quoted + " is neither 0 (no) nor 1 (yes)";
    case '@': {
      // Type 4 (the factory's capacity) chooses among the four size words, and every other '@'
      // chooses among the weapon classes. Type 20, parameter 1 with "17" gives "is not one of
      // 0..16".
      const int choices = type == 4 ? static_cast<int>(kSizeWords.size()) : kWeaponClasses;
      const auto number = ParseInteger(value);
      // Only plain digits pass, so "-1" fails here before its number is compared.
      if (value.find_first_not_of("0123456789") == std::string_view::npos && number &&
          *number < choices) {
        return {};
      }
      return quoted + " is not one of 0.." + FormatInt(choices - 1);
    }
    case '$': {
      // GameTextProblem's words are appended after the quoted value. An empty answer means the
      // text fits.
      const std::string problem = GameTextProblem(value);
      return problem.empty() ? problem : quoted + " " + problem;
    }
    default:
      return {};
  }
}

std::string FunctionParamLabel(int type, int index) {
  const FunctionTypeInfo* info = FindFunctionType(type);
  // Past ParamCount, or for an unknown type, only the number is given. Type 20 index 1 gives
  // "Parameter 2 (ROF Up)"; type 0 index 0 gives "Parameter 1".
  const std::string_view name = info && index >= 0 && index < info->ParamCount
                                    ? info->ParamNames[static_cast<std::size_t>(index)]
                                    : std::string_view();
  return "Parameter " + FormatInt(index + 1) + (name.empty() ? "" : " (" + std::string(name) + ")");
}

void InitFunctionParams(FunctionData& function) {
  function.Params.assign(static_cast<std::size_t>(FunctionParamCount(function.Type)), "0");
  function.Signature = std::string(FunctionSignature(function.Type));
}

std::string_view FactorySizeWord(std::string_view param) {
  if (param == "1") return kSizeWords[1];
  if (param == "2") return kSizeWords[2];
  if (param == "3") return kSizeWords[3];
  return kSizeWords[0];
}

std::string_view FactorySizeParam(std::string_view word) {
  // Kept in the same order as kSizeWords, so the position of the matching word gives its number:
  // "heavy" gives "2".
  static constexpr std::array<std::string_view, 4> kParams{"0", "1", "2", "3"};
  for (std::size_t i = 0; i < kSizeWords.size(); ++i) {
    if (EqualsNoCase(kSizeWords[i], word)) return kParams[i];
  }
  return {};
}

std::string WeaponClassWord(std::string_view param) {
  const auto number = ParseInteger(param);
  // A value that is not a number, or lies outside 0..16, gives an empty name and so an empty word.
  const std::string_view name = number && *number >= 0 && *number < kWeaponClasses
                                    ? WeaponClassName(static_cast<int>(*number))
                                    : std::string_view();
  const auto slash = name.find(" /");
  return ToUpper(slash == std::string_view::npos ? name : name.substr(0, slash));
}

std::string WeaponClassParam(std::string_view word) {
  for (int type = 0; type < kWeaponClasses; ++type) {
    // The first match wins, so a word that several class names contain gives the lowest number.
    if (ContainsNoCase(WeaponClassName(type), word)) return FormatInt(type);
  }
  return "0";
}

}  // namespace tb
