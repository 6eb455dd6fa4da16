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
                               std::vector<Choice> choices, Host host, bool sounds,
                               bool zeroWhenEmpty)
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
  connect(list_, &QComboBox::activated, this, &ResourcePicker::OnEntryChosen);
  connect(box_, &QLineEdit::textChanged, this, &ResourcePicker::OnTyped);
  box_->installEventFilter(this);
}

void ResourcePicker::SetEntries(std::vector<PickerEntry> entries) {
  entries_ = std::move(entries);
  const QSignalBlocker block(list_);
  list_->clear();
  QStringList names;
  names.reserve(static_cast<qsizetype>(entries_.size()));
  for (const PickerEntry& entry : entries_) names << FromBytes(entry.Display);
  list_->addItems(names);
  SelectEntryFor(box_->text());
}

void ResourcePicker::SelectEntryFor(const QString& text) {
  const QSignalBlocker block(list_);
  list_->setCurrentIndex(PickerIndexFor(entries_, ToBytes(text)));
}

void ResourcePicker::Choose(int index) {
  chosen_ = index;
  if (const WeaponData* weapon = host_.Shown ? host_.Shown() : nullptr) {
    Fill(*weapon);
    Colour(*weapon, host_.Stock());
  }
}

void ResourcePicker::Fill(const WeaponData& weapon) {
  filling_ = true;
  box_->setText(FromBytes(weapon.*(choices_[static_cast<std::size_t>(chosen_)].Field)));
  SelectEntryFor(box_->text());
  filling_ = false;
}

void ResourcePicker::Colour(const WeaponData& weapon, const WeaponData& stock) {
  const TextField field = choices_[static_cast<std::size_t>(chosen_)].Field;
  const bool equal = EqualsNoCase(weapon.*field, stock.*field);
  ColourAgainstStock(box_, equal);
  ColourAgainstStock(list_, equal);
  const std::string stockText = stock.*field;
  SetDefTag(box_, FromBytes(sounds_ ? SoundDefaultText(stockText) : stockText));
  SetDefTag(list_, FromBytes(sounds_ ? SoundDefaultText(stockText) : stockText));
  for (const Choice& choice : choices_) {
    if (choice.Option) {
      ColourAgainstStock(choice.Option,
                         EqualsNoCase(weapon.*(choice.Field), stock.*(choice.Field)));
    }
  }
}

void ResourcePicker::OnEntryChosen(int index) {
  if (index < 0 || index + 1 >= static_cast<int>(entries_.size())) return;
  const std::string& file = entries_[static_cast<std::size_t>(index)].FileName;
  if (!EqualsNoCase(file, ToBytes(box_->text()))) box_->setText(FromBytes(file));
}

void ResourcePicker::OnTyped(const QString& text) {
  if (filling_) return;
  SelectEntryFor(text);
  WeaponData* weapon = host_.Writable ? host_.Writable() : nullptr;
  if (!weapon) return;
  weapon->*(choices_[static_cast<std::size_t>(chosen_)].Field) = ToBytes(text);
  if (host_.Changed) host_.Changed();
  Colour(*weapon, host_.Stock());
}

bool ResourcePicker::eventFilter(QObject* watched, QEvent* event) {
  if (watched == box_ && event->type() == QEvent::FocusOut && zeroWhenEmpty_ &&
      box_->text().isEmpty()) {
    box_->setText(QStringLiteral("0"));
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tb::app
