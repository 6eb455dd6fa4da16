/*
 * Implements the terrain table editor: a painted grid widget and the window that holds it.
 * TerrainGrid draws each cell from TerrainCellLookOf and shows tooltips comparing the project
 * value with stock. It opens one edit box at a time over a cell, and every accepted keystroke is
 * written straight into the session through SetTerrainCell. TerrainEditor builds the column
 * headings, the per-row enable boxes and the grid, and passes hover marking between them. Its
 * Refresh re-reads the enable flags with filling_ raised so the click handler ignores them. Row
 * toggles, table reset and cell reset first close any open edit box, then make their change while
 * a SeparateStep on the session history is alive.
 */
#include "vehicles/terrain_editor.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "core/numbers.h"
#include "core/session.h"
#include "data/data_set.h"
#include "data/project_file.h"
#include "shell/edit_helpers.h"
#include "shell/editor_hub.h"
#include "shell/text_codec.h"
#include "turrets/cell_edit_box.h"
#include "turrets/editor_boxes.h"
#include "vehicles/terrain_editing.h"

namespace tb::app {

namespace {

// Passed to SetMinimumWindowHeight at the end of Build as the window's lower height limit.
constexpr int kMinimumHeight = 315;  // 4725 twips

QColor ToColor(const Rgb& rgb) {
  return QColor(rgb.Red, rgb.Green, rgb.Blue);
}

// Each heading is exactly one grid cell wide, so the row of headings lines up over the grid
// columns; its font is 85% of the label's default size.
QLabel* HeadingLabel(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  label->setFixedWidth(TerrainGrid::kCellWidth);
  QFont font = label->font();
  font.setPointSizeF(font.pointSizeF() * 0.85);
  label->setFont(font);
  return label;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TerrainGrid

TerrainGrid::TerrainGrid(TerrainEditor& editor) : QWidget(&editor), owner_(editor) {
  setObjectName(QStringLiteral("picGrid"));
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // A fixed size keeps the layout from stretching the grid; CellAt, CellRect and paintEvent all
  // assume cells start at 0,0 with exactly kCellWidth by kCellHeight pixels.
  setFixedSize(sizeHint());
}

QSize TerrainGrid::sizeHint() const {
  // The extra pixel in each direction holds the closing grid line, drawn at kTerrainCells *
  // kCellWidth, which is the width minus one.
  return {kTerrainCells * kCellWidth + 1, kTerrainRows * kCellHeight + 1};
}

// Only negative coordinates are rejected; anything past the right or bottom edge is clamped into
// the last column or row. For example, x = 40 gives column 1, and x = kTerrainCells * 36 (the
// closing line) gives kTerrainCells, clamped to kTerrainCells - 1.
std::pair<int, int> TerrainGrid::CellAt(const QPoint& point) const {
  if (point.x() < 0 || point.y() < 0) return {-1, -1};
  const int column = std::min(point.x() / kCellWidth, kTerrainCells - 1);
  const int row = std::min(point.y() / kCellHeight, kTerrainRows - 1);
  return {row, column};
}

QRect TerrainGrid::CellRect(int row, int column) const {
  return {column * kCellWidth, row * kCellHeight, kCellWidth, kCellHeight};
}

void TerrainGrid::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const Session& session = owner_.Session();
  const bool impassable = owner_.ShowImpassable();
  QFont font = painter.font();
  font.setPixelSize(9);  // "- N/A -" fits a cell
  painter.setFont(font);
  QFont small = font;
  small.setPixelSize(8);  // two lines in an impassable cell
  for (int row = 0; row < kTerrainRows; ++row) {
    for (int column = 0; column < kTerrainCells; ++column) {
      const TerrainCellLook look = TerrainCellLookOf(session, row, column, impassable);
      // The same 34 by 18 rectangle, one pixel inside the cell, that EditCell gives the edit box,
      // so an open box covers exactly the painted area.
      const QRect inner(column * kCellWidth + 1, row * kCellHeight + 1, 34, 18);
      painter.fillRect(inner, ToColor(look.Background));
      // Two nested outlines make a two-pixel yellow frame; the extra -1 on the right and bottom
      // allows for drawRect's outline reaching one pixel past the rectangle's size.
      if (look.Marked) {
        painter.setPen(QColor(255, 255, 0));
        painter.drawRect(inner.adjusted(0, 0, -1, -1));
        painter.drawRect(inner.adjusted(1, 1, -2, -2));
      }
      painter.setPen(ToColor(look.TextColour));
      // An empty Stored means the cell has one line of text, centred in the whole cell.
      if (look.Stored.empty()) {
        painter.drawText(CellRect(row, column), Qt::AlignCenter, FromBytes(look.Text));
      } else {
        // Impassable, but the table keeps (and compiles) a value all the same: both are shown,
        // the value in its own colour under "- N/A -".
        const QRect cellRect = CellRect(row, column);
        // The cell is split into two halves. With a 20-pixel cell, upper spans y+1 to y+10 and
        // lower starts at upper.bottom(), y+10, so the halves share one row.
        const QRect upper(cellRect.x(), cellRect.y() + 1, cellRect.width(), cellRect.height() / 2);
        const QRect lower(cellRect.x(), upper.bottom(), cellRect.width(), cellRect.height() / 2);
        painter.setFont(small);
        painter.drawText(upper, Qt::AlignCenter, FromBytes(look.Text));
        // The stored value's colour comes from the project's own cell value, not from
        // look.TextColour, which belongs to the "- N/A -" text.
        painter.setPen(ToColor(
            TerrainValueColour(session.ProjectSet.Terrain.Rows[static_cast<std::size_t>(row)]
                                   .Cells[static_cast<std::size_t>(column)])));
        painter.drawText(lower, Qt::AlignCenter, FromBytes(look.Stored));
        // The normal font is restored so the next cell does not inherit the smaller one.
        painter.setFont(font);
      }
    }
  }
  // Lines are drawn after every fill so no cell background covers them; the <= bounds add the
  // closing line on the right and bottom.
  painter.setPen(QColor(0, 0, 0));
  for (int i = 0; i <= kTerrainRows; ++i) {
    painter.drawLine(0, i * kCellHeight, width(), i * kCellHeight);
  }
  for (int i = 0; i <= kTerrainCells; ++i) {
    painter.drawLine(i * kCellWidth, 0, i * kCellWidth, height());
  }
  // A double line parts the power ratio from the terrain types.
  painter.drawLine(kCellWidth - 1, 0, kCellWidth - 1, height());
}

// Only tooltip events are handled here. Returning true, even after hiding the text outside the
// grid, keeps QWidget from showing a tooltip of its own; the tip passes both the project and the
// stock value to CellStockTip.
bool TerrainGrid::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const auto [row, column] = CellAt(help->pos());
  if (row < 0) {
    QToolTip::hideText();
    return true;
  }
  const Session& session = owner_.Session();
  const auto r = static_cast<std::size_t>(row);
  const auto c = static_cast<std::size_t>(column);
  const QString caption =
      FromBytes(std::string(TerrainRowLabel(row))) + QStringLiteral(", ") +
      (column == 0 ? QStringLiteral("Speed") : FromBytes(std::string(TerrainTypeLabel(column))));
  QToolTip::showText(help->globalPos(),
                     CellStockTip(caption, session.ProjectSet.Terrain.Rows[r].Cells[c],
                                  session.StandardSet.Terrain.Rows[r].Cells[c]),
                     this, CellRect(row, column));
  return true;
}

void TerrainGrid::mouseMoveEvent(QMouseEvent* event) {
  // While an edit box is open, hovering sends no Hovered, so the row and column marks stay where
  // they were; eventFilter makes the same check.
  if (!editor_) {
    const auto [row, column] = CellAt(event->position().toPoint());
    emit Hovered(row, column);
  }
  QWidget::mouseMoveEvent(event);
}

void TerrainGrid::mousePressEvent(QMouseEvent* event) {
  // CloseEditor reverts nothing, so whatever OnEdited already wrote stays in the project.
  CloseEditor();  // a click on the grid closes the box
  setFocus();
  QWidget::mousePressEvent(event);
}

void TerrainGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  const auto [row, column] = CellAt(event->position().toPoint());
  // Checking the row is enough, because CellAt returns -1 for both or a clamped, valid pair.
  if (row >= 0) EditCell(row, column);
}

