/*
 * Keeps per-control state in dynamic Qt properties: tag, help number, stock colour, stock input,
 * tip flags and a numeric flag. Later calls read back what earlier ones stored, with no registry
 * of their own. ColourAgainstStock records the colour it paints, DiffersFromStock reads that
 * colour back, and CanResetToStock and ResetToStock use the "def=" tag or the stock input to put
 * the stock value back through the control itself. Key filters and a validator, each parented to
 * its box, vet what is typed and pasted, and refusals go through ReportRefusal. The placement
 * functions work out frame rectangles from screen areas and move windows there.
 */
#include "shell/edit_helpers.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolTip>
#include <QValidator>
#include <QVariant>
#include <algorithm>

#include "core/input_rules.h"
#include "core/numbers.h"
#include "shell/status_panel.h"
#include "shell/text_codec.h"

namespace tb::app {

namespace {

// Names of the dynamic properties kept on controls; each setter and its reader must use the same
// name, since a property that was never set reads as an invalid QVariant.
constexpr const char* kTagProperty = "tag";
constexpr const char* kHelpProperty = "helpId";
constexpr const char* kColourProperty = "stockColour";
constexpr const char* kStockInputProperty = "stockInput";
constexpr const char* kOwnTipProperty = "ownStockTip";
constexpr const char* kPlainTipProperty = "plainToolTip";
constexpr const char* kNumericProperty = "numericBox";

// The tool tip of a control coloured against stock: the stock value while it differs, else the
// control's own tip.
void UpdateStockTip(QWidget* control) {
  // A control whose frame shows its tip itself (SetOwnStockTip) is left untouched.
  if (control->property(kOwnTipProperty).toBool()) return;
  // The first call saves the tip the control had before any stock line, so later calls rebuild
  // from that tip instead of stacking "Stock:" lines on top of each other.
  if (!control->property(kPlainTipProperty).isValid()) {
    control->setProperty(kPlainTipProperty, control->toolTip());
  }
  const QString plain = control->property(kPlainTipProperty).toString();
  const QString stock = DefTagValue(control);
  // A control equal to stock, or one without a "def=" value, shows only its plain tip.
  if (!DiffersFromStock(control) || stock.isEmpty()) {
    control->setToolTip(plain);
    return;
  }
  // For example, stock "4.00 sq. (512 dst.)" with the plain tip "Range" gives "Stock: 4.00 sq.
  // (512 dst.)" with "Range" on the next line.
  QString tip = QStringLiteral("Stock: ") + stock;
  if (!plain.isEmpty()) tip += QLatin1Char('\n') + plain;
  control->setToolTip(tip);
}

// The text a box would take for its stock value, or a null string when it is not known.
QString StockTextOf(const QLineEdit* box) {
  // A stock input set with SetStockInput wins over the tag text.
  const QVariant input = box->property(kStockInputProperty);
  if (input.isValid()) return input.toString();
  const QString stock = DefTagValue(box);
  if (stock.isEmpty()) return {};
  // A number box takes the tag text only when ParseNumber gives it a value; otherwise the null
  // result makes CanResetToStock refuse the reset.
  if (!box->property(kNumericProperty).toBool() || ParseNumber(ToBytes(stock))) return stock;
  return {};
}

// The stored stock input comes first, then the entry whose text equals the "def=" value; -1 when
// neither gives one, which CanResetToStock treats as no reset.
int StockIndexOf(const QComboBox* list) {
  const QVariant input = list->property(kStockInputProperty);
  if (input.isValid()) return input.toInt();
  const QString stock = DefTagValue(list);
  return stock.isEmpty() ? -1 : list->findText(stock);
}

// The other option of a pair (single / salvo fire, kinetic / thermal): the stock choice when
// `option` is the one chosen. Only pairs in a button group count; larger groups choose what a
// page shows rather than a value.
QAbstractButton* OtherOption(const QAbstractButton* option) {
  const QButtonGroup* group = option->group();
  // A button with no group, or in a group of any other size, gives null, so such a radio button
  // offers no reset.
  if (!group || group->buttons().size() != 2) return nullptr;
  for (QAbstractButton* button : group->buttons()) {
    if (button != option) return button;
  }
  return nullptr;
}

// The character code a key press types, as the filters take it (8 backspace, 13 Enter);
// -1 for keys that type nothing (arrows, shortcuts), which pass untouched.
int TypedKey(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Backspace:
      return kKeyBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return kKeyEnter;
    default:
      break;
  }
  // Any key held with Ctrl, Alt or Meta counts as a shortcut and reaches the box unfiltered.
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return -1;
  const QString text = event->text();
  // Only a single printable character is judged, and its code is the one byte ToBytes makes of it;
  // a result of any other length gives -1 and the key passes.
  if (text.size() != 1 || !text[0].isPrint()) return -1;
  const std::string bytes = ToBytes(text);
  return bytes.size() == 1 ? static_cast<unsigned char>(bytes[0]) : -1;
}

// Types a replacement character into the box in place of the one pressed.
void TypeInstead(QLineEdit* box, int key) {
  // QLineEdit::insert replaces any selection and then inserts at the cursor, just as typing would.
  box->insert(FromBytes(std::string(1, static_cast<char>(key))));
}

// Event filter parented to its box, so it is deleted with it. The filter's answer decides the key:
// 0 drops it, the same code lets it through, and any other code is typed in its place.
class KeyFilter final : public QObject {
 public:
  enum class Mode { Numeric, Id };
  KeyFilter(QLineEdit* box, Mode mode, std::string refused)
      : QObject(box), box_(box), mode_(mode), refused_(std::move(refused)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != box_ || event->type() != QEvent::KeyPress) return false;
    const int key = TypedKey(static_cast<QKeyEvent*>(event));
    if (key < 0) return false;
    int result = key;
    switch (mode_) {
      case Mode::Numeric: {
        // The filter gets the text and the span the key would replace: the selection if there is
        // one, else an empty span at the cursor. For example, "12.5" with the cursor at 2 and no
        // selection gives start 2, length 0.
        const std::string text = ToBytes(box_->text());
        int start = box_->cursorPosition();
        int length = 0;
        if (box_->hasSelectedText()) {
          start = box_->selectionStart();
          length = static_cast<int>(box_->selectedText().size());
        }
        result = NumericKeyFilter(text, start, length, key, refused_);
        break;
      }
      case Mode::Id:
        result = IdKeyFilter(key);
        if (result == 0 && key >= 32) ReportRefusal(box_, IdKeyRefusal());  // not Enter
        break;
    }
    // Returning true keeps the original key from the box. A substitute character is inserted
    // directly; for example, ID mode turns a blank into '_'.
    if (result == 0) return true;  // dropped
    if (result == key) return false;
    TypeInstead(box_, result);
    return true;
  }

