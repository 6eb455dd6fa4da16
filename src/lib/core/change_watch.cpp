/*
 * Turns a data set's change stamps into the texts the watcher shows and carries out the watcher's
 * commands. Captions follow kind order, and a stamp shows as a time of day or as "-----". Every
 * command except SwitchOff goes through MarkChanged. SwitchOff writes the set's base stamp and
 * serial back into the kind's stamp directly.
 */
#include "core/change_watch.h"

#include <array>

#include "core/numbers.h"
#include "core/session.h"
#include "data/data_set.h"

namespace tb {

// The caption table has one entry per kind, so its size must equal the number of kinds.
static_assert(kWatchRows == kKindCount);

std::string_view WatchRowCaption(int kind) {
  static constexpr std::array<std::string_view, kWatchRows> kCaptions = {
      "Last Edit:", "Sensors",    "ECMs",         "Trucks",      "Repairs", "Commanders",
      "Weapons",    "Structures", "Chassis",      "Propulsions", "Units",   "Warheads",
      "Terrain",    "Topics",     "Res.Messages", "Functions",   "Features"};
  if (kind < 0 || kind >= kWatchRows) return {};
  return kCaptions[static_cast<std::size_t>(kind)];
}

std::string TimeOfDayText(std::int32_t seconds) {
  // Wraps any count into one day, negatives included. For example, -1 becomes 86399 and shows as
  // 23:59:59, and 90000 becomes 3600 and shows as 01:00:00.
  seconds = ((seconds % 86400) + 86400) % 86400;
  return FormatPadded(seconds / 3600, 2) + ":" + FormatPadded(seconds / 60 % 60, 2) + ":" +
         FormatPadded(seconds % 60, 2);
}

WatchValue WatchStampValue(std::int32_t stamp, std::int32_t baseStamp) {
  if (stamp == baseStamp) return {"-----", false};
  return {TimeOfDayText(stamp), true};
}

void ApplyWatchCommand(Session& session, DataSet& set, WatchCommand command, int kind, int mode) {
  // A kind outside 0 to 16 does nothing for every command, even ClearAllChanges, which ignores the
  // kind otherwise.
  if (kind < 0 || kind >= kWatchRows) return;
  switch (command) {
    case WatchCommand::ApplyTweak:
      // Tweak and major change reach MarkChanged as modes 1 and 2. ClearAllChanges calls it with
      // kind 0 and mode -1.
      MarkChanged(session, set, kind, 1);
      return;
    case WatchCommand::ApplyMajorChange:
      MarkChanged(session, set, kind, 2);
      return;
    case WatchCommand::ClearAllChanges:
      MarkChanged(session, set, 0, -1);
      return;
    case WatchCommand::SwitchOn:
      MarkChanged(session, set, kind, mode);
      return;
    case WatchCommand::SwitchOff: {
      // Back to the base stamp, with the serial that "changed since" is decided by.
      ChangeStamp& stamp = set.Stamps[static_cast<std::size_t>(kind)];
      stamp.ChangedAt = set.BaseStamp;
      stamp.ChangeSerial = set.BaseSerial;
      // A Major label also resets the list-change stamp; a Minor label leaves it as it is.
      if (mode == 2) {
        stamp.ListChangedAt = set.BaseStamp;
        stamp.ListChangeSerial = set.BaseSerial;
      }
      return;
    }
  }
}

}  // namespace tb
