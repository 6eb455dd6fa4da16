#pragma once

// The functions editor's "Parameters:" grid: one row of 20 pixels per parameter of the
// function's type, the parameter's name at the left and its value at the right (yellow when it
// differs from the stock function of the same type). The name column is 100 pixels, wider when
// a name needs it. A click on a row opens the editor its
// signature asks for over the value cell: an edit box (at most 5 characters for a number) or a
// choice list ("No"/"Yes", the factory sizes, the weapon classes). Enter or Escape closes it.
// A typed text the slot cannot hold is refused at the keystroke, with the reason in the status.

#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "research/function_data.h"

class QComboBox;
class QLineEdit;

namespace tb::app {

class FunctionGrid final : public QWidget {
  Q_OBJECT

 public:
  struct Host {
    std::function<const FunctionData*()> Current;  // nullptr when none
    std::function<const FunctionData*()> Stock;    // the stock function of the same ID, or nullptr
    // Stores parameter `index` (0-based); false when the editor is busy.
    std::function<bool(int index, const std::string& value)> Store;
    // A typed text the parameter's slot cannot hold was refused; `why` names the parameter.
    std::function<void(const std::string& why)> Refused;
  };

  FunctionGrid(Host host, QWidget* parent = nullptr);

  static constexpr int kRowHeight = 20;
  static constexpr int kValueLeft = 105;

  // The current row (1-based, 0 for none); the open editor closes.
  int CurrentRow() const { return row_; }
  void ClearRow();
  // Makes row `row` current and opens its editor (the effect of a click on it).
  void OpenRow(int row);
  // Draws the grid again, sized to the function's rows.
  void Redraw();

  QLineEdit* EditBox() const { return box_; }
  QComboBox* ChoiceList() const { return list_; }
  // The text a row's value cell shows (for the window's tests and tool tips).
  QString ValueText(int row) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  QSize sizeHint() const override;

 private:
  int NameWidth() const;
  int RowCount() const;
  char SignatureOf(int row) const;
  bool DiffersFromStock(int row) const;
  void HideEditors();
  void ColourEditor(QWidget* editor, int row);

  Host host_;
  int row_ = 0;
  QLineEdit* box_ = nullptr;
  QComboBox* list_ = nullptr;
  bool filling_ = false;
  QString accepted_;  // the edit box's last text that was stored or may become a number
};

}  // namespace tb::app