 private:
  QLineEdit* box_;
  Mode mode_;
  std::string refused_;
};

// What SetTextRule installs. It judges what the user types, pastes or drops into the box (the
// part of the new text that differs from the text shown), never a text the editor puts in, so
// a stored value is always shown whole.
class TextRuleValidator final : public QValidator {
 public:
  // shown_ follows every text change, including the editor's own setText calls, so during validate
  // it still holds the text from before the edit being judged.
  TextRuleValidator(QLineEdit* box, const TextBoxRule& rule)
      : QValidator(box), box_(box), rule_(rule), shown_(box->text()) {
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { shown_ = text; });
  }

  State validate(QString& input, int&) const override {
    // setText clears isModified, so text the program puts in is accepted whole; an unchanged text
    // is accepted too.
    if (!box_->isModified() || input == shown_) return Acceptable;
    // The typed part is what is left after trimming the longest common prefix and then the longest
    // common suffix that does not overlap it. For example, shown "abc" and input "abXc" give start
    // 2, end 1 and typed "X".
    qsizetype start = 0;
    while (start < input.size() && start < shown_.size() && input[start] == shown_[start]) ++start;
    qsizetype end = 0;
    while (end < input.size() - start && end < shown_.size() - start &&
           input[input.size() - 1 - end] == shown_[shown_.size() - 1 - end]) {
      ++end;
    }
    const QString typed = input.mid(start, input.size() - start - end);
    // A typed part the code page cannot hold gets its own refusal. Otherwise the rule judges its
    // bytes together with the shown and new lengths in characters.
    const std::string refusal =
        FitsCodePage(typed)
            ? TypedTextRefusal(rule_, ToBytes(typed), static_cast<std::size_t>(shown_.size()),
                               static_cast<std::size_t>(input.size()))
            : NotInCodePageRefusal();
    if (refusal.empty()) return Acceptable;
    ReportRefusal(box_, refusal);
    // Invalid makes QLineEdit reject the whole edit, so the box keeps its former text rather than
    // a trimmed one.
    return Invalid;
  }

 private:
  QLineEdit* box_;
  TextBoxRule rule_;
  QString shown_;
};

