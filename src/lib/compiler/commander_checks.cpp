#include "compiler/commander_checks.h"

#include <string>

#include "compiler/compile_report.h"
#include "compiler/message_catalogue.h"
#include "core/session.h"

namespace tb {

void CheckCompileCommanders(Session&, CompileReport&) {
  // With the commanders' records: AddTotalNote(..., "total commanders"), then
  // CheckCommanderWeapon for each commander of the compile set from element 1 on.
}

void CheckCommanderWeapon(const DataSet& compileSet, std::string_view commanderName,
                          std::string_view weaponId, CompileReport& report) {
  const int index = FindById(compileSet, ComponentKind::Weapon, weaponId);
  if (index < 1) {
    AddError(report, MakeMessage(kMsgUnknownCommanderWeapon, std::string(commanderName),
                                 std::string(weaponId)));
    return;
  }
  const WeaponData& weapon = compileSet.Weapons.Items[static_cast<std::size_t>(index)];
  if (weapon.FlightPath == 1 || weapon.FlightPath == 3) {
    AddWarning(report, MakeMessage(kMsgFlightPath, weapon.Name, {}, weapon.FlightPath, "Cmdr"));
  }
}

}  // namespace tb
