#pragma once

// The warheads editor ("Warhead Editor", module 8): the chart of warhead types against target
// types as a grid of percentages, with an enable box and a usage share for every row and a
// heading and a usage share for every target type.

#include <QLineEdit>
#include <QWidget>
#include <array>

#include "turrets/editor_window.h"
#include "turrets/warhead_chart.h"

class QCheckBox;
class QLabel;

namespace tb::app {

class WarheadsEditor;

// The painted 6 x 13 grid of cells (36 x 24 pixels each).
class WarheadGrid final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCellWidth = 36;
  static constexpr int kCellHeight = 24;

  explicit WarheadGrid(WarheadsEditor& editor);

  // The cell at a point: row 1 to 6 and target 0 to 12, or {0, -1} outside the grid.
  std::pair<int, int> CellAt(const QPoint& point) const;
  QRect CellRect(int row, int target) const;

  // Opens the edit box over a cell of an enabled row (what a double-click does); false when
  // the row is disabled. CloseEditor takes the box away.
  bool EditCell(int row, int target);
  void CloseEditor();
  // Escape in the edit box: the value before the edit back, and the box closed.
  void CancelEdit();
  // "Reset to stock value" of a cell's context menu: offered for a cell of an enabled row that
  // differs from stock.
  bool CanResetCell(int row, int target) const;
  void ResetCell(int row, int target);
  QLineEdit* Editor() const { return editor_; }
  int EditedRow() const { return editRow_; }
  int EditedTarget() const { return editTarget_; }

  QSize sizeHint() const override;

 signals:
  // The mouse is over a cell (0, -1 when it left the grid).
  void Hovered(int row, int target);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void OnEdited(const QString& text);
  void ColourEditor();

  WarheadsEditor& owner_;
  QLineEdit* editor_ = nullptr;
  int editRow_ = 0;
  int editTarget_ = -1;
  int editStart_ = 0;  // the cell's value when the box opened
};

class WarheadsEditor final : public EditorWindow {
  Q_OBJECT

 public:
  explicit WarheadsEditor(EditorHub& hub, QWidget* parent = nullptr);

  // Redraw the grid and work out the shares again (the chart has no stock list to rebuild).
  void LoadDefItems(bool force) override;
  void LoadItems() override;
  void RefreshFrom(const tb::DataSet& set) override;
  void AfterRevert(const tb::RevertedStep& step) override;
  bool ShowsDataOf(const tb::DataSet& set) const override;
  bool CurrentHasStock() const override { return true; }

  // "New &Warheads Chart": the stock chart in place of the project's after a question.
  void ResetChart();
  // "&Export Warheads...": the plain-text chart (filter 1) or a project file (filter 2).
  void ExportChart();
  // A row's enable box was clicked: an open edit box closes first.
  void SetRowEnabled(int row, bool enabled);
  // Marks the row and column under the mouse (row red, column blue); 0 / -1 clears.
  void MarkHover(int row, int target);
  // The labels and shares shown now.
  void UpdateShares();

  WarheadGrid* Grid() const { return grid_; }
  QCheckBox* EnableBox(int row) const { return enableBoxes_[static_cast<std::size_t>(row)]; }
  QLabel* RowLabel(int row) const { return rowLabels_[static_cast<std::size_t>(row)]; }
  QLabel* RowShare(int row) const { return rowShares_[static_cast<std::size_t>(row)]; }
  QLabel* Heading(int target) const { return headings_[static_cast<std::size_t>(target)]; }
  QLabel* TargetShare(int target) const { return targetShares_[static_cast<std::size_t>(target)]; }

 protected:
  void Build() override;

 private:
  void Redraw();

  WarheadGrid* grid_ = nullptr;
  std::array<QCheckBox*, kWarheadRows + 1> enableBoxes_{};
  std::array<QLabel*, kWarheadRows + 1> rowLabels_{};
  std::array<QLabel*, kWarheadRows + 1> rowShares_{};
  std::array<QLabel*, kTargetTypeCount> headings_{};
  std::array<QLabel*, kTargetTypeCount> targetShares_{};
  bool filling_ = false;
};

}  // namespace tb::app
