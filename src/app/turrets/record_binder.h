#pragma once

// The controls of an editor page bound to the fields of the current project record: each is
// filled from the record, coloured white or yellow against the stock record with the stock
// value in its "def=" tag, and stores what the user enters (converted, within the field's
// range) into the record, marking the kind changed. The sensors, maintenance and commander
// pages are made of these.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QObject>
#include <QSignalBlocker>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "core/text.h"
#include "shell/edit_helpers.h"
#include "shell/text_codec.h"
#include "turrets/resource_picker.h"
#include "turrets/weapon_calculations.h"

namespace tb::app {

template <class Record>
class RecordBinder {
 public:
  struct Host {
    std::function<Record*()> Current;      // the shown project record; nullptr when none
    std::function<const Record&()> Stock;  // its stock version (itself when it has none)
    std::function<bool()> Editing;         // a record is current and the editor not filling
    std::function<void(int mode)> Changed;  // a field was stored: MarkChanged of the kind
    std::function<void()> Refresh;          // after any stored value: the derived displays
  };

  // How a number box shows and stores its field.
  struct NumberRule {
    // Stored = typed x factor; shown = stored / factor (a distance box's unit button changes
    // it). Build times use 10 with Tenths (one decimal shown).
    std::function<int()> Factor = [] { return 1; };
    bool Tenths = false;
    int Mode = 1;  // MarkChanged mode
    // The stock value's text for the "def=" tag; the plain number when empty.
    std::function<std::string(long long stockValue)> DefText{};
    std::function<void()> After{};  // what follows a stored value (besides Host::Refresh)
  };

  RecordBinder(QObject& context, Host host) : context_(context), host_(std::move(host)) {}

  // Fills every bound control from the current record / colours it against the stock one.
  void Fill() const {
    if (const Record* record = host_.Current()) {
      for (const Binding& binding : bindings_) binding.Fill(*record);
      for (ResourcePicker* picker : pickers_) picker->Fill();
    }
  }
  void Colour() const {
    if (const Record* record = host_.Current()) {
      for (const Binding& binding : bindings_) binding.Colour(*record, host_.Stock());
      for (ResourcePicker* picker : pickers_) picker->Colour();
    }
  }

  // A control with rules of its own: how it is filled and coloured.
  void Bind(std::function<void(const Record&)> fill,
            std::function<void(const Record&, const Record&)> colour) {
    bindings_.push_back({std::move(fill), std::move(colour)});
  }

  template <class Field>
  void BindNumber(QLineEdit* box, Field Record::*field, NumberRule rule = {}) {
    auto shown = [rule](long long stored) {
      return FromBytes(rule.Tenths ? TenthsText(stored) : BoxTextOfStored(stored, rule.Factor()));
    };
    auto colour = [box, field, rule](const Record& record, const Record& stock) {
      ColourAgainstStock(box, record.*field == stock.*field);
      const auto stockValue = static_cast<long long>(stock.*field);
      SetDefTag(box, FromBytes(rule.DefText ? rule.DefText(stockValue)
                                            : (rule.Tenths ? TenthsText(stockValue)
                                                           : FormatInt(stockValue))));
    };
    Bind([box, field, shown](const Record& record) {
      box->setText(shown(static_cast<long long>(record.*field)));
    },
         colour);
    QObject::connect(box, &QLineEdit::textChanged, &context_,
                     [this, field, rule, colour](const QString& text) {
                       if (!host_.Editing()) return;
                       const auto typed = ParseNumber(ToBytes(text));
                       if (!typed) return;
                       const long long stored =
                           StoredFromTyped(*typed, rule.Tenths ? 10 : rule.Factor());
                       if (stored < std::numeric_limits<Field>::min() ||
                           stored > std::numeric_limits<Field>::max()) {
                         return;  // the field cannot hold it: not stored
                       }
                       Record& record = *host_.Current();
                       record.*field = static_cast<Field>(stored);
                       Stored(rule.Mode, rule.After);
                       colour(record, host_.Stock());
                     });
  }

