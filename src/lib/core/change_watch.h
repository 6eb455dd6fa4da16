#pragma once

// The file watcher's view of a data set's change stamps: one row per kind ("Last Edit:" for
// kind 0, a change of any kind), a "Minor" (value changed) and a "Major" (list changed) stamp
// each, and the commands that set and clear them by hand.

#include <cstdint>
#include <string>
#include <string_view>

namespace tb {

struct Session;
struct DataSet;

inline constexpr int kWatchRows = 17;  // kinds 0 to 16

// "Last Edit:", "Sensors", "ECMs", "Trucks", ... "Features"; empty outside 0 to 16.
std::string_view WatchRowCaption(int kind);

// Seconds since midnight as "hh:mm:ss".
std::string TimeOfDayText(std::int32_t seconds);

// A stamp as the watcher shows it: "-----" when it equals the set's base stamp (unchanged
// since the last save or load), else its time of day, shown in blue.
struct WatchValue {
  std::string Text;
  bool Changed = false;
};
WatchValue WatchStampValue(std::int32_t stamp, std::int32_t baseStamp);

enum class WatchCommand {
  ApplyTweak,        // a value change of the kind
  ApplyMajorChange,  // a list change of the kind
  ClearAllChanges,   // every stamp and the base stamp := now (the set counts as saved)
  SwitchOn,          // a change of the kind in the label's mode (1 minor, 2 major)
  SwitchOff          // the kind's minor stamp (and with mode 2 its major stamp) := base stamp
};

// `mode` is 1 for a "Minor" label and 2 for a "Major" label.
void ApplyWatchCommand(Session& session, DataSet& set, WatchCommand command, int kind, int mode);

}  // namespace tb
