#pragma once

// A graphics or sound picker of an editor: a list of the standard's files by display name
// (ending with the entry for a file of the user's own), a file box, and option buttons
// choosing which text field of the record the two edit. Choosing a list entry puts its file
// name into the box; typing a file name selects its entry (else the last one). The record type
// is the editor's (weapons, chassis, propulsion ...).

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QRadioButton>
#include <functional>
#include <string>
#include <vector>

#include "core/text.h"
#include "shell/edit_helpers.h"
#include "shell/text_codec.h"
#include "turrets/resource_pickers.h"

namespace tb::app {

template <class Record>
class ResourcePicker final : public QObject {
 public:
  using TextField = std::string Record::*;
  struct Choice {
    QRadioButton* Option = nullptr;  // nullptr for a picker of one field
    TextField Field = nullptr;
  };
  // How the picker reaches the record: the one shown (nullptr when none), the one to write
  // (nullptr while the editor fills its controls), its stock version, and what follows a
  // stored change (marking and the data line).
  struct Host {
    std::function<const Record*()> Shown;
    std::function<Record*()> Writable;
    std::function<const Record&()> Stock;
    std::function<void()> Changed;
  };

  // `sounds`: stock values shown as sounds ("-1 (silent)"). `zeroWhenEmpty`: an emptied box
  // becomes "0" when it loses the focus.
  ResourcePicker(QObject* parent, QComboBox* list, QLineEdit* box, std::vector<Choice> choices,
                 Host host, bool sounds, bool zeroWhenEmpty)
      : QObject(parent),
        list_(list),
        box_(box),
        choices_(std::move(choices)),
        host_(std::move(host)),
        sounds_(sounds),
        zeroWhenEmpty_(zeroWhenEmpty) {
    for (std::size_t i = 0; i < choices_.size(); ++i) {
      if (QRadioButton* option = choices_[i].Option) {
        if (i == 0) option->setChecked(true);
        connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
          if (on) Choose(static_cast<int>(i));
        });
      }
    }
    connect(list_, &QComboBox::activated, this, [this](int index) { OnEntryChosen(index); });
    connect(box_, &QLineEdit::textChanged, this, [this](const QString& text) { OnTyped(text); });
    box_->installEventFilter(this);
  }

  void SetEntries(std::vector<PickerEntry> entries) {
    entries_ = std::move(entries);
    const QSignalBlocker block(list_);
    list_->clear();
    QStringList names;
    names.reserve(static_cast<qsizetype>(entries_.size()));
    for (const PickerEntry& entry : entries_) names << FromBytes(entry.Display);
    list_->addItems(names);
    SelectEntryFor(box_->text());
  }
  const std::vector<PickerEntry>& Entries() const { return entries_; }

  // Shows the chosen field of the record, selects its entry and colours everything.
  void Fill(const Record& record) {
    filling_ = true;
    box_->setText(FromBytes(record.*(choices_[static_cast<std::size_t>(chosen_)].Field)));
    SelectEntryFor(box_->text());
    filling_ = false;
  }

  void Colour(const Record& record, const Record& stock) {
    const TextField field = choices_[static_cast<std::size_t>(chosen_)].Field;
    const bool equal = EqualsNoCase(record.*field, stock.*field);
    ColourAgainstStock(box_, equal);
    ColourAgainstStock(list_, equal);
    const std::string stockText = stock.*field;
    SetDefTag(box_, FromBytes(sounds_ ? SoundDefaultText(stockText) : stockText));
    SetDefTag(list_, FromBytes(sounds_ ? SoundDefaultText(stockText) : stockText));
    for (const Choice& choice : choices_) {
      if (choice.Option) {
        ColourAgainstStock(choice.Option,
                           EqualsNoCase(record.*(choice.Field), stock.*(choice.Field)));
      }
    }
  }

  int Chosen() const { return chosen_; }
  QComboBox* List() const { return list_; }
  QLineEdit* Box() const { return box_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == box_ && event->type() == QEvent::FocusOut && zeroWhenEmpty_ &&
        box_->text().isEmpty()) {
      box_->setText(QStringLiteral("0"));
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void Choose(int index) {
    chosen_ = index;
    if (const Record* record = host_.Shown ? host_.Shown() : nullptr) {
      Fill(*record);
      Colour(*record, host_.Stock());
    }
  }

  void OnEntryChosen(int index) {
    if (index < 0 || index + 1 >= static_cast<int>(entries_.size())) return;
    const std::string& file = entries_[static_cast<std::size_t>(index)].FileName;
    if (!EqualsNoCase(file, ToBytes(box_->text()))) box_->setText(FromBytes(file));
  }

  void OnTyped(const QString& text) {
    if (filling_) return;
    SelectEntryFor(text);
    Record* record = host_.Writable ? host_.Writable() : nullptr;
    if (!record) return;
    record->*(choices_[static_cast<std::size_t>(chosen_)].Field) = ToBytes(text);
    if (host_.Changed) host_.Changed();
    Colour(*record, host_.Stock());
  }

  void SelectEntryFor(const QString& text) {
    const QSignalBlocker block(list_);
    list_->setCurrentIndex(PickerIndexFor(entries_, ToBytes(text)));
  }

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