  // A check box for a truth value: `stockOn` / `stockOff` the "def=" texts.
  void BindCheck(QCheckBox* check, std::function<bool(const Record&)> get,
                 std::function<void(Record&, bool)> set, int mode, QString stockOn = "Yes",
                 QString stockOff = "No", std::function<void()> after = {}) {
    auto colour = [check, get, stockOn, stockOff](const Record& record, const Record& stock) {
      ColourAgainstStock(check, get(record) == get(stock));
      SetDefTag(check, get(stock) ? stockOn : stockOff);
    };
    Bind([check, get](const Record& record) { check->setChecked(get(record)); }, colour);
    QObject::connect(check, &QCheckBox::toggled, &context_,
                     [this, set, mode, after, colour](bool ticked) {
                       if (!host_.Editing()) return;
                       set(*host_.Current(), ticked);
                       Stored(mode, after);
                       colour(*host_.Current(), host_.Stock());
                     });
  }

  // "Tech Lev. 1" to "Tech Lev. 3" (bits 1, 2, 4): at least one stays ticked; each text is
  // yellow when its bit differs from the stock record's; tags "T1 Yes" / "T1 No".
  void BindTechLevels(const std::array<QCheckBox*, 3>& checks, std::int16_t Record::*field) {
    auto show = [checks, field](const Record& record) {
      for (int level = 0; level < 3; ++level) {
        QCheckBox* check = checks[static_cast<std::size_t>(level)];
        const QSignalBlocker block(check);
        check->setChecked((record.*field & (1 << level)) != 0);
      }
    };
    auto colour = [checks, field](const Record& record, const Record& stock) {
      for (int level = 0; level < 3; ++level) {
        const int bit = 1 << level;
        QCheckBox* check = checks[static_cast<std::size_t>(level)];
        ColourAgainstStock(check, (record.*field & bit) == (stock.*field & bit));
        SetDefTag(check, QStringLiteral("T%1 ").arg(level + 1) +
                             ((stock.*field & bit) != 0 ? QStringLiteral("Yes")
                                                        : QStringLiteral("No")));
      }
    };
    Bind(show, colour);
    for (int level = 0; level < 3; ++level) {
      const int bit = 1 << level;
      QObject::connect(checks[static_cast<std::size_t>(level)], &QCheckBox::clicked, &context_,
                       [this, field, bit, show, colour](bool ticked) {
                         if (!host_.Editing()) return;
                         Record& record = *host_.Current();
                         record.*field =
                             static_cast<std::int16_t>(ToggleTechLevel(record.*field, bit, ticked));
                         show(record);
                         Stored(1, {});
                         colour(record, host_.Stock());
                       });
    }
  }

  // A model picker: the graphics group's entries in `list`, the file name in `box`.
  ResourcePicker* BindModel(QComboBox* list, QLineEdit* box, std::string Record::*field) {
    ResourcePicker::Host host;
    host.Shown = [this] { return host_.Current() != nullptr; };
    host.Value = [this, field](int) {
      const Record* record = host_.Current();
      return record ? record->*field : std::string();
    };
    host.StockValue = [this, field](int) {
      return host_.Current() ? host_.Stock().*field : std::string();
    };
    host.Store = [this, field](int, const std::string& value) {
      if (!host_.Editing()) return false;
      host_.Current()->*field = value;
      return true;
    };
    host.Changed = [this] { Stored(1, {}); };
    auto* picker = new ResourcePicker(&context_, list, box, {}, std::move(host), false, false);
    pickers_.push_back(picker);
    return picker;
  }
  const std::vector<ResourcePicker*>& Pickers() const { return pickers_; }

  // The current record when the user may change it (a record is current and the editor is not
  // filling its controls), else nullptr: for controls with rules of their own.
  Record* Editable() const { return host_.Editing() ? host_.Current() : nullptr; }
  Record* Current() const { return host_.Current(); }
  const Record& Stock() const { return host_.Stock(); }

  // Marks the kind and refreshes what depends on the record (a stored change made by a
  // control of the page's own).
  void Stored(int mode, const std::function<void()>& after) const {
    host_.Changed(mode);
    if (after) after();
    if (host_.Refresh) host_.Refresh();
  }

 private:
  struct Binding {
    std::function<void(const Record&)> Fill;
    std::function<void(const Record&, const Record&)> Colour;
  };

  QObject& context_;
  Host host_;
  std::vector<Binding> bindings_;
  std::vector<ResourcePicker*> pickers_;
};

}  // namespace tb::app
