#pragma once

// The controls of an editor page bound to the fields of its current record: each is filled
// from the project record, coloured white or yellow against the stock record with the stock
// value in its "def=" tag, and stores what is typed, clicked or chosen into the record (marking
// the kind changed). The record type is the editor's.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QObject>
#include <QSignalBlocker>
#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "shell/edit_helpers.h"
#include "shell/text_codec.h"

namespace tb::app {

template <class Record>
class RecordBindings {
 public:
  // How the bindings reach the record: the one to write (nullptr when there is none or the
  // editor is filling its controls), its stock version, the marking of a change (mode 1 a
  // value, 2 the list), and what follows every stored change (the data line).
  struct Host {
    std::function<Record*()> Writable;
    std::function<const Record&()> Stock;
    std::function<void(int mode)> Mark;
    std::function<void()> Changed;
  };
  struct Binding {
    std::function<void(const Record& record)> Fill;
    std::function<void(const Record& record, const Record& stock)> Colour;
  };
  // A number box: what fits the field (by default the field type's range; typed values outside
  // it are not stored), how a typed value is stored, the marking mode and what to refresh.
  struct NumberRule {
    std::optional<long long> Min{};
    std::optional<long long> Max{};
    std::function<long long(long long typed)> Store{};
    int Mode = 1;
    std::function<void()> After{};
  };

  RecordBindings(QObject* context, Host host) : context_(context), host_(std::move(host)) {}

  template <class Field>
  void Number(QLineEdit* box, Field Record::*field, NumberRule rule = {}) {
    if (!rule.Min) rule.Min = std::numeric_limits<Field>::min();
    if (!rule.Max) rule.Max = std::numeric_limits<Field>::max();
    Value(
        box, [field](const Record& record) { return static_cast<long long>(record.*field); },
        [field](Record& record, long long value) { record.*field = static_cast<Field>(value); },
        rule);
  }

  // A number box on a value the record keeps in some other way (an entry of an array): `get`
  // and `set` reach it; `rule` must give its range.
  void Value(QLineEdit* box, std::function<long long(const Record&)> get,
             std::function<void(Record&, long long)> set, NumberRule rule) {
    Binding binding;
    binding.Fill = [box, get](const Record& record) {
      box->setText(FromBytes(FormatInt(get(record))));
    };
    binding.Colour = [box, get](const Record& record, const Record& stock) {
      ColourAgainstStock(box, get(record) == get(stock));
      SetDefTag(box, FromBytes(FormatInt(get(stock))));
    };
    bindings_.push_back(binding);
    const long long low = rule.Min.value_or(std::numeric_limits<long long>::min());
    const long long high = rule.Max.value_or(std::numeric_limits<long long>::max());
    QObject::connect(box, &QLineEdit::textChanged, context_,
                     [this, set, rule, low, high, binding](const QString& text) {
                       Record* record = host_.Writable();
                       if (!record) return;
                       const auto typed = ParseNumber(ToBytes(text));
                       // Not a number, or none that any field holds: the box keeps its text.
                       if (!typed || *typed < -1e15 || *typed > 1e15) return;
                       long long value = RoundHalfEven(*typed);
                       if (rule.Store) value = rule.Store(value);
                       if (value < low || value > high) return;  // does not fit the field
                       set(*record, value);
                       Stored(*record, binding, rule.Mode, rule.After);
                     });
    // The box never shows a number the record does not hold: a key that would make it read
    // one is refused, and leaving the box (or Enter) shows the stored value again.
    SetNumberLimits(
        box,
        [rule, low, high](const std::string& text) {
          const auto typed = ParseNumber(text);
          if (!typed) return true;  // "", "-": not a number yet
          if (*typed < -1e15 || *typed > 1e15) return false;
          long long value = RoundHalfEven(*typed);
          if (rule.Store) value = rule.Store(value);
          return value >= low && value <= high;
        },
        [this, box, get, binding] {
          Record* record = host_.Writable();
          if (!record) return;
          const auto typed = ParseNumber(ToBytes(box->text()));
          if (typed && *typed == static_cast<double>(get(*record))) return;
          const QSignalBlocker quiet(box);
          binding.Fill(*record);
          binding.Colour(*record, host_.Stock());
        });
  }

  void Check(QCheckBox* check, std::function<bool(const Record&)> get,
             std::function<void(Record&, bool)> set, int mode = 1,
             std::function<void()> after = {}) {
    Binding binding;
    binding.Fill = [check, get](const Record& record) { check->setChecked(get(record)); };
    binding.Colour = [check, get](const Record& record, const Record& stock) {
      ColourAgainstStock(check, get(record) == get(stock));
      SetDefTag(check, get(stock) ? QStringLiteral("Yes") : QStringLiteral("No"));
    };
    bindings_.push_back(binding);
    QObject::connect(check, &QCheckBox::toggled, context_,
                     [this, binding, set, mode, after](bool ticked) {
                       Record* record = host_.Writable();
                       if (!record) return;
                       set(*record, ticked);
                       Stored(*record, binding, mode, after);
                     });
  }

  void Combo(QComboBox* combo, std::function<int(const Record&)> get,
             std::function<void(Record&, int)> set, int mode = 1,
             std::function<void()> after = {}) {
    Binding binding;
    binding.Fill = [combo, get](const Record& record) { combo->setCurrentIndex(get(record)); };
    binding.Colour = [combo, get](const Record& record, const Record& stock) {
      ColourAgainstStock(combo, get(record) == get(stock));
      SetDefTag(combo, combo->itemText(get(stock)));
    };
    bindings_.push_back(binding);
    QObject::connect(combo, &QComboBox::currentIndexChanged, context_,
                     [this, binding, set, mode, after](int index) {
                       Record* record = host_.Writable();
                       if (!record || index < 0) return;
                       set(*record, index);
                       Stored(*record, binding, mode, after);
                     });
  }

  // A binding with rules of its own (its handler stores through the record itself).
  void Add(Binding binding) { bindings_.push_back(std::move(binding)); }

  void Fill(const Record& record) const {
    for (const Binding& binding : bindings_) binding.Fill(record);
  }
  void Colour(const Record& record, const Record& stock) const {
    for (const Binding& binding : bindings_) binding.Colour(record, stock);
  }

  const Host& HostOf() const { return host_; }

 private:
  void Stored(Record& record, const Binding& binding, int mode,
              const std::function<void()>& after) {
    if (host_.Mark) host_.Mark(mode);
    binding.Colour(record, host_.Stock());
    if (after) after();
    if (host_.Changed) host_.Changed();
  }

  QObject* context_;
  Host host_;
  std::vector<Binding> bindings_;
};

}  // namespace tb::app
