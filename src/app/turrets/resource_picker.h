#pragma once

// A graphics or sound picker of an editor: a list of the standard's files by display name
// (ending with the entry for a file of the user's own), a file box, and option buttons
// choosing which text field of the record the two edit. Choosing a list entry puts its file
// name into the box; typing a file name stores it and selects its entry (else the last one).
// The box and the list are white when the field equals the stock record's (letter case
// ignored), yellow otherwise.

#include <QObject>
#include <functional>
#include <string>
#include <vector>

#include "turrets/resource_pickers.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace tb::app {

class ResourcePicker final : public QObject {
  Q_OBJECT

 public:
  // How the picker reaches the record's text fields, by the number of the chosen option
  // (0 for a picker of one field): whether a record is shown, the field of the shown record
  // and of its stock version, storing a typed value (false while the editor fills its
  // controls or no record is current), and what follows a stored change (marking).
  struct Host {
    std::function<bool()> Shown;
    std::function<std::string(int choice)> Value;
    std::function<std::string(int choice)> StockValue;
    std::function<bool(int choice, const std::string& value)> Store;
    std::function<void()> Changed;
  };

  // `options`: the option buttons choosing the field (empty for a picker of one field).
  ResourcePicker(QObject* parent, QComboBox* list, QLineEdit* box,
                 std::vector<QRadioButton*> options, Host host, bool sounds, bool zeroWhenEmpty);

  void SetEntries(std::vector<PickerEntry> entries);
  const std::vector<PickerEntry>& Entries() const { return entries_; }
  // Shows the chosen field of the shown record, selects its entry / colours everything.
  void Fill();
  void Colour();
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
  std::vector<QRadioButton*> options_;
  Host host_;
  bool sounds_;
  bool zeroWhenEmpty_;
  std::vector<PickerEntry> entries_;
  int chosen_ = 0;
  bool filling_ = false;
};

}  // namespace tb::app
