#pragma once

// A graphics or sound picker of the weapons editor: a list of the standard's files by display
// name (ending with the entry for a file of the user's own), a file box, and option buttons
// choosing which text field of the weapon the two edit. Choosing a list entry puts its file
// name into the box; typing a file name selects its entry (else the last one).

#include <QObject>
#include <functional>
#include <string>
#include <vector>

#include "turrets/resource_pickers.h"
#include "turrets/weapon_data.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace tb::app {

class ResourcePicker final : public QObject {
  Q_OBJECT

 public:
  using TextField = std::string WeaponData::*;
  struct Choice {
    QRadioButton* Option = nullptr;  // nullptr for a picker of one field
    TextField Field = nullptr;
  };
  // How the picker reaches the weapon: the one shown (nullptr when none), the one to write
  // (nullptr while the editor fills its controls), its stock version, and what follows a
  // stored change (marking and the data line).
  struct Host {
    std::function<const WeaponData*()> Shown;
    std::function<WeaponData*()> Writable;
    std::function<const WeaponData&()> Stock;
    std::function<void()> Changed;
  };

  ResourcePicker(QObject* parent, QComboBox* list, QLineEdit* box, std::vector<Choice> choices,
                 Host host, bool sounds, bool zeroWhenEmpty);

  void SetEntries(std::vector<PickerEntry> entries);
  const std::vector<PickerEntry>& Entries() const { return entries_; }
  // Shows the chosen field of the weapon, selects its entry and colours everything.
  void Fill(const WeaponData& weapon);
  void Colour(const WeaponData& weapon, const WeaponData& stock);
  int Chosen() const { return chosen_; }
  QComboBox* List() const { return list_; }
  QLineEdit* Box() const { return box_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Choose(int index);
  void OnEntryChosen(int index);
  void OnTyped(const QString& text);
  void SelectEntryFor(const QString& text);

  QComboBox* list_;
  QLineEdit* box_;
  std::vector<Choice> choices_;
  Host host_;
  bool sounds_;
  bool zeroWhenEmpty_;
  std::vector<PickerEntry> entries_;
  int chosen_ = 0;
  bool filling_ = false;
};

}  // namespace tb::app
