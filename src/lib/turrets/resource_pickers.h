#pragma once

// The entries of the editors' graphics and sound pickers, taken from the standard's
// "Graphix" and "SoundFX" lists: display names with their file names, the last entry standing
// for a file the user types in.

#include <string>
#include <string_view>
#include <vector>

#include "data/resource_catalogue.h"

namespace tb {

// Graphics groups of the pickers (the categories of the "Graphix" list): effects fill both the
// explosion and the smoke-trail pickers.
enum GraphicsGroup : int {
  kTurretBaseGraphics = 1,
  kTurretMuzzleGraphics = 2,
  kWeaponFiringGraphics = 3,
  kProjectileGraphics = 4,
  kEffectGraphics = 5,
};

struct PickerEntry {
  std::string Display;
  std::string FileName;  // empty for the last entry
};

// The group's graphics in list order, then `userEntry` ("<User specified>").
std::vector<PickerEntry> GraphicsPickerEntries(const GraphicsList& graphics, int group,
                                               std::string_view userEntry = "<User specified>");
// The same for the graphics of any of several groups, in list order.
std::vector<PickerEntry> GraphicsPickerEntries(const GraphicsList& graphics,
                                               const std::vector<int>& groups,
                                               std::string_view userEntry = "<User specified>");
// The structures editor's model groups: structure models ("STRUX" 9), base plates ("MAT" 10)
// and feature models ("FEATUR" 11).
inline constexpr int kStructureGraphics = 9;
inline constexpr int kBasePlateGraphics = 10;
inline constexpr int kFeatureGraphics = 11;
// The design editor's model pickers: a first entry for no model ("None (invisible)", file
// name "0", the value the game's files take for no model), the models of a graphics category
// ("BODY" 6, "TRAIL" 7, "PROPL" 8), then "<User Specified>".
std::vector<PickerEntry> ModelPickerEntries(const GraphicsList& graphics, int category,
                                            std::string_view noModelText);
inline constexpr int kBodyGraphics = 6;
inline constexpr int kTrailGraphics = 7;
inline constexpr int kPropulsionGraphics = 8;
// Every sound in list order, then "<User Specified>".
std::vector<PickerEntry> SoundPickerEntries(const SoundList& sounds);

// The entry whose file name is the typed name (blanks around it and letter case ignored), else
// the last entry.
int PickerIndexFor(const std::vector<PickerEntry>& entries, std::string_view typed);

// The silent sound "-1" reads "-1 (silent)" as a stock value; other names as they are.
std::string SoundDefaultText(std::string_view fileName);

}  // namespace tb
