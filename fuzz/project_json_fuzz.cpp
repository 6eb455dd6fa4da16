// Feeds arbitrary text to kvtb pack's reading of a project's JSON. Whatever it accepts the
// project file holds exactly (every value within its record's limits, no more records than a
// project holds, the weapon records write without an overflow) and the game's files can carry
// (no empty ID or name, no character that splits a line); and it reads back the same from its
// own dump.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/clock.h"
#include "core/session.h"
#include "core/silent_interaction.h"
#include "data/binary_io.h"
#include "data/data_set.h"
#include "data/game_text.h"
#include "data/kind_capacity.h"
#include "data/record_texts.h"
#include "project_json.h"
#include "turrets/weapon_fields.h"
#include "turrets/weapon_records.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const tb::Json json = tb::ParseProjectJson(text, error);
  if (!error.empty()) return 0;
  tb::DataSet set;
  if (!tb::ProjectFromJson(json, set).empty()) return 0;

  for (std::size_t i = 1; i < set.Weapons.Items.size(); ++i) {
    Check(tb::WeaponRecordProblem(set.Weapons.Items[i]).empty());
  }
  tb::ForEachRecordText(set, [](const tb::RecordText& field) {
    Check(tb::RecordTextProblem(field.Field, field.Text, field.Form).empty());
  });
  Check(tb::KindsOverCapacity(set).empty());

  tb::SilentInteraction ui;
  tb::FixedClock clock;
  tb::Session session(ui, clock);
  tb::BinaryWriter out;
  try {
    tb::SaveWeps(session, out, set);
  } catch (const tb::Failure&) {
    Check(false);
  }

  std::string again;
  const tb::Json dumped = tb::ParseProjectJson(tb::ProjectToJson(set).dump(), again);
  Check(again.empty());
  tb::DataSet reread;
  Check(tb::ProjectFromJson(dumped, reread).empty());
  Check(reread.Weapons.Items == set.Weapons.Items);
  Check(reread.Warheads == set.Warheads);
  Check(reread.ArchiveFile == set.ArchiveFile && reread.InternalName == set.InternalName &&
        reread.Priority == set.Priority && reread.Corequisites == set.Corequisites &&
        reread.ModelLinks == set.ModelLinks && reread.Standard == set.Standard);
  return 0;
}
