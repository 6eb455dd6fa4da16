#pragma once

// The terrain editor ("Terrain Types Editor", module 9): the project's terrain table as a
// painted grid, one row per propulsion type with its enable box, one column for the power
// ratio and one per terrain type, each cell's percentage in its value colour.

#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <array>

#include "turrets/editor_window.h"
#include "vehicles/terrain_table.h"

class QAction;
class QCheckBox;
class QLabel;

namespace tb::app {

class TerrainEditor;

// The 9 x 13 grid: cell (column c, row r) from (36c, 20r), 36 by 20 pixels.
class TerrainGrid final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCellWidth = 36;
  static constexpr int kCellHeight = 20;

  explicit TerrainGrid(TerrainEditor& editor);

  // The cell at a point: {row 0 to 8, column 0 to 12}, or {-1, -1} outside the grid.
  std::pair<int, int> CellAt(const QPoint& point) const;
  QRect CellRect(int row, int column) const;

  // Opens the edit box over a cell of an enabled row (what a double-click does); false when the
  // row is not enabled. CloseEditor applies nothing more and takes the box away.
  bool EditCell(int row, int column);
  void CloseEditor();
  // Escape in the edit box: the value before the edit back, and the box closed.
  void CancelEdit();
  // "Reset to stock value" of a cell's context menu: offered for a cell of an enabled row that
  // differs from stock.
  bool CanResetCell(int row, int column) const;
  void ResetCell(int row, int column);
  QLineEdit* Editor() const { return editor_; }
  int EditedRow() const { return editRow_; }
  int EditedColumn() const { return editColumn_; }

  QSize sizeHint() const override;

 signals:
  void Hovered(int row, int column);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void OnEdited(const QString& text);
  void ColourEditor();

  TerrainEditor& owner_;
  QPointer<QLineEdit> editor_;
  int editRow_ = -1;
  int editColumn_ = -1;
  int editStart_ = 0;  // the cell's value when the box opened
};

class TerrainEditor final : public EditorWindow {
  Q_OBJECT

 public:
  explicit TerrainEditor(EditorHub& hub, QWidget* parent = nullptr);

  // Repaints the grid and sets the enable boxes (after data arrived from elsewhere).
  void Refresh();

  void LoadDefItems(bool force) override;
  void LoadItems() override;
  void RefreshFrom(const tb::DataSet& set) override;
  bool ShowsDataOf(const tb::DataSet& set) const override;
  bool CurrentHasStock() const override { return true; }

  // "Begin Ne&w Terrain...": the stock table in place of the project's after a question.
  void ResetTable();
  // A row's enable box was clicked: an open edit box closes first.
  void SetRowEnabled(int row, bool enabled);
  // Marks the row under the mouse red and the column blue; -1 clears.
  void MarkHover(int row, int column);
  // The "?" button's note.
  void ShowNote();
  // "&Export Terrain...": a project file with the terrain table.
  void ExportTable();

  // The View menu's ""N/A" indicates Impassable".
  bool ShowImpassable() const;
  QAction* ImpassableAction() const { return impassable_; }

  TerrainGrid* Grid() const { return grid_; }
  QCheckBox* EnableBox(int row) const { return enableBoxes_[static_cast<std::size_t>(row)]; }
  QLabel* ColumnLabel(int column) const { return columnLabels_[static_cast<std::size_t>(column)]; }

 protected:
  void Build() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TerrainGrid* grid_ = nullptr;
  QAction* impassable_ = nullptr;
  std::array<QCheckBox*, kTerrainRows> enableBoxes_{};
  std::array<QLabel*, kTerrainCells> columnLabels_{};
  bool filling_ = false;
};

}  // namespace tb::app
