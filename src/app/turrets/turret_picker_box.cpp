/*
 * Fills a combo box from turret picker items and selects an item by its key, found with findData
 * and falling back to the first item.
 */
#include "turrets/turret_picker_box.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <algorithm>

#include "shell/icons.h"
#include "shell/text_codec.h"

namespace tb::app {

void FillTurretPicker(QComboBox& box, const std::vector<TurretPickerItem>& items) {
  // Signals are blocked during the rebuild, so listeners see no index changes from clear or
  // addItem.
  const QSignalBlocker block(&box);
  box.clear();
  box.setIconSize(QSize(16, 14));
  for (const TurretPickerItem& item : items) {
    box.addItem(IconSet::Shared().Component(item.Icon), FromBytes(item.Text), FromBytes(item.Key));
  }
}

void SelectTurretPickerKey(QComboBox& box, std::string_view key) {
  const int index = box.findData(FromBytes(std::string(key)));
  box.setCurrentIndex(index >= 0 ? index : 0);
}

void ShowTurretPickerKey(QComboBox& box, std::string_view key) {
  const QString data = FromBytes(std::string(key));
  int index = box.findData(data);
  // An empty key that is not listed gets no "(not found)" entry and selects item 0.
  if (index < 0 && !key.empty()) {
    box.addItem(data + QStringLiteral(" (not found)"), data);
    index = box.count() - 1;
  }
  box.setCurrentIndex(std::max(index, 0));
}

}  // namespace tb::app
