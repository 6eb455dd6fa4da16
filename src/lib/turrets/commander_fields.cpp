#include "turrets/commander_fields.h"

#include <array>

namespace tb {

namespace {

// Texts: the ID is a ShortText (255 bytes), the name and the weapon's ID NameTexts (63).
// Numbers: the whole range of their field, the tech levels three bits.
const std::array<RecordField<CommanderData>, 11> kFields{{
    {"ID", &CommanderData::ID, 0, 255},
    {"IndexHint", &CommanderData::IndexHint, 0, 0, false},
    {"Name", &CommanderData::Name, 0, 63, true, GameTextForm::Quoted},
    {"Ignore", &CommanderData::Ignore},
    {"AutoEnable", &CommanderData::AutoEnable},
    {"TechLevel", &CommanderData::TechLevel, 0, 7},
    {"Cost", &CommanderData::Cost},
    {"BuildTime", &CommanderData::BuildTime},
    {"Weight", &CommanderData::Weight},
    {"WeaponID", &CommanderData::WeaponID, 0, 63},
    {"UseRef", &CommanderData::UseRef},
}};

}  // namespace

std::span<const RecordField<CommanderData>> CommanderFields() {
  return kFields;
}

}  // namespace tb