bool TerrainGrid::EditCell(int row, int column) {
  // Any earlier box closes first, even when the new cell turns out to be in a disabled row, so a
  // false return leaves no box open.
  CloseEditor();
  const Session& session = owner_.Session();
  if (row < 0 || row >= kTerrainRows || column < 0 || column >= kTerrainCells) return false;
  if (!session.ProjectSet.Terrain.Rows[static_cast<std::size_t>(row)].Enabled) return false;
  editRow_ = row;
  editColumn_ = column;
  const auto cell = [&](const DataSet& set) {
    return set.Terrain.Rows[static_cast<std::size_t>(row)].Cells[static_cast<std::size_t>(column)];
  };
  // Saved for CancelEdit, because OnEdited writes every change straight into the project and the
  // value before the edit would otherwise be lost.
  editStart_ = cell(session.ProjectSet);
  // The callbacks send text changes to OnEdited, one closing path to CloseEditor and the Escape
  // path to CancelEdit; both closing paths hand focus back to the grid.
  editor_ = OpenCellEditBox(this, {QStringLiteral("txtEdit"),
                                   QRect(column * kCellWidth + 1, row * kCellHeight + 1, 34, 18),
                                   editStart_, QString::number(cell(session.StandardSet)) + '%',
                                   ".-", 3, 0, [this](const QString& text) { OnEdited(text); },
                                   [this] {
                                     CloseEditor();
                                     setFocus();
                                   },
                                   [this] {
                                     CancelEdit();
                                     setFocus();
                                   }});
  // Colours the new box for its starting value before any typing.
  ColourEditor();
  return true;
}

