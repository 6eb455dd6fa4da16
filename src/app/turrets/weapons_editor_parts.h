#pragma once

// The binding of a number box to a field of the weapon, which the weapons editor's page
// builders share. Only the weapons editor's files include this.

#include <QColor>
#include <QLineEdit>
#include <QString>
#include <algorithm>
#include <cmath>
#include <string>

#include "core/numbers.h"
#include "shell/edit_helpers.h"
#include "shell/text_codec.h"
#include "turrets/editor_boxes.h"
#include "turrets/weapon_calculations.h"
#include "turrets/weapons_editor.h"

namespace tb::app {

// The text of a range box whose range conflicts with another's, and of the reasons under them.
inline const QColor kConflictRed{204, 0, 0};

template <class Field>
void WeaponsEditor::BindNumber(QLineEdit* box, Field WeaponData::*field, NumberRule rule) {
  auto shown = [this, rule](long long stored) {
    return FromBytes(rule.Tenths ? TenthsText(stored) : BoxTextOfStored(stored, FactorOf(rule)));
  };
  Binding binding;
  binding.Fill = [box, field, shown](const WeaponData& weapon) {
    box->setText(shown(static_cast<long long>(weapon.*field)));
  };
  binding.Colour = [box, field, rule, shown](const WeaponData& weapon, const WeaponData& stock) {
    ColourAgainstStock(box, weapon.*field == stock.*field);
    const auto stockValue = static_cast<long long>(stock.*field);
    SetStockInput(box, shown(stockValue));  // what "Reset to stock value" types
    SetDefTag(box, FromBytes(rule.DefText
                                 ? rule.DefText(stockValue)
                                 : (rule.Tenths ? TenthsText(stockValue) : FormatInt(stockValue))));
  };
  bindings_.push_back(binding);
  // The box never shows a number the field does not hold: keys that would make it read one
  // are refused, and leaving it shows the stored value again.
  SetNumberLimits(
      box,
      [this, rule](const std::string& text) {
        if (rule.ClampToLimits) return true;  // the box takes the limit instead
        const auto typed = ParseNumber(text);
        if (!typed) return true;
        if (rule.MaxTyped > 0 && *typed > rule.MaxTyped) return false;
        const long long stored = StoredFromTyped(*typed, FactorOf(rule));
        if (rule.NegativeToZero && stored < 0) return true;
        return stored >= rule.Min && stored <= rule.Max;
      },
      [this, box, field, rule, shown] {
        const WeaponData* weapon = Weapon();
        if (!weapon) return;
        const auto stored = static_cast<long long>(weapon->*field);
        const auto typed = ParseNumber(ToBytes(box->text()));
        if (typed && StoredFromTyped(*typed, FactorOf(rule)) == stored) return;
        SetBoxQuietly(*this, box, shown(stored));
      });
  const Binding colour = binding;
  connect(box, &QLineEdit::textChanged, this,
          [this, box, field, rule, shown, colour](const QString& text) {
            if (!Editing()) return;
            const auto typed = ParseNumber(ToBytes(text));
            if (!typed || (rule.MaxTyped > 0 && *typed > rule.MaxTyped)) return;
            long long stored = StoredFromTyped(*typed, FactorOf(rule));
            if (rule.NegativeToZero && stored < 0) {
              box->setText(QStringLiteral("0"));  // stores through this handler again
              return;
            }
            if (stored < rule.Min || stored > rule.Max) {
              if (!rule.ClampToLimits) return;  // does not fit the field: not stored
              box->setText(shown(std::clamp(stored, rule.Min, rule.Max)));
              return;
            }
            WeaponData& weapon = *Weapon();
            weapon.*field = static_cast<Field>(stored);
            MarkWeapons(rule.Mode);
            colour.Colour(weapon, Stock());
            if (rule.After) rule.After();
            RefreshDataLine();
          });
}

}  // namespace tb::app
