// Feeds arbitrary bytes to the readers of the game's stats files: every line as a Weapons.txt,
// Body.txt, Propulsion.txt and Functions.txt line (and the line we write back again), the line
// splitter, and the names look-up, whose index must agree with the plain search.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/clock.h"
#include "core/session.h"
#include "core/silent_interaction.h"
#include "data/stats_import.h"
#include "research/function_data.h"
#include "research/function_stats.h"
#include "turrets/weapon_data.h"
#include "turrets/weapon_stats.h"
#include "vehicles/chassis_stats.h"
#include "vehicles/propulsion_stats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  tb::SilentInteraction ui;
  tb::FixedClock clock;
  tb::Session session(ui, clock);
  session.StandardSet.Warheads.Rows[1].Name = "Anti Personnel";
  session.StandardSet.Warheads.Rows[6].Name = "Anti Aircraft";

  const tb::GameNames names(bytes);
  for (const std::string& line : tb::StatsFileLines(bytes)) {
    const auto values = tb::SplitStatsLine(line);
    tb::WeaponData weapon;
    if (tb::ParseWeaponRow(session, weapon, line, false) == 0) {
      tb::WeaponData again;
      if (tb::ParseWeaponRow(session, again, tb::WeaponRowText(session, weapon), false) != 0) {
        std::abort();  // a line we write must read back
      }
    }
    // A chassis or propulsion line we write must read back as the same record.
    tb::ChassisData chassis;
    if (tb::ParseChassisLine(chassis, line) == 0) {
      tb::ChassisData again;
      if (tb::ParseChassisLine(again, tb::ChassisRowText(chassis)) != 0 || !(again == chassis)) {
        std::abort();
      }
    }
    tb::PropulsionData propulsion;
    bool unknownType = false;
    if (tb::ParsePropulsionLine(propulsion, line, unknownType) == 0) {
      tb::PropulsionData again;
      if (tb::ParsePropulsionLine(again, tb::PropulsionStatsLine(propulsion), unknownType) != 0 ||
          !(again == propulsion)) {
        std::abort();
      }
    }
    // So must a Functions.txt line, and written again it must be the same text.
    tb::FunctionData function;
    if (tb::ParseFunctionLine(values, function) == tb::FunctionLineResult::Recognised) {
      int serial = 50;
      const std::string written = tb::FunctionStatsLine(function, serial);
      tb::FunctionData again;
      if (tb::ParseFunctionLine(tb::SplitStatsLine(written), again) !=
          tb::FunctionLineResult::Recognised) {
        std::abort();  // a line we write must read back
      }
      serial = 50;
      if (tb::FunctionStatsLine(again, serial) != written) std::abort();
    }
    const std::string& id = values.front();
    if (names.Find(id).value_or(std::string(tb::kNameNotFound)) != tb::LookupGameName(bytes, id)) {
      std::abort();
    }
  }
  return 0;
}