// What SetNumberLimits installs: it sees a key before the typing filter does.
class NumberLimits final : public QObject {
 public:
  NumberLimits(QLineEdit* box, std::function<bool(const std::string&)> fits,
               std::function<void()> showStored)
      : QObject(box), box_(box), fits_(std::move(fits)), showStored_(std::move(showStored)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != box_) return false;
    if (event->type() == QEvent::FocusOut) {
      // Leaving the box, not its window going inactive or closing (a menu, another window).
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      // Only a box still on show gets its stored value back. Returning false lets the box handle
      // focus-out as usual.
      if (showStored_ && box_->isVisible() && reason != Qt::ActiveWindowFocusReason &&
          reason != Qt::PopupFocusReason) {
        showStored_();
      }
      return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const auto* press = static_cast<QKeyEvent*>(event);
    // Enter puts the stored value back and still reaches the box, so the box's own handling of
    // Enter runs as well.
    if (press->key() == Qt::Key_Return || press->key() == Qt::Key_Enter) {
      if (showStored_) showStored_();
      return false;
    }
    // A paste is judged as a whole: the clipboard text replacing the selection must still fit, or
    // the paste is swallowed.
    if (press->matches(QKeySequence::Paste)) return !Fits(QGuiApplication::clipboard()->text());
    const int key = TypedKey(press);
    if (key < 32) return false;  // not a character (backspace and Enter pass)
    // A character is blocked only when the text it would make does not fit. With TypedRange(0,
    // 100) and "10" with the cursor at the end, typing "0" makes "100" and passes; another "0"
    // would make "1000" and is blocked.
    return !Fits(FromBytes(std::string(1, static_cast<char>(key))));
  }

 private:
  // Whether the box would still read a number that fits after `typed` replaces the selection.
  bool Fits(const QString& typed) const {
    // Without a fits function every text fits.
    if (!fits_) return true;
    QString text = box_->text();
    int start = box_->cursorPosition();
    int length = 0;
    if (box_->hasSelectedText()) {
      start = box_->selectionStart();
      length = static_cast<int>(box_->selectedText().size());
    }
    text.replace(start, length, typed);
    return fits_(ToBytes(text));
  }

  QLineEdit* box_;
  std::function<bool(const std::string&)> fits_;
  std::function<void()> showStored_;
};

}  // namespace

void SetNumberLimits(QLineEdit* box, std::function<bool(const std::string&)> fits,
                     std::function<void()> showStored) {
  if (!box) return;
  // The filter is parented to the box and lives as long as the box does; a null box gets nothing
  // installed.
  box->installEventFilter(new NumberLimits(box, std::move(fits), std::move(showStored)));
}

// A text for which ParseNumber gives no value passes, so a number still being typed is not
// blocked. The bounds are inclusive: with low 0 and high 100, a value of 100 passes and 101 does
// not.
std::function<bool(const std::string&)> TypedRange(double low, double high) {
  return [low, high](const std::string& text) {
    const auto value = ParseNumber(text);
    return !value || (*value >= low && *value <= high);
  };
}