// Escape: the cell gets back the value it had when the box opened.
void TerrainGrid::CancelEdit() {
  // Writes back only when the value actually changed, so a box that was opened and left untouched
  // adds no SetTerrainCell call.
  if (!editor_) return;
  Session& session = owner_.Session();
  const auto row = static_cast<std::size_t>(editRow_);
  const auto column = static_cast<std::size_t>(editColumn_);
  if (session.ProjectSet.Terrain.Rows[row].Cells[column] != editStart_) {
    SetTerrainCell(session, editRow_, editColumn_, editStart_);
  }
  CloseEditor();
}

bool TerrainGrid::CanResetCell(int row, int column) const {
  // The range check comes before any indexing into the rows and cells.
  if (row < 0 || row >= kTerrainRows || column < 0 || column >= kTerrainCells) return false;
  const Session& session = owner_.Session();
  const auto r = static_cast<std::size_t>(row);
  const auto c = static_cast<std::size_t>(column);
  return session.ProjectSet.Terrain.Rows[r].Enabled &&
         session.ProjectSet.Terrain.Rows[r].Cells[c] !=
             session.StandardSet.Terrain.Rows[r].Cells[c];
}

void TerrainGrid::ResetCell(int row, int column) {
  if (!CanResetCell(row, column)) return;
  CloseEditor();
  Session& session = owner_.Session();
  // The step object lives until the function returns, so it spans the SetTerrainCell write.
  const SeparateStep step(session.History);
  SetTerrainCell(session, row, column,
                 session.StandardSet.Terrain.Rows[static_cast<std::size_t>(row)]
                     .Cells[static_cast<std::size_t>(column)]);
  update();
}

void TerrainGrid::contextMenuEvent(QContextMenuEvent* event) {
  const auto [row, column] = CellAt(event->pos());
  if (row < 0) return;
  ShowCellMenu(this, event->globalPos(), CanResetCell(row, column),
               [this, row, column] { ResetCell(row, column); });
}

void TerrainGrid::CloseEditor() {
  // When no box was open, CloseCellEditBox reports false and the edit position and painting are
  // left alone.
  if (!CloseCellEditBox(editor_)) return;
  editRow_ = -1;
  editColumn_ = -1;
  update();
}

