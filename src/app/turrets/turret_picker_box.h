#pragma once

// A turret picker shown in a combo box: each item's text with its component icon, its key
// (the system's ID) as the item's data.

#include <string_view>
#include <vector>

#include "turrets/turret_pickers.h"

class QComboBox;

namespace tb::app {

void FillTurretPicker(QComboBox& box, const std::vector<TurretPickerItem>& items);
// Selects the item whose key is `key`; the first ("- None -") when none has it.
void SelectTurretPickerKey(QComboBox& box, std::string_view key);
// The same, but a key that is not listed (a system deleted since) gets an entry of its own,
// "<key> (not found)", so that the picker says what the record names.
void ShowTurretPickerKey(QComboBox& box, std::string_view key);

}  // namespace tb::app
