#pragma once

// The item kinds that research results, menu pictures and the editors' lists name by number
// (ItemKindCode), with the type words the game's research files use for them.

#include <optional>
#include <string_view>

#include "data/component_kind.h"

namespace tb {

enum ItemKindCode : int {
  kItemNone = 0,  // nothing chosen yet; for menu pictures: custom model files
  kItemSensor = 1,
  kItemEcm = 2,
  kItemConstruct = 3,
  kItemRepair = 4,
  kItemCommander = 5,
  kItemWeapon = 6,
  kItemStructure = 7,
  kItemChassis = 8,
  kItemPropulsion = 9,
};

inline constexpr int kItemKindCount = 10;  // codes 0 to 9

// The upper-cased word compared with "SENSOR", "ECM", "CONSTRUCT", "REPAIR", "BRAIN", "WEAPON",
// "BODY", "PROPULSION"; any other word (and "0") gives 0.
int KindCodeFromTypeName(std::string_view word);
// "0" for 0, the type word for 1 to 9 except 7 (structures have files of their own), empty for
// 7 and for codes outside 0..9.
std::string_view TypeNameFromKindCode(int code);

// The data kind that holds the items of a code (the code and the kind number are the same
// number); nothing for 0 and for codes outside 1..9.
std::optional<ComponentKind> ComponentKindOfItem(int code);

// The number the game's component files give the kind, the last value of a ResultComponent.txt
// and RedComponents.txt line: "8" sensor, "" ECM, "11" construction, "6" repair, "3"
// commander, "10" weapon, "2" chassis, "5" propulsion, "0" for 0; empty otherwise.
std::string_view ResultKindNumber(int code);

// The editors' "Menu Icon:" list: "Custom KVM Files", "Sensor", "ECM", "Truck", "Repair",
// "Commander", "Weapon", "Structure", "Body", "Propulsion" for codes 0 to 9.
std::string_view ItemKindListText(int code);

}  // namespace tb
