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
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "shell/edit_helpers.h"
#include "shell/text_codec.h"
#include "turrets/resource_picker.h"
#include "turrets/weapon_calculations.h"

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
    // Boxes of another unit than the field's: stored = typed x Factor() (rounded half to
    // even), shown = stored / Factor() (a distance box's unit button changes it). Tenths: one
    // decimal shown, stored x 10 (build points, tenths of a second).
    std::function<int()> Factor{};
    bool Tenths = false;
    // The stock value's text for the "def=" tag; by default as the box would show it.
    std::function<std::string(long long stock)> DefText{};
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
    auto shown = [rule](long long stored) {
      if (rule.Tenths) return TenthsText(stored);
      return rule.Factor ? BoxTextOfStored(stored, rule.Factor()) : FormatInt(stored);
    };
    Binding binding;
    binding.Fill = [box, get, shown](const Record& record) {
      box->setText(FromBytes(shown(get(record))));
    };
    binding.Colour = [box, get, rule, shown](const Record& record, const Record& stock) {
      ColourAgainstStock(box, get(record) == get(stock));
      const long long stockValue = get(stock);
      SetDefTag(box, FromBytes(rule.DefText ? rule.DefText(stockValue) : shown(stockValue)));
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
                       long long value =
                           rule.Tenths || rule.Factor
                               ? StoredFromTyped(*typed, rule.Tenths ? 10 : rule.Factor())
                               : RoundHalfEven(*typed);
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

  // "Tech Lev. 1" to "Tech Lev. 3" for the bits 1, 2 and 4 of `field`: unticking the last
  // ticked level ticks it again; each box is yellow when its bit differs from the stock
  // record's, tagged "T1 Yes" / "T1 No".
  void TechLevels(const std::array<QCheckBox*, 3>& checks, std::int16_t Record::*field) {
    Binding binding;
    binding.Fill = [checks, field](const Record& record) {
      for (int level = 0; level < 3; ++level) {
        QCheckBox* check = checks[static_cast<std::size_t>(level)];
        const QSignalBlocker block(check);
        check->setChecked((record.*field & (1 << level)) != 0);
      }
    };
    binding.Colour = [checks, field](const Record& record, const Record& stock) {
      for (int level = 0; level < 3; ++level) {
        const int bit = 1 << level;
        QCheckBox* check = checks[static_cast<std::size_t>(level)];
        ColourAgainstStock(check, (record.*field & bit) == (stock.*field & bit));
        SetDefTag(check,
                  QStringLiteral("T%1 ").arg(level + 1) +
                      ((stock.*field & bit) != 0 ? QStringLiteral("Yes") : QStringLiteral("No")));
      }
    };
    bindings_.push_back(binding);
    for (int level = 0; level < 3; ++level) {
      const int bit = 1 << level;
      QObject::connect(checks[static_cast<std::size_t>(level)], &QCheckBox::clicked, context_,
                       [this, field, bit, binding](bool ticked) {
                         Record* record = host_.Writable();
                         if (!record) return;
                         record->*field = static_cast<std::int16_t>(
                             ToggleTechLevel(record->*field, bit, ticked));
                         binding.Fill(*record);
                         Stored(*record, binding, 1, {});
                       });
    }
  }

  // A picker of one file-name field (a model): the list of the standard's files and the file
  // box. Its entries come later (SetEntries, see Pickers()).
  ResourcePicker<Record>* Picker(QComboBox* list, QLineEdit* box, std::string Record::*field) {
    typename ResourcePicker<Record>::Host host;
    host.Writable = host_.Writable;
    host.Stock = host_.Stock;
    host.Changed = [this] {
      if (host_.Mark) host_.Mark(1);
      if (host_.Changed) host_.Changed();
    };
    auto* picker = new ResourcePicker<Record>(context_, list, box, {{nullptr, field}},
                                              std::move(host), false, false);
    Binding binding;
    binding.Fill = [picker](const Record& record) { picker->Fill(record); };
    binding.Colour = [picker](const Record& record, const Record& stock) {
      picker->Colour(record, stock);
    };
    bindings_.push_back(binding);
    pickers_.push_back(picker);
    return picker;
  }
  const std::vector<ResourcePicker<Record>*>& Pickers() const { return pickers_; }

  // A binding with rules of its own (its handler stores through the record itself and calls
  // Changed).
  void Add(Binding binding) { bindings_.push_back(std::move(binding)); }

  // The record a control may write (nullptr while there is none or the editor fills its
  // controls), and what a control of the page's own calls after storing into it: the marking
  // (`mode`), `after`, then the host's follow-up.
  Record* Editable() const { return host_.Writable(); }
  void Changed(int mode, const std::function<void()>& after = {}) const {
    if (host_.Mark) host_.Mark(mode);
    if (after) after();
    if (host_.Changed) host_.Changed();
  }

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
  std::vector<ResourcePicker<Record>*> pickers_;
};

}  // namespace tb::app
