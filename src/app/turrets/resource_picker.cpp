/*
 * Ties a combo list of picker entries, a text box and a set of radio options together, where the
 * checked option picks which of the host's values the box edits. Toggling an option calls Choose,
 * which refills the box and recolours it only when the host reports a record shown. Activating a
 * list entry copies its file name into the box. Each text change reselects the matching entry and
 * hands the text to the host's Store. The filling_ flag keeps text set by Fill from being stored
 * back.
 */
#include "turrets/resource_picker.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QRadioButton>

#include "core/text.h"
#include "shell/edit_helpers.h"
#include "shell/text_codec.h"

namespace tb::app {

ResourcePicker::ResourcePicker(QObject* parent, QComboBox* list, QLineEdit* box,
                               std::vector<QRadioButton*> options, Host host, bool sounds,
                               bool zeroWhenEmpty)
    : QObject(parent),
      list_(list),
      box_(box),
      options_(std::move(options)),
      host_(std::move(host)),
      sounds_(sounds),
      zeroWhenEmpty_(zeroWhenEmpty) {
  for (std::size_t i = 0; i < options_.size(); ++i) {
    QRadioButton* option = options_[i];
    // The first option is checked before its toggled signal is connected, so this does not call
    // Choose.
    if (i == 0) option->setChecked(true);
    // Only the option turning on calls Choose, and the one turning off is ignored; each lambda
    // keeps its own copy of i.
    connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) Choose(static_cast<int>(i));
    });
  }
  connect(list_, &QComboBox::activated, this, &ResourcePicker::OnEntryChosen);
  connect(box_, &QLineEdit::textChanged, this, &ResourcePicker::OnTyped);
  box_->installEventFilter(this);
}

void ResourcePicker::SetEntries(std::vector<PickerEntry> entries) {
  entries_ = std::move(entries);
  // The list's signals stay quiet while its items are cleared and rebuilt.
  const QSignalBlocker block(list_);
  list_->clear();
  QStringList names;
  names.reserve(static_cast<qsizetype>(entries_.size()));
  for (const PickerEntry& entry : entries_) names << FromBytes(entry.Display);
  list_->addItems(names);
  // The old selection is gone after clear, so the entry matching the file name already in the box
  // is selected again.
  SelectEntryFor(box_->text());
}

void ResourcePicker::SelectEntryFor(const QString& text) {
  const QSignalBlocker block(list_);
  list_->setCurrentIndex(PickerIndexFor(entries_, ToBytes(text)));
}

void ResourcePicker::Choose(int index) {
  chosen_ = index;
  // Without a Shown callback, or while it returns false, only the chosen index changes.
  if (host_.Shown && host_.Shown()) {
    Fill();
    Colour();
  }
}

void ResourcePicker::Fill() {
  // While filling_ is set, OnTyped ignores the textChanged that setText emits, so showing a value
  // never stores it back or calls Changed.
  filling_ = true;
  box_->setText(FromBytes(host_.Value(chosen_)));
  SelectEntryFor(box_->text());
  filling_ = false;
}

void ResourcePicker::Colour() {
  // Value and stock are compared ignoring case, and the result colours the box and the list alike.
  const bool equal = EqualsNoCase(host_.Value(chosen_), host_.StockValue(chosen_));
  ColourAgainstStock(box_, equal);
  ColourAgainstStock(list_, equal);
  const std::string stockText = host_.StockValue(chosen_);
  // For a sound picker, the stock text goes through SoundDefaultText before it becomes the default
  // tag.
  const QString shown = FromBytes(sounds_ ? SoundDefaultText(stockText) : stockText);
  SetDefTag(box_, shown);
  SetDefTag(list_, shown);
  // Each option is coloured by its own value against its own stock, not only the chosen option.
  for (std::size_t i = 0; i < options_.size(); ++i) {
    const int choice = static_cast<int>(i);
    ColourAgainstStock(options_[i], EqualsNoCase(host_.Value(choice), host_.StockValue(choice)));
  }
}

void ResourcePicker::OnEntryChosen(int index) {
  // Negative indices and the last entry are skipped, because index + 1 must be below the count:
  // with 5 entries, only 0 to 3 copy a file name.
  if (index < 0 || index + 1 >= static_cast<int>(entries_.size())) return;
  const std::string& file = entries_[static_cast<std::size_t>(index)].FileName;
  // setText runs only when the names differ ignoring case, and it fires OnTyped, which stores the
  // new name.
  if (!EqualsNoCase(file, ToBytes(box_->text()))) box_->setText(FromBytes(file));
}

void ResourcePicker::OnTyped(const QString& text) {
  if (filling_) return;
  SelectEntryFor(text);
  // With no Store callback, or when Store declines the text, nothing is marked changed and the
  // colours stay as they were.
  if (!host_.Store || !host_.Store(chosen_, ToBytes(text))) return;
  if (host_.Changed) host_.Changed();
  Colour();
}

bool ResourcePicker::eventFilter(QObject* watched, QEvent* event) {
  // Only a focus-out of the box, with zeroWhenEmpty_ set and an empty text, is acted on, and
  // setting "0" then goes through OnTyped like typing.
  if (watched == box_ && event->type() == QEvent::FocusOut && zeroWhenEmpty_ &&
      box_->text().isEmpty()) {
    box_->setText(QStringLiteral("0"));
  }
  // The event is always passed on, so the focus change itself proceeds.
  return QObject::eventFilter(watched, event);
}

}  // namespace tb::app
