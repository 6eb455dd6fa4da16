/*
 * Maps propulsion types to their editor and file texts, and manages a propulsion's list of
 * graphics per chassis. Both text tables are indexed by the type (0 to 8), and a type outside that
 * range gives an empty text. New graphics entries start with both models "0", which HasGfxModels
 * treats as no model.
 */
#include "vehicles/propulsion_data.h"

#include <array>

#include "core/text.h"

namespace tb {

namespace {

// Differs from kWords only at type 8: the editor shows "VTOL", while the file uses "Lift".
constexpr std::array<std::string_view, kPropulsionTypes> kListTexts{
    "Legged", "Wheeled", "Half-Tracked", "Tracked", "Ski", "Hover", "Jump", "Propellor", "VTOL"};
constexpr std::array<std::string_view, kPropulsionTypes> kWords{
    "Legged", "Wheeled", "Half-Tracked", "Tracked", "Ski", "Hover", "Jump", "Propellor", "Lift"};

bool ValidType(int type) {
  return type >= 0 && type < kPropulsionTypes;
}

}  // namespace

std::string_view PropulsionTypeListText(int type) {
  return ValidType(type) ? kListTexts[static_cast<std::size_t>(type)] : "";
}

std::string_view PropulsionTypeWord(int type) {
  return ValidType(type) ? kWords[static_cast<std::size_t>(type)] : "";
}

int PropulsionTypeOfWord(std::string_view word) {
  for (int type = 0; type < kPropulsionTypes; ++type) {
    // Only the file words are matched, so "lift" gives 8 but "VTOL" gives -1.
    if (EqualsNoCase(kWords[static_cast<std::size_t>(type)], word)) return type;
  }
  return -1;
}

bool IsAirPropulsionType(int type) {
  // Types 6 (Jump), 7 (Propellor) and 8 (VTOL).
  return type == 6 || type == 7 || type == kVtolType;
}

int FindGfxEntry(const PropulsionData& propulsion, std::string_view bodyId) {
  for (std::size_t i = 0; i < propulsion.GfxList.size(); ++i) {
    if (EqualsNoCase(propulsion.GfxList[i].BodyID, bodyId)) return static_cast<int>(i);
  }
  return -1;
}

int FindOrAddGfxEntry(PropulsionData& propulsion, std::string_view bodyId) {
  if (const int found = FindGfxEntry(propulsion, bodyId); found >= 0) return found;
  PropulsionGfxData entry;
  entry.BodyID = std::string(bodyId);
  entry.LeftGFX = "0";
  entry.RightGFX = "0";
  // push_back may move the list's entries, so references into GfxList taken before this call may
  // not stay valid. Use the returned position instead.
  propulsion.GfxList.push_back(std::move(entry));
  return static_cast<int>(propulsion.GfxList.size()) - 1;
}

bool HasGfxModels(const PropulsionGfxData& entry) {
  return entry.LeftGFX != "0" || entry.RightGFX != "0";
}

}  // namespace tb
