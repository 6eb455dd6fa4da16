#pragma once

#include <cstdint>
#include <vector>

namespace tb {

struct IconRange {
  std::int16_t IconBase = 0;
  std::int16_t IconMax = 0;
  std::int16_t IconMin = 0;
};

// The master file's icon lines: per kind number the icons of its list items.
struct IconTable {
  std::vector<IconRange> Entries = std::vector<IconRange>(6);  // kinds up to 5 always exist
  std::int16_t NullIcon = 0;

  void Reset() {
    Entries.assign(6, IconRange{});
    NullIcon = 0;
  }
};

inline constexpr int kIgnoredIcon = 79;

// Icon number for a list item of kind `kind` whose type (or other selector) is `value`;
// a non-zero `override` gives the "ignored" icon.
int IconIndex(const IconTable& table, int kind, int value, int override, int subKind);

}  // namespace tb
