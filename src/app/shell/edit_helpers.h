#pragma once

// Helpers every editor and dialog uses for its edit controls: the typing filters of number, ID
// and name boxes, the white/yellow colouring against the stock value with the "def=" tag that
// the help display reads, help numbers, and window placement.

#include <QColor>
#include <QPalette>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariant>
#include <functional>
#include <string>

#include "data/text_box_rules.h"

class QLineEdit;
class QWidget;

namespace tb::app {

// Colours of the editors.
inline const QColor kStockColour{255, 255, 255};      // a value equal to the stock value
inline const QColor kChangedColour{255, 255, 0};      // a value that differs from stock
inline const QColor kChangedTextColour{176, 144, 0};  // check box and option text that differs
inline const QColor kLightYellow{255, 255, 128};      // warhead cells, pickers that differ
inline const QColor kDisabledGrey{224, 224, 224};     // locked or disabled fields
inline const QColor kGhostGrey{128, 128, 128};        // stock items the project holds
inline const QColor kIgnoredGrey{192, 192, 192};      // project items left out of the archive

// Boxes, lists and combo boxes get a white or yellow background; check boxes and option
// buttons black or yellow text. A control that differs from stock shows the stock value (its
// "def=" tag) in its tool tip: "Stock: 0.50 sq. (64 dst.)". The units editor's pickers differ in
// light yellow (`changed`).
void ColourAgainstStock(QWidget* control, bool equalsStock, const QColor& changed = kChangedColour);
// Gives `role` the colour while the control is enabled, and leaves the disabled look (grey) to
// the style: a disabled control must look disabled, whatever it is compared with.
void SetEnabledColour(QPalette& palette, QPalette::ColorRole role, const QColor& colour);
// Whether the control was last coloured as differing from stock.
bool DiffersFromStock(const QWidget* control);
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

// What "Reset to stock value" puts into a control whose shown form of the stock value differs
// from its "def=" text (a distance box shows "4" where the tag reads "4.00 sq. (512 dst.)"): the
// box's text, or a list's index. Without it a box takes the "def=" text when that is a plain
// number (or the box takes any text), a list the entry with that text, a check box the other
// state, an option button its other option.
void SetStockInput(QWidget* control, const QVariant& input);
// The frame shows this control's tool tip itself and offers no reset (the ID box).
void SetOwnStockTip(QWidget* control, bool own);
// Whether "Reset to stock value" can put the stock value into the control, and doing it (through
// the control, so its handler stores the value as if typed or clicked).
bool CanResetToStock(const QWidget* control);
bool ResetToStock(QWidget* control);

// Percentage charts (warheads, terrain): a cell's edit box tagged and marked against the stock
// percentage, so that it offers "Reset to stock value" (the chart then paints the box in the
// cell's own colours); and a cell's tool tip, `caption` with "Stock: 80%" under it while the
// value differs.
void MarkCellAgainstStock(QLineEdit* box, int value, int stock);
QString CellStockTip(const QString& caption, int value, int stock);

// The help number a control (or a tab page) explains itself with.
void SetHelpId(QWidget* control, int helpId);
int HelpIdOf(const QWidget* control);  // 0 when none

// Number boxes: digits, one decimal point and a leading minus sign (see NumericKeyFilter of
// the library). `refused` lists the characters of ".-" this box does not take. `maxLength` 0
// keeps the box's own limit.
void InstallNumericFilter(QLineEdit* box, const std::string& refused = {}, int maxLength = 0);
// A number box never shows a value other than the one stored. `fits` says whether a box text
// is a number its field can hold: a key (typed or from a paste) that would make the box read
// a number that does not fit is refused. `showStored` puts the stored value back into the box;
// it runs when the box loses the focus or Enter is pressed, so a paste or an unfinished
// number ("-", "") never stays on show. Either may be empty.
void SetNumberLimits(QLineEdit* box, std::function<bool(const std::string& text)> fits,
                     std::function<void()> showStored);
// `fits` for a box whose value, as typed, must lie within low..high; texts that are not
// numbers pass (they are not stored).
std::function<bool(const std::string&)> TypedRange(double low, double high);

// Shows why a control refused what was typed (a status line, "4|..."): in the status panel of
// its window, else in a tool tip at the control.
void ReportRefusal(QWidget* control, const std::string& status);

// Text boxes: what is typed, pasted or dropped into the box and the field cannot store (a
// character outside code page 1252, a control character, a comma or double quote the field's
// game file cannot carry, a blank in an ID, more characters than the record keeps) is refused
// whole, never changed, and ReportRefusal says why. Texts the editor puts in are shown whole.
// A box has one rule; setting another replaces it.
void SetTextRule(QLineEdit* box, const TextBoxRule& rule);

// ID keys: letters, digits, '-' and '_' pass, a blank becomes '_', other keys are dropped with
// the reason.
void InstallIdKeyFilter(QLineEdit* box);
// ID boxes: the ID keys (unless `keyFilter` is false), and `rule` (an ID's) on everything
// typed or pasted.
void InstallIdBox(QLineEdit* box, bool keyFilter = true, const TextBoxRule& rule = {63, true});
// Name boxes: the rule of a name (no comma, no double quote unless the rule allows them).
void InstallNameBox(QLineEdit* box, const TextBoxRule& rule = {});

// left := (screen width - window width) x leftPercent / 100, top likewise with the height.
void PlaceWindow(QWidget* window, int topPercent = 40, int leftPercent = 50);

// Where an editor's frame goes: its top-left corner right below the main window's frame (frame
// geometry, title bar and borders included), its height cut down to what the screen's
// available area leaves below (never under `minimumHeight`), its left edge moved in when it
// would run off the right of the area.
QRect PlacementBelow(const QRect& mainFrame, const QRect& editorFrame, int minimumHeight,
                     const QRect& available);

// Where a window of frame size `size` goes over its parent's frame: centred on it, within the
// available area, and clear of `keepClear` (the main window's status bar): above it when there
// is room, else below it.
QRect PlacementOver(const QRect& parentFrame, const QSize& size, const QRect& keepClear,
                    const QRect& available);
// Moves `window` over `parent` (PlacementOver), keeping the status bar of `main` uncovered.
void PlaceOverParent(QWidget* window, const QWidget* parent, const QWidget* main);

}  // namespace tb::app