// Only the Active and Inactive groups are set, so the Disabled group keeps the style's grey.
void SetEnabledColour(QPalette& palette, QPalette::ColorRole role, const QColor& colour) {
  palette.setColor(QPalette::Active, role, colour);
  palette.setColor(QPalette::Inactive, role, colour);
}

// Buttons such as check boxes and options get black or changed-text colour on their text and
// ignore `changed`. Other controls get their background coloured, and a combo box also its Button
// role.
void ColourAgainstStock(QWidget* control, bool equalsStock, const QColor& changed) {
  if (!control) return;
  QPalette palette = control->palette();
  QColor colour;
  if (qobject_cast<QAbstractButton*>(control)) {
    colour = equalsStock ? QColor(Qt::black) : kChangedTextColour;
    SetEnabledColour(palette, QPalette::WindowText, colour);
    SetEnabledColour(palette, QPalette::ButtonText, colour);
  } else {
    colour = equalsStock ? kStockColour : changed;
    SetEnabledColour(palette, QPalette::Base, colour);
    if (qobject_cast<QComboBox*>(control)) SetEnabledColour(palette, QPalette::Button, colour);
  }
  control->setPalette(palette);
  // The colour is stored so that DiffersFromStock can read the state back later; the tool tip is
  // then rebuilt from it.
  control->setProperty(kColourProperty, colour);
  UpdateStockTip(control);
}

bool DiffersFromStock(const QWidget* control) {
  const QColor colour = StockColourOf(control);
  // A control that was never coloured has an invalid stored colour, which matches none of the
  // three, so it reads as not differing.
  return colour == kChangedColour || colour == kChangedTextColour || colour == kLightYellow;
}

QColor StockColourOf(const QWidget* control) {
  if (!control) return {};
  // A null control, or one with no colour stored, gives an invalid QColor.
  return control->property(kColourProperty).value<QColor>();
}

QString TagOf(const QWidget* control) {
  return control ? control->property(kTagProperty).toString() : QString();
}

void SetTag(QWidget* control, const QString& tag) {
  if (control) control->setProperty(kTagProperty, tag);
}

// The whole tag is replaced, so any earlier tag parts after ':' are lost. The tool tip is
// refreshed at once.
void SetDefTag(QWidget* control, const QString& stockValue) {
  SetTag(control, QStringLiteral("def=") + stockValue);
  if (control) UpdateStockTip(control);
}

void SetStockInput(QWidget* control, const QVariant& input) {
  if (control) control->setProperty(kStockInputProperty, input);
}

void SetOwnStockTip(QWidget* control, bool own) {
  if (control) control->setProperty(kOwnTipProperty, own);
}

// A reset needs an enabled control that is coloured as differing and has no frame-owned tip. Then
// each type needs a route to the stock value: a writable box with known stock text, a list with a
// valid stock index, any check box, or a radio button whose partner is enabled.
bool CanResetToStock(const QWidget* control) {
  if (!control || !control->isEnabled() || !DiffersFromStock(control) ||
      control->property(kOwnTipProperty).toBool()) {
    return false;
  }
  if (const auto* box = qobject_cast<const QLineEdit*>(control)) {
    return !box->isReadOnly() && !StockTextOf(box).isNull();
  }
  if (const auto* list = qobject_cast<const QComboBox*>(control)) return StockIndexOf(list) >= 0;
  if (qobject_cast<const QCheckBox*>(control)) return true;
  if (const auto* option = qobject_cast<const QRadioButton*>(control)) {
    const QAbstractButton* other = OtherOption(option);
    return other && other->isEnabled();
  }
  return false;
}

