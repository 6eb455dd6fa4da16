#pragma once

// Pieces the page builders of the weapons editor share: the kinds of boxes the pages are made
// of, and the binding of a number box to a field of the weapon. Only the weapons editor's
// files include this.

#include <QLineEdit>
#include <QString>
#include <algorithm>
#include <cmath>
#include <string>

#include "core/numbers.h"
#include "shell/edit_helpers.h"
#include "shell/text_codec.h"
#include "turrets/weapon_calculations.h"
#include "turrets/weapons_editor.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QWidget;

class QVBoxLayout;

namespace tb::app {

// Characters a number box refuses: "int" boxes take no decimal point, "int+" boxes neither a
// decimal point nor a minus sign.
inline const std::string kIntBox = ".";
inline const std::string kPositiveIntBox = ".-";
inline const std::string kDecimalBox;

// A number box with the numeric key filter; `maxLength` limits what can be typed (0: no limit)
// while texts the editor puts in are shown whole.
QLineEdit* MakeNumberBox(QWidget* parent, const QString& name, const std::string& refused,
                         int maxLength, int width = 56);
// A text box for file names and the like (at most `maxLength` characters typed).
QLineEdit* MakeTextBox(QWidget* parent, const QString& name, int maxLength);
// A locked grey box for a calculated value.
QLineEdit* MakeLockedBox(QWidget* parent, const QString& name, int width = 56);
// Drops printable keys once the box holds `maxLength` characters (a selection is replaced).
void InstallTypingLimit(QLineEdit* box, int maxLength);
// A grey background on a box (single fire, no blast, ground weapon) or back to the colour of
// the stock comparison.
void SetGrey(QLineEdit* box);
// Text colour of a check box or option button.
void SetTextColour(QWidget* control, const QColor& colour);

QLabel* MakeCaption(QWidget* parent, const QString& text);
QGroupBox* MakeFrame(QWidget* parent, const QString& caption, QGridLayout** layout);

// A tab page of two equal columns.
struct TwoColumnPage {
  QWidget* Page = nullptr;
  QVBoxLayout* Left = nullptr;
  QVBoxLayout* Right = nullptr;
};
TwoColumnPage MakeTwoColumnPage(QWidget* parent);

// Gives the input controls of a page help numbers from `first` on, in the order they were made.
void NumberHelpIds(QWidget* page, int first);

// Sets a box's text without its change handler storing anything (the busy flag is set).
void SetBoxQuietly(EditorWindow& editor, QLineEdit* box, const QString& text);

template <class Field>
void WeaponsEditor::BindNumber(QLineEdit* box, Field WeaponData::*field, NumberRule rule) {
  auto shown = [this, rule](long long stored) {
    return FromBytes(rule.Tenths ? TenthsText(stored) : BoxTextOfStored(stored, FactorOf(rule)));
  };
  Binding binding;
  binding.Fill = [box, field, shown](const WeaponData& weapon) {
    box->setText(shown(static_cast<long long>(weapon.*field)));
  };
  binding.Colour = [box, field, rule](const WeaponData& weapon, const WeaponData& stock) {
    ColourAgainstStock(box, weapon.*field == stock.*field);
    const auto stockValue = static_cast<long long>(stock.*field);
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
            if (!typed) return;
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
