#pragma once

// The fixed lists a research topic's values come from: the auto-research levels and the
// research-menu icons.

#include <span>
#include <string_view>

namespace tb {

// AutoResearch 0 to 5: "Never", "T3 games only", "T2 - T3 games", "T1 (Full Bases), T2, T3",
// "T1 (Small Bases), T2, T3", "Always"; empty for other values.
inline constexpr int kAutoResearchLevels = 6;
std::string_view AutoResearchText(int level);

// An icon of the research menu (LeftIcon, RightIcon): the name the game's files use, and the
// name the editors show for it.
struct ResearchIcon {
  std::string_view StoredName;
  std::string_view DisplayName;
};

// In the editors' order, from "0" ("- None -") to "IMAGE_RES_WEAPONTECH" ("Weapon Icon").
std::span<const ResearchIcon> ResearchIcons();
// Position of a stored name in ResearchIcons() (exact comparison), or -1.
int ResearchIconIndex(std::string_view storedName);

}  // namespace tb
