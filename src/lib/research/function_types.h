#pragma once

// The twenty function types: the word Functions.txt uses, the name the functions editor shows,
// the parameters with their names and how each is edited (the signature).

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace tb {

struct FunctionData;

inline constexpr int kFunctionTypeCount = 20;
inline constexpr int kMostFunctionParams = 8;
// Types 1 to 7 are attached to structures, 8 to 20 are upgrades research applies.
inline constexpr int kFirstUpgradeType = 8;

struct FunctionTypeInfo {
  int Type;
  std::string_view Word;       // in Functions.txt, "Production Upgrade"
  std::string_view Name;       // in the functions editor, "Factory Upgrade"
  std::string_view Signature;  // eight characters, one per parameter position
  int ParamCount;
  // The values of a Functions.txt line after the word and the ID, two characters each: "P<n>"
  // parameter n as it stands, "F<n>" parameter n as a flag ("1" when it is not "0", else "0"),
  // "S1" the size word of parameter 1, "C1" the class word of parameter 1, "W0" the serial
  // number of a wall function.
  std::string_view Columns;
  // The editor's name of each parameter ("Build Rate", "(Unknown)"); empty past ParamCount.
  std::array<std::string_view, kMostFunctionParams> ParamNames;
};

// Types 1 to 20 in order.
std::span<const FunctionTypeInfo> FunctionTypes();
// The type's entry, or nothing for a type outside 1..20.
const FunctionTypeInfo* FindFunctionType(int type);
// The type of a Functions.txt word (exact comparison), or 0.
int FunctionTypeOfWord(std::string_view word);

bool IsUpgradeType(int type);

// Sets the function's parameters to as many "0" as its type has (none for a type outside
// 1..20) and its signature to the type's ("--------" outside 1..20). Run whenever the type is
// set.
void InitFunctionParams(FunctionData& function);
// The signature of a type ("--------" outside 1..20).
std::string_view FunctionSignature(int type);
// The number of parameters of a type (0 outside 1..20).
int FunctionParamCount(int type);
// Parameter `index` (0-based) of a function, empty when it has no such parameter.
const std::string& FunctionParam(const FunctionData& function, int index);

// The most characters a number parameter ("#") holds: the functions editor's box keeps five.
inline constexpr int kMostNumberParamLength = 5;

// What parameter `index` (0-based) of a function of `type` cannot hold, by its signature
// character, in words that follow "Parameter <n> (<name>) ": a number ("#") is a whole
// number of at most five characters, a flag ("!") 0 (no) or 1 (yes), a choice ("@") the
// number of one of its list's entries, a text ("$") what a value of Functions.txt can carry.
// Empty when the value fits; what the compile would write otherwise is not what was given.
std::string FunctionParamProblem(int type, int index, std::string_view value);
// How messages name parameter `index` (0-based) of a function of `type`: "Parameter 2 (ROF Up)".
std::string FunctionParamLabel(int type, int index);

// The size word of a factory's capacity (type 4, P1): "LIGHT", "MEDIUM", "HEAVY",
// "SUPER HEAVY" for "0".."3" (anything else "LIGHT"); and back: "0".."3" for the word in any
// letter case, empty for another word.
std::string_view FactorySizeWord(std::string_view param);
std::string_view FactorySizeParam(std::string_view word);

// The class word of a weapon upgrade (type 20, P1, a weapon class number): the class name cut
// before its first " /" and upper-cased ("Energy / Laser" gives ENERGY); and back: the number
// of the first class whose name contains the word (any letter case), "0" when none does.
std::string WeaponClassWord(std::string_view param);
std::string WeaponClassParam(std::string_view word);

}  // namespace tb
