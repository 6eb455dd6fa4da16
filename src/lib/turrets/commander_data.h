#pragma once

#include <cstdint>
#include <string>

namespace tb {

// One commander system (the "brain" of a command unit). It carries a reference weapon and
// either takes its cost, build time and weight from it (`UseRef`) or has its own.
struct CommanderData {
  std::string ID;
  std::int16_t IndexHint = 0;  // the stock element a project copy was taken from; never stored
  std::string Name;
  bool Ignore = false;  // left out of the compiled archive
  bool AutoEnable = false;
  std::int16_t TechLevel = 0;  // bits: 1 Tech1, 2 Tech2, 4 Tech3
  std::int16_t Cost = 0;
  std::int16_t BuildTime = 0;
  std::int32_t Weight = 0;
  std::string WeaponID;  // the reference weapon ("ZNULLWEAPON" for none)
  bool UseRef = false;  // cost, build time and weight are the reference weapon's

  bool operator==(const CommanderData&) const = default;
};

inline std::int16_t* StockIndexField(CommanderData& commander) {
  return &commander.IndexHint;
}

}  // namespace tb