// The value goes in through the control's own setter or a click, so its change handlers store it
// just as they would a user's edit.
bool ResetToStock(QWidget* control) {
  if (!CanResetToStock(control)) return false;
  if (auto* box = qobject_cast<QLineEdit*>(control)) {
    box->setText(StockTextOf(box));
  } else if (auto* list = qobject_cast<QComboBox*>(control)) {
    list->setCurrentIndex(StockIndexOf(list));
  } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
    check->click();
  } else if (auto* option = qobject_cast<QRadioButton*>(control)) {
    // A checked option resets by clicking its partner. An unchecked one resets by clicking itself,
    // since its partner is the one chosen.
    QAbstractButton* target = option->isChecked() ? OtherOption(option) : option;
    if (target) target->click();
  }
  return true;
}

// For example, value 70 and stock 80 give the tag "def=80%", the stock input "80" that the box
// takes as its text, and a changed colour.
void MarkCellAgainstStock(QLineEdit* box, int value, int stock) {
  SetDefTag(box, QString::number(stock) + '%');
  SetStockInput(box, QString::number(stock));
  ColourAgainstStock(box, value == stock);
}

// For example, caption "Wheeled" with value 70 and stock 80 gives "Wheeled" with "Stock: 80%" on
// the next line; equal values give the caption alone.
QString CellStockTip(const QString& caption, int value, int stock) {
  if (value == stock) return caption;
  const QString line = QStringLiteral("Stock: ") + QString::number(stock) + '%';
  return caption.isEmpty() ? line : caption + QLatin1Char('\n') + line;
}

// "def=" is found anywhere in the tag. For example, the tag "def=80%:x" gives "80%".
QString DefTagValue(const QWidget* control) {
  const QString tag = TagOf(control);
  const qsizetype at = tag.indexOf(QStringLiteral("def="));
  if (at < 0) return {};
  const qsizetype start = at + 4;
  const qsizetype colon = tag.indexOf(':', start);
  return colon < 0 ? tag.mid(start) : tag.mid(start, colon - start);
}

void SetHelpId(QWidget* control, int helpId) {
  if (control) control->setProperty(kHelpProperty, helpId);
}

// Gives 0 when the control is null or has no help number, since an invalid QVariant converts to 0.
int HelpIdOf(const QWidget* control) {
  return control ? control->property(kHelpProperty).toInt() : 0;
}

void InstallNumericFilter(QLineEdit* box, const std::string& refused, int maxLength) {
  if (!box) return;
  box->installEventFilter(new KeyFilter(box, KeyFilter::Mode::Numeric, refused));
  // The numeric flag makes StockTextOf require a numeric tag before it offers a reset.
  box->setProperty(kNumericProperty, true);
  if (maxLength > 0) box->setMaxLength(maxLength);
}

// A status panel anywhere in the control's window takes the whole status text. Otherwise a tool
// tip just below the control's bottom-left corner shows only the part after the first '|', or all
// of it when there is none.
void ReportRefusal(QWidget* control, const std::string& status) {
  if (!control) return;
  if (auto* panel = control->window()->findChild<StatusPanel*>()) {
    panel->Show(status);
    return;
  }
  const auto bar = status.find('|');
  QToolTip::showText(control->mapToGlobal(QPoint(0, control->height())),
                     FromBytes(bar == std::string::npos ? status : status.substr(bar + 1)),
                     control);
}

void SetTextRule(QLineEdit* box, const TextBoxRule& rule) {
  if (!box) return;
  // A rule set before is replaced; a validator of another kind is not this box's rule to drop.
  const auto* old = dynamic_cast<const TextRuleValidator*>(box->validator());
  // The new validator is set before the old one is deleted, so the box never points at a deleted
  // validator. dynamic_cast gives null for a validator of another kind, and deleting null does
  // nothing.
  box->setValidator(new TextRuleValidator(box, rule));
  delete old;
}

void InstallIdKeyFilter(QLineEdit* box) {
  if (box) box->installEventFilter(new KeyFilter(box, KeyFilter::Mode::Id, {}));
}

