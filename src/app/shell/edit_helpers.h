#pragma once

// Helpers every editor and dialog uses for its edit controls: the typing filters of number, ID
// and name boxes, the white/yellow colouring against the stock value with the "def=" tag that
// the help display reads, help numbers, and window placement.

#include <QColor>
#include <QString>
#include <string>

class QLineEdit;
class QWidget;

namespace tb::app {

// Colours of the editors.
inline const QColor kStockColour{255, 255, 255};      // a value equal to the stock value
inline const QColor kChangedColour{255, 255, 0};      // a value that differs from stock
inline const QColor kChangedTextColour{176, 144, 0};  // check box and option text that differs
inline const QColor kLightYellow{255, 255, 128};      // warhead cells that differ
inline const QColor kDisabledGrey{224, 224, 224};     // locked or disabled fields
inline const QColor kGhostGrey{128, 128, 128};        // stock items the project holds
inline const QColor kIgnoredGrey{192, 192, 192};      // project items left out of the archive

// Boxes, lists and combo boxes get a white or yellow background; check boxes and option
// buttons black or yellow text.
void ColourAgainstStock(QWidget* control, bool equalsStock);
// The colour a control was last given by ColourAgainstStock (white/yellow background, or
// black/yellow text for check boxes and options).
QColor StockColourOf(const QWidget* control);

// The control's tag: "def=" + the stock value as text (what the help display shows after
// "Default Setting: "). Other tag parts may follow after a ':'.
void SetDefTag(QWidget* control, const QString& stockValue);
// The text after "def=" up to the next ':' or the end of the tag; empty without one.
QString DefTagValue(const QWidget* control);
QString TagOf(const QWidget* control);
void SetTag(QWidget* control, const QString& tag);

// The help number a control (or a tab page) explains itself with.
void SetHelpId(QWidget* control, int helpId);
int HelpIdOf(const QWidget* control);  // 0 when none

// Number boxes: digits, one decimal point and a leading minus sign (see NumericKeyFilter of
// the library). `refused` lists the characters of ".-" this box does not take. `maxLength` 0
// keeps the box's own limit.
void InstallNumericFilter(QLineEdit* box, const std::string& refused = {}, int maxLength = 0);
// ID boxes: letters, digits, '-' and '_' (a blank becomes '_'), at most 63 characters; on every
// change commas are replaced by full stops (the box receives the corrected text). Without
// `keyFilter` every key is let in; the commas still become full stops.
void InstallIdBox(QLineEdit* box, bool keyFilter = true);
// Name boxes: a typed double quote becomes an apostrophe; at most 63 characters.
void InstallNameBox(QLineEdit* box);

// left := (screen width - window width) x leftPercent / 100, top likewise with the height.
void PlaceWindow(QWidget* window, int topPercent = 40, int leftPercent = 50);

}  // namespace tb::app
