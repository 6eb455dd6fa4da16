/*
 * Checks the compiled commanders: a note comparing compile and project counts, their texts, and
 * each commander's reference weapon. The weapon check looks the ID up in the compile set and
 * returns after an unknown-weapon error, so the flight-path warning is given only for a found
 * weapon.
 */
#include "compiler/commander_checks.h"

#include <string>

#include "compiler/compile_report.h"
#include "compiler/message_catalogue.h"
#include "compiler/system_text_checks.h"
#include "core/session.h"

namespace tb {

void CheckCompileCommanders(Session& session, CompileReport& report) {
  AddTotalNote(report, CountOf(session.CompileSet, ComponentKind::Commander),
               CountOf(session.ProjectSet, ComponentKind::Commander), "total commanders");
  const auto& commanders = session.CompileSet.Commanders.Items;
  CheckSystemTexts(report, commanders,
                   [](const CommanderData&) { return ComponentKind::Commander; });
  // Starts at 1, so element 0 is never checked.
  for (std::size_t i = 1; i < commanders.size(); ++i) {
    CheckCommanderWeapon(session.CompileSet, commanders[i].Name, commanders[i].WeaponID, report);
  }
}

void CheckCommanderWeapon(const DataSet& compileSet, std::string_view commanderName,
                          std::string_view weaponId, CompileReport& report) {
  const int index = FindById(compileSet, ComponentKind::Weapon, weaponId);
  // Any index below 1 counts as not found, including a match at index 0.
  if (index < 1) {
    AddError(report, MakeMessage(kMsgUnknownCommanderWeapon, std::string(commanderName),
                                 std::string(weaponId)));
    return;
  }
  const WeaponData& weapon = compileSet.Weapons.Items[static_cast<std::size_t>(index)];
  // Only flight paths 1 and 3 warn; the path number and "Cmdr" go into the message.
  if (weapon.FlightPath == 1 || weapon.FlightPath == 3) {
    AddWarning(report, MakeMessage(kMsgFlightPath, weapon.Name, {}, weapon.FlightPath, "Cmdr"));
  }
}

}  // namespace tb