void InstallIdBox(QLineEdit* box, bool keyFilter, const TextBoxRule& rule) {
  if (!box) return;
  // The key filter acts on key presses before the box inserts anything, and the rule's validator
  // then judges the resulting edit. So typing meets both checks, and a paste meets only the rule.
  if (keyFilter) InstallIdKeyFilter(box);
  SetTextRule(box, rule);
}

void InstallNameBox(QLineEdit* box, const TextBoxRule& rule) {
  SetTextRule(box, rule);
}

// Uses the whole screen geometry, not the available area. For example, a 1920-wide screen, an
// 800-wide frame and leftPercent 50 give left 560.
void PlaceWindow(QWidget* window, int topPercent, int leftPercent) {
  if (!window) return;
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  const QSize size = window->frameGeometry().size();
  window->move(area.left() + (area.width() - size.width()) * leftPercent / 100,
               area.top() + (area.height() - size.height()) * topPercent / 100);
}

QRect PlacementBelow(const QRect& mainFrame, const QRect& editorFrame, int minimumHeight,
                     const QRect& available) {
  // For example, a main frame with bottom 299, an available bottom of 1039 and a 600-high editor
  // give top 300 and room 740, so the height is kept. A 900-high editor is cut to 740, unless
  // minimumHeight is larger.
  QRect placed(QPoint(mainFrame.left(), mainFrame.bottom() + 1), editorFrame.size());
  // An invalid area, as when there is no screen, leaves the frame right below the main window and
  // uncut.
  if (!available.isValid()) return placed;
  if (placed.right() > available.right()) {
    placed.moveLeft(std::max(available.left(), available.right() - placed.width() + 1));
  }
  const int room = available.bottom() - placed.top() + 1;
  if (placed.height() > room) placed.setHeight(std::max(room, minimumHeight));
  return placed;
}

QRect PlacementOver(const QRect& parentFrame, const QSize& size, const QRect& keepClear,
                    const QRect& available) {
  // keepWithin moves the right and bottom edges in before the left and top, so a window larger
  // than the area ends up at the area's left and top.
  QRect placed(QPoint(0, 0), size);
  placed.moveCenter(parentFrame.center());
  auto keepWithin = [&available](QRect& rect) {
    if (!available.isValid()) return;
    if (rect.right() > available.right()) rect.moveRight(available.right());
    if (rect.left() < available.left()) rect.moveLeft(available.left());
    if (rect.bottom() > available.bottom()) rect.moveBottom(available.bottom());
    if (rect.top() < available.top()) rect.moveTop(available.top());
  };
  keepWithin(placed);
  if (!keepClear.isValid() || !placed.intersects(keepClear)) return placed;
  // Above the status bar when it fits there, else below it.
  QRect above = placed;
  above.moveBottom(keepClear.top() - 1);
  // The position above is taken as it is when its top stays inside the area; only the position
  // below is fitted into the area again.
  if (!available.isValid() || above.top() >= available.top()) return above;
  QRect below = placed;
  below.moveTop(keepClear.bottom() + 1);
  keepWithin(below);
  return below;
}

void PlaceOverParent(QWidget* window, const QWidget* parent, const QWidget* main) {
  if (!window || !parent) return;
  const QScreen* screen = parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect();
  QRect keepClear;
  // The status bar can be any child of `main` and is kept clear only while it is visible. Its
  // rectangle is mapped to global coordinates to match frame geometry.
  if (const auto* bar = main ? main->findChild<QStatusBar*>() : nullptr; bar && bar->isVisible()) {
    keepClear = QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size());
  }
  // Before it is shown a window has no frame: it will get one like its parent's.
  const QSize margins = parent->frameGeometry().size() - parent->geometry().size();
  // For example, a parent frame of 820x630 around a 800x600 geometry gives margins of 20x30, so a
  // hidden 400x300 window is placed as 420x330.
  const QSize frame =
      window->isVisible() ? window->frameGeometry().size() : window->size() + margins;
  const QRect placed = PlacementOver(parent->frameGeometry(), frame, keepClear, available);
  window->move(placed.topLeft());
}

}  // namespace tb::app
