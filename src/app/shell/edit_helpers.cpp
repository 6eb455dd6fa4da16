#include "shell/edit_helpers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QVariant>

#include "core/input_rules.h"
#include "shell/text_codec.h"

namespace tb::app {

namespace {

constexpr const char* kTagProperty = "tag";
constexpr const char* kHelpProperty = "helpId";
constexpr const char* kColourProperty = "stockColour";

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
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return -1;
  const QString text = event->text();
  if (text.size() != 1 || !text[0].isPrint()) return -1;
  const std::string bytes = ToBytes(text);
  return bytes.size() == 1 ? static_cast<unsigned char>(bytes[0]) : -1;
}

// Types a replacement character into the box in place of the one pressed.
void TypeInstead(QLineEdit* box, int key) {
  box->insert(FromBytes(std::string(1, static_cast<char>(key))));
}

class KeyFilter final : public QObject {
 public:
  enum class Mode { Numeric, Id, Name };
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
        break;
      case Mode::Name:
        result = NameKeyFilter(key);
        break;
    }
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

}  // namespace

void ColourAgainstStock(QWidget* control, bool equalsStock) {
  if (!control) return;
  QPalette palette = control->palette();
  QColor colour;
  if (qobject_cast<QAbstractButton*>(control)) {
    colour = equalsStock ? QColor(Qt::black) : kChangedTextColour;
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
  } else {
    colour = equalsStock ? kStockColour : kChangedColour;
    palette.setColor(QPalette::Base, colour);
    if (qobject_cast<QComboBox*>(control)) palette.setColor(QPalette::Button, colour);
  }
  control->setPalette(palette);
  control->setProperty(kColourProperty, colour);
}

QColor StockColourOf(const QWidget* control) {
  if (!control) return {};
  return control->property(kColourProperty).value<QColor>();
}

QString TagOf(const QWidget* control) {
  return control ? control->property(kTagProperty).toString() : QString();
}

void SetTag(QWidget* control, const QString& tag) {
  if (control) control->setProperty(kTagProperty, tag);
}

void SetDefTag(QWidget* control, const QString& stockValue) {
  SetTag(control, QStringLiteral("def=") + stockValue);
}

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

int HelpIdOf(const QWidget* control) {
  return control ? control->property(kHelpProperty).toInt() : 0;
}

void InstallNumericFilter(QLineEdit* box, const std::string& refused, int maxLength) {
  if (!box) return;
  box->installEventFilter(new KeyFilter(box, KeyFilter::Mode::Numeric, refused));
  if (maxLength > 0) box->setMaxLength(maxLength);
}

void InstallIdBox(QLineEdit* box, bool keyFilter) {
  if (!box) return;
  box->setMaxLength(63);
  if (keyFilter) box->installEventFilter(new KeyFilter(box, KeyFilter::Mode::Id, {}));
  QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& text) {
    if (!text.contains(',')) return;
    const int caret = box->cursorPosition();
    box->setText(FromBytes(FixIdText(ToBytes(text))));
    box->setCursorPosition(caret);
  });
}

void InstallNameBox(QLineEdit* box) {
  if (!box) return;
  box->setMaxLength(63);
  box->installEventFilter(new KeyFilter(box, KeyFilter::Mode::Name, {}));
}

void PlaceWindow(QWidget* window, int topPercent, int leftPercent) {
  if (!window) return;
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  const QSize size = window->frameGeometry().size();
  window->move(area.left() + (area.width() - size.width()) * leftPercent / 100,
               area.top() + (area.height() - size.height()) * topPercent / 100);
}

}  // namespace tb::app
