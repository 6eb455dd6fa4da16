#pragma once

// A strip of the warheads chart, one 23-pixel cell per percentage, editable in place: the
// weapons editor's "Warhead Specs:" (the row of the weapon's warhead, a cell per target type)
// and the design editor's "Weaknesses:" (the column of the propulsion's type, a cell per
// warhead). A double-click opens a small box over a cell to change the project chart's value,
// which marks the warheads changed.

#include <QPointer>
#include <QWidget>

class QLineEdit;

namespace tb {
struct Session;
}

namespace tb::app {

class EditorWindow;

class WarheadStrip final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCellWidth = 23;
  static constexpr int kCellHeight = 20;

  // What the cells run along: the target types of one warhead, or the warheads of one target.
  enum class Axis { Targets, Warheads };

  explicit WarheadStrip(EditorWindow& editor, QWidget* parent = nullptr, Axis axis = Axis::Targets);

  // The row shown along the target types (the weapon's Warhead, 0 to 5); redraws and closes an
  // open box.
  void SetWarhead(int warhead);
  int Warhead() const { return warhead_; }
  // The column shown along the warheads (a propulsion type, 0 to 8); likewise, but an open box
  // stays while the column is the same.
  void SetTarget(int target);
  int Target() const { return target_; }

  int CellCount() const;
  // The cell under a point (0 to CellCount() - 1), or -1.
  int CellAt(const QPoint& point) const;
  QRect CellRect(int cell) const;
  // Opens the edit box over a cell (what a double-click does); CloseEditor takes it away.
  bool EditCell(int cell);
  void CloseEditor();
  QLineEdit* Editor() const { return editor_; }
  // The cell being edited (a target type or a warhead, by the axis), -1 when none.
  int EditedTarget() const { return editCell_; }

  QSize sizeHint() const override;

 signals:
  // A value of the chart was stored.
  void Edited();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void OnEdited(const QString& text);
  void ColourEditor();

  // The chart's warhead (0 to 5) and target (0 to 12) of a cell.
  int WarheadOf(int cell) const;
  int TargetOf(int cell) const;

  EditorWindow& owner_;
  Axis axis_;
  int warhead_ = 0;
  int target_ = 0;
  QPointer<QLineEdit> editor_;
  int editCell_ = -1;
};

}  // namespace tb::app
