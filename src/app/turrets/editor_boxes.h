#pragma once

// The kinds of boxes the editors' pages are made of: number, text and locked boxes, captions,
// frames, two-column pages, help numbers, and setting a box without its handler storing.

#include <QColor>
#include <QLineEdit>
#include <QString>
#include <string>

class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace tb::app {

class EditorWindow;

// Characters a number box refuses: "int" boxes take no decimal point, "int+" boxes neither a
// decimal point nor a minus sign.
inline const std::string kIntBox = ".";
inline const std::string kPositiveIntBox = ".-";
inline const std::string kDecimalBox;

// A number box with the numeric key filter; `maxLength` limits what can be typed (0: no limit)
// while texts the editor puts in are shown whole.
QLineEdit* MakeNumberBox(QWidget* parent, const QString& name, const std::string& refused,
                         int maxLength, int width = 56);
// A text box for file names and the like: at most `maxLength` characters, none that the
// game's files cannot carry (SetTextRule; a page may give the box its field's own rule).
QLineEdit* MakeTextBox(QWidget* parent, const QString& name, int maxLength);
// A locked grey box for a calculated value.
QLineEdit* MakeLockedBox(QWidget* parent, const QString& name, int width = 56);
// Drops printable keys once the box holds `maxLength` characters (a selection is replaced).
void InstallTypingLimit(QLineEdit* box, int maxLength);
// A grey background on a box (single fire, no blast, ground weapon) or back to the colour of
// the stock comparison.
void SetGrey(QLineEdit* box);
// Text colour of a check box or option button while it is enabled (disabled, it reads grey).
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

// A layout on `owner` with no margins and no spacing: the label rows beside a drawn chart.
template <class Layout>
Layout* TightLayout(QWidget* owner) {
  auto* layout = new Layout(owner);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return layout;
}

// The legend under a painted chart: "Blue =" and its meaning, "Red =" and its, then "Custom
// Data" in a double yellow frame (after "Yellow =" when `yellowCaption`).
QHBoxLayout* MakeChartLegend(QWidget* parent, const QString& blueMeaning, const QString& redMeaning,
                             bool yellowCaption);

// Gives the input controls of a page help numbers from `first` on, in the order they were made.
void NumberHelpIds(QWidget* page, int first);

// Sets a box's text without its change handler storing anything (the busy flag is set).
void SetBoxQuietly(EditorWindow& editor, QLineEdit* box, const QString& text);

}  // namespace tb::app