void TerrainGrid::OnEdited(const QString& text) {
  if (!editor_) return;
  // An unparsable text, such as an empty box, leaves the cell unchanged.
  const auto value = ParseInteger(ToBytes(text));
  if (!value) return;  // not a number: nothing changes
  // The parsed value is clamped to 0..999, so -5 is stored as 0 and 1200 as 999; the box's own
  // text is not rewritten to the clamped value.
  SetTerrainCell(owner_.Session(), editRow_, editColumn_,
                 static_cast<int>(std::clamp<long long>(*value, 0, 999)));
  ColourEditor();
  update();
}

// Text colour follows the current project value, the background comes from TerrainEditBackground
// for the edited cell, and MarkCellAgainstStock compares the value with the stock one.
void TerrainGrid::ColourEditor() {
  if (!editor_) return;
  const Session& session = owner_.Session();
  const auto row = static_cast<std::size_t>(editRow_);
  const auto column = static_cast<std::size_t>(editColumn_);
  const int value = session.ProjectSet.Terrain.Rows[row].Cells[column];
  MarkCellAgainstStock(editor_, value, session.StandardSet.Terrain.Rows[row].Cells[column]);
  ColourCellEditBox(editor_, TerrainValueColour(value),
                    TerrainEditBackground(session, editRow_, editColumn_));
}

// ---------------------------------------------------------------------------------------------
// TerrainEditor

TerrainEditor::TerrainEditor(EditorHub& hub, QWidget* parent)
    : EditorWindow(hub, kModuleTerrain, QStringLiteral("formTerrain"), QStringLiteral("TerTyp"),
                   parent) {
  setWindowTitle(QStringLiteral("Terrain Types Editor"));
}

