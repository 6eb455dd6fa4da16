/*
 * Keeps one row per item kind code, 0 to 9: its research-file type word, its component-file kind
 * number and its list text. Each lookup answers by indexing the row with the code.
 */
#include "research/item_kinds.h"

#include <array>

#include "core/text.h"

namespace tb {

namespace {

struct ItemKindInfo {
  std::string_view TypeName;
  std::string_view ResultNumber;
  std::string_view ListText;
};

constexpr std::array<ItemKindInfo, kItemKindCount> kItemKinds{{
    {"0", "0", "Custom KVM Files"},
    {"SENSOR", "8", "Sensor"},
    {"ECM", "", "ECM"},
    {"CONSTRUCT", "11", "Truck"},
    {"REPAIR", "6", "Repair"},
    {"BRAIN", "3", "Commander"},
    {"WEAPON", "10", "Weapon"},
    {"", "", "Structure"},
    {"BODY", "2", "Body"},
    {"PROPULSION", "5", "Propulsion"},
}};

// Codes outside 0..9 give no row, so each lookup below answers empty for them.
const ItemKindInfo* Info(int code) {
  if (code < 0 || code >= kItemKindCount) return nullptr;
  return &kItemKinds[static_cast<std::size_t>(code)];
}

}  // namespace

int KindCodeFromTypeName(std::string_view word) {
  const std::string upper = ToUpper(word);
  // The loop starts at 1, so row 0's "0" never matches, and it skips the empty word of row 7. Both
  // "0" and "" therefore give 0.
  for (int code = 1; code < kItemKindCount; ++code) {
    const std::string_view name = kItemKinds[static_cast<std::size_t>(code)].TypeName;
    if (!name.empty() && name == upper) return code;
  }
  return kItemNone;
}

std::string_view TypeNameFromKindCode(int code) {
  const ItemKindInfo* info = Info(code);
  return info ? info->TypeName : std::string_view();
}

std::optional<ComponentKind> ComponentKindOfItem(int code) {
  if (code < kItemSensor || code > kItemPropulsion) return std::nullopt;
  // ItemKindCode and ComponentKind share numbers here, so code 6 becomes the weapon kind.
  return static_cast<ComponentKind>(code);
}

std::string_view ResultKindNumber(int code) {
  const ItemKindInfo* info = Info(code);
  return info ? info->ResultNumber : std::string_view();
}

std::string_view ItemKindListText(int code) {
  const ItemKindInfo* info = Info(code);
  return info ? info->ListText : std::string_view();
}

}  // namespace tb
