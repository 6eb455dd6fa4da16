// Feeds arbitrary bytes to the converter of the old weapons text files (versions 1.0.0, 1.1.0,
// 1.3.0) against a small stock list: it must refuse or convert, and a converted set holds only
// weapons with an ID.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/clock.h"
#include "core/session.h"
#include "core/silent_interaction.h"
#include "data/data_set.h"
#include "turrets/old_weapon_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  tb::SilentInteraction ui;
  tb::FixedClock clock;
  tb::Session session(ui, clock);
  tb::DataSet standard;
  for (int i = 0; i < 4; ++i) {
    tb::WeaponData weapon;
    weapon.ID = std::string(tb::OldWeaponID(i));
    weapon.HitPoints = 100;
    standard.Weapons.Items.push_back(weapon);
  }
  standard.Weapons.Items[0] = standard.Weapons.Items[1];
  standard.Weapons.Items[0].ID = "ZNULLWEAPON";
  tb::DataSet set;
  const tb::OldWeaponProblem problem = tb::LoadOldWeaponFile(session, bytes, set, standard);
  if (problem.Error == 0) {
    for (std::size_t i = 1; i < set.Weapons.Items.size(); ++i) {
      if (set.Weapons.Items[i].ID.empty()) std::abort();
    }
  } else if (set.Weapons.Last() != 0) {
    std::abort();  // a refused file changes nothing
  }
  return 0;
}