// The grid layout holds headings in row 0, swatches in row 1, enable boxes and the grid in row 2
// and the legend in row 3; row 4 and column 2 take the spare space so the content stays top-left.
void TerrainEditor::Build() {
  auto* body = new QWidget(this);
  auto* layout = new QGridLayout(body);
  layout->setHorizontalSpacing(4);
  layout->setVerticalSpacing(2);

  // Column headings: "Speed", then each terrain type with its colour swatch under it.
  auto* headings = new QWidget(body);
  auto* headingRow = TightLayout<QHBoxLayout>(headings);
  auto* swatches = new QWidget(body);
  auto* swatchRow = TightLayout<QHBoxLayout>(swatches);
  // Column 0 is the speed column: blue text, a tooltip and a swatch left uncoloured. Other columns
  // get a coloured swatch only when TerrainSwatch reports that the type has a colour of its own.
  for (int column = 0; column < kTerrainCells; ++column) {
    const QString text =
        column == 0 ? QStringLiteral("Speed") : FromBytes(std::string(TerrainTypeLabel(column)));
    QLabel* label = HeadingLabel(headings, text);
    label->setObjectName(QStringLiteral("lblTerrain%1").arg(column));
    // The filter lets eventFilter mark the column when the mouse enters this label.
    label->installEventFilter(this);
    columnLabels_[static_cast<std::size_t>(column)] = label;
    headingRow->addWidget(label);
    auto* swatch = new QLabel(swatches);
    swatch->setFixedSize(TerrainGrid::kCellWidth, 6);
    bool own = false;
    const TerrainRgb colour = TerrainSwatch(column, &own);
    if (column == 0) {
      SetTextColour(label, QColor(0, 0, 255));
      label->setToolTip(QStringLiteral("Basic speed modifier across all terrain"));
    } else if (own) {
      swatch->setStyleSheet(QStringLiteral("background: rgb(%1,%2,%3); margin: 0 4px;")
                                .arg(colour.Red)
                                .arg(colour.Green)
                                .arg(colour.Blue));
    }
    swatchRow->addWidget(swatch);
  }
  // The trailing stretches keep the fixed-width headings and swatches packed left, over their grid
  // columns.
  headingRow->addStretch(1);
  swatchRow->addStretch(1);
  layout->addWidget(new QLabel(QStringLiteral("Enable"), body), 0, 0, Qt::AlignLeft);
  layout->addWidget(headings, 0, 1);
  layout->addWidget(swatches, 1, 1);

  auto* rows = new QWidget(body);
  auto* rowColumn = TightLayout<QVBoxLayout>(rows);
  for (int row = 0; row < kTerrainRows; ++row) {
    auto* box = new QCheckBox(FromBytes(std::string(TerrainRowLabel(row))), rows);
    box->setObjectName(QStringLiteral("chkRow%1").arg(row));
    // Each box is one cell high, so box n sits beside grid row n.
    box->setFixedHeight(TerrainGrid::kCellHeight);
    box->installEventFilter(this);
    enableBoxes_[static_cast<std::size_t>(row)] = box;
    rowColumn->addWidget(box);
    connect(box, &QCheckBox::clicked, this, [this, row](bool on) {
      // While Refresh is setting the boxes, clicks are ignored rather than written back into the
      // project.
      if (!filling_) SetRowEnabled(row, on);
    });
  }
  layout->addWidget(rows, 2, 0, Qt::AlignTop);
  grid_ = new TerrainGrid(*this);
  layout->addWidget(grid_, 2, 1, Qt::AlignTop | Qt::AlignLeft);
  connect(grid_, &TerrainGrid::Hovered, this, &TerrainEditor::MarkHover);

  QHBoxLayout* legend =
      MakeChartLegend(body, QStringLiteral("Speed Bonus"), QStringLiteral("Speed Penalty"), true);
  auto* note = new QPushButton(QStringLiteral("?"), body);
  note->setObjectName(QStringLiteral("cmdNote"));
  note->setFixedWidth(28);
  connect(note, &QPushButton::clicked, this, &TerrainEditor::ShowNote);
  legend->addWidget(note);
  layout->addLayout(legend, 3, 0, 1, 2);
  layout->setRowStretch(4, 1);
  layout->setColumnStretch(2, 1);
  SetBody(body);
  // Registers the terrain component kind with the window's undo handling.
  AddUndoKind(KindNumber(ComponentKind::Terrain));

  BuildFileMenu({{QStringLiteral("Begin Ne&w Terrain..."), [this] { ResetTable(); }}},
                {QStringLiteral("&Export Terrain..."), [this] { ExportTable(); }});
  QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
  impassable_ = view->addAction(QStringLiteral("\"N/A\" indicates Impassable"));
  impassable_->setCheckable(true);
  // Checked by default; toggling only repaints, and paintEvent reads the state through
  // ShowImpassable.
  impassable_->setChecked(true);
  impassable_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
  connect(impassable_, &QAction::toggled, this, [this] { grid_->update(); });

  SetMinimumWindowHeight(kMinimumHeight);
  resize(600, 330);
}

bool TerrainEditor::ShowImpassable() const {
  // Before Build creates the action, this reports true, matching the action's default checked
  // state.
  return !impassable_ || impassable_->isChecked();
}

void TerrainEditor::Refresh() {
  // filling_ stays raised while every box is set from the project's Enabled flags.
  filling_ = true;
  for (int row = 0; row < kTerrainRows; ++row) {
    if (QCheckBox* box = EnableBox(row)) {
      box->setChecked(Session().ProjectSet.Terrain.Rows[static_cast<std::size_t>(row)].Enabled);
    }
  }
  filling_ = false;
  // The grid does not exist until Build has run.
  if (grid_) grid_->update();
}

void TerrainEditor::LoadDefItems(bool /*force*/) {
  // The force flag is ignored; only the standard data's load stamp is recorded before repainting.
  LastSDB = Session().StandardInfo.LoadStamp;
  Refresh();
}

void TerrainEditor::LoadItems() {
  Refresh();
  // The grid takes focus only when the hub last activated IndexTB and this window is active.
  if (grid_ && Hub().LastActivated() == IndexTB && isActiveWindow()) grid_->setFocus();
}

