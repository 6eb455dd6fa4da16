#pragma once

// One function: an effect the game attaches to a structure (types 1 to 7, base functions) or
// that a research topic applies when it completes (types 8 to 20, upgrades).

#include <cstdint>
#include <string>
#include <vector>

namespace tb {

struct FunctionData {
  std::string ID;
  std::int16_t IndexHint = 0;  // find-by-ID cache; never stored
  bool Ignore = false;         // left out of the compiled archive
  std::int16_t Type = 0;       // 1..20 (FunctionTypes); 0 a line the import did not recognise
  // One character per parameter: "#" number, "!" yes/no ("0" no), "@" choice from a list,
  // "$" text, "-" none. Eight characters; follows Type (InitFunctionParams).
  std::string Signature;
  std::vector<std::string> Params;  // as many as the type has, as text

  bool operator==(const FunctionData&) const = default;
};

// The merge orders functions by type, then ID.
inline std::int16_t MergeTypeOf(const FunctionData& function) {
  return function.Type;
}

}  // namespace tb
