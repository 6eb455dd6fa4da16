#pragma once

// One research message: the briefing the game shows when a topic that names it completes, four
// lines of text and a movie.

#include <array>
#include <cstdint>
#include <string>

namespace tb {

// One line of a message. The game finds the line in ResStrings.txt under a key; the compile
// makes its own keys ("<ID>_MSG<n>"), so `Key` is kept for information only.
struct MessageSlot {
  std::string Key;
  std::string Text;

  bool operator==(const MessageSlot&) const = default;
};

inline constexpr int kMessageSlots = 4;

struct ResearchMessageData {
  std::string ID;
  std::int16_t IndexHint = 0;  // find-by-ID cache; never stored
  bool Ignore = false;         // left out of the compiled archive
  std::string Movie;           // sequence file played with the message ("res_weapons.rpl")
  std::array<MessageSlot, kMessageSlots> Slots{};

  bool operator==(const ResearchMessageData&) const = default;
};

}  // namespace tb