void TerrainEditor::RefreshFrom(const tb::DataSet& /*set*/) {
  // The box's row, column and start value refer to the data being replaced, so the box closes
  // before the reload.
  if (grid_) grid_->CloseEditor();
  Refresh();
}

bool TerrainEditor::ShowsDataOf(const tb::DataSet& set) const {
  // A data set counts as carrying terrain data only when its TerrainVersion is positive.
  return set.TerrainVersion > 0;
}

void TerrainEditor::SetRowEnabled(int row, bool enabled) {
  // Disabling a row could leave a box open over a cell that EditCell would refuse, so the box
  // closes first.
  grid_->CloseEditor();
  const SeparateStep step(Session().History);
  SetTerrainRowEnabled(Session(), row, enabled);
  Refresh();
  // Focus returns to the clicked box after Refresh has reset all the boxes.
  if (QCheckBox* box = EnableBox(row)) box->setFocus();
}

void TerrainEditor::MarkHover(int row, int column) {
  for (int r = 0; r < kTerrainRows; ++r) {
    // Passing -1 matches no row or column, so every mark is cleared.
    SetTextColour(EnableBox(r), r == row ? QColor(255, 0, 0) : QColor(0, 0, 0));
  }
  // The loop starts at 1, so the speed heading keeps the blue colour Build gave it.
  for (int c = 1; c < kTerrainCells; ++c) {
    SetTextColour(ColumnLabel(c), c == column ? QColor(0, 0, 255) : QColor(0, 0, 0));
  }
}

bool TerrainEditor::eventFilter(QObject* watched, QEvent* event) {
  // Moving over a row's box or a column's label highlights it as the grid does.
  if (event->type() == QEvent::Enter && grid_ && !grid_->Editor()) {
    for (int row = 0; row < kTerrainRows; ++row) {
      if (watched == EnableBox(row)) MarkHover(row, -1);
    }
    for (int column = 0; column < kTerrainCells; ++column) {
      if (watched == ColumnLabel(column)) MarkHover(-1, column);
    }
  }
  // Events are never consumed here; every event goes on to the base filter.
  return EditorWindow::eventFilter(watched, event);
}

void TerrainEditor::ResetTable() {
  Message message;
  message.Text = "Reset the entire terrain table?  (Other data in this project will remain intact)";
  message.Buttons = MessageButtons::YesNo;
  message.DefaultButton = 1;
  // Any answer other than Yes leaves the table untouched.
  if (Session().Ui.ShowMessage(message) != Answer::Yes) return;
  // The box closes before the reset so it cannot show or write a value from the old table.
  grid_->CloseEditor();
  const SeparateStep step(Session().History);
  ResetTerrainTable(Session());
  Refresh();
  SetStatus("1|Reset the terrain table to default values");
}

void TerrainEditor::ShowNote() {
  const std::string crlf(kCrLf);
  Message message;
  message.Title = "Note";
  message.Icon = MessageIcon::Information;
  message.Text = "Terrain types are shown here according to their Veldmap colors." + crlf + crlf +
                 "When viewing a propulsion on the Design Window, the following categories are "
                 "displayed:" +
                 crlf + crlf + "\"Road\"            -- Pink Rock" + crlf +
                 "\"Off-Road\"      -- Sand" + crlf + "\"Water\"           -- Water" + crlf +
                 "\"Air\" (VTOLs)   -- Pink Rock";
  Session().Ui.ShowMessage(message);
}

void TerrainEditor::ExportTable() {
  tb::Session& session = Session();
  FileDialogRequest request;
  request.Kind = FileDialogKind::Save;
  request.Title = "Export Terrain Data";
  request.Filter = "KVTB Binary Data (*.kvp)|*.kvp";
  request.OverwritePrompt = true;
  const FileDialogResult chosen = session.Ui.ShowFileDialog(request);
  // A cancelled dialog or an empty path does nothing.
  if (!chosen.Accepted || chosen.Path.empty()) return;
  // The status line is set only when ExportKind returns 0.
  if (ExportKind(session, ComponentKind::Terrain, chosen.Path) == 0) {
    SetStatus("1|Exported terrain data to disk");
  }
}

}  // namespace tb::app
