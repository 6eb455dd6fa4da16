/*
 * Holds the fixed caption list for auto-research levels and the research-menu icon table. It gives
 * bounds-checked access by level, the whole icon table as a span, and a linear lookup of an icon's
 * position by stored name.
 */
#include "research/research_lists.h"

#include <array>

namespace tb {

namespace {

// The position in this array is the AutoResearch level itself.
constexpr std::array<std::string_view, kAutoResearchLevels> kAutoResearch{
    "Never",
    "T3 games only",
    "T2 - T3 games",
    "T1 (Full Bases), T2, T3",
    "T1 (Small Bases), T2, T3",
    "Always"};

// The editors' display order; ResearchIconIndex positions depend on it. Several entries show their
// stored name as the display name.
constexpr std::array<ResearchIcon, 14> kIcons{{
    {"0", "- None -"},
    {"IMAGE_RES_CYBORGTECH", "Cyborg Icon"},
    {"IMAGE_RES_DROIDTECH", "Tank Icon"},
    {"IMAGE_RES_GRPACC", "Accuracy Upgrade"},
    {"IMAGE_RES_GRPDAM", "Firepower Upgrade"},
    {"IMAGE_RES_GRPROF", "ROF Upgrade"},
    {"IMAGE_RES_GRPREP", "IMAGE_RES_GRPREP"},
    {"IMAGE_RES_GRPUPG", "IMAGE_RES_GRPUPG"},
    {"IMAGE_RES_COMPUTERTECH", "IMAGE_RES_COMPUTERTECH"},
    {"IMAGE_RES_DEFENCE", "Bunker Icon"},
    {"IMAGE_RES_POWERTECH", "Power Icon"},
    {"IMAGE_RES_STRUCTURETECH", "Structure Icon"},
    {"IMAGE_RES_SYSTEMTECH", "IMAGE_RES_SYSTEMTECH"},
    {"IMAGE_RES_WEAPONTECH", "Weapon Icon"},
}};

}  // namespace

std::string_view AutoResearchText(int level) {
  // Any level outside 0 to 5 gives an empty view.
  if (level < 0 || level >= kAutoResearchLevels) return {};
  return kAutoResearch[static_cast<std::size_t>(level)];
}

std::span<const ResearchIcon> ResearchIcons() {
  return kIcons;
}

int ResearchIconIndex(std::string_view storedName) {
  for (std::size_t i = 0; i < kIcons.size(); ++i) {
    // Compares names exactly, case included, and returns the first match.
    if (kIcons[i].StoredName == storedName) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace tb
