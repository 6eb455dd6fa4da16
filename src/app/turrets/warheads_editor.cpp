/*
 * Builds and runs the warheads chart editor. Target headings and shares sit above the grid, and an
 * Enable box, a label and a share sit beside each warhead row. WarheadGrid paints project chart
 * rows 1 to kWarheadRows by target type and edits a cell in place through a cell edit box. Its
 * context menu resets a cell to the stock value, and it reports the hovered cell so the editor can
 * recolour that row's and column's captions. Changes made from the editor close any open box first
 * and run under a SeparateStep on the session history. They then call Redraw, which resets the
 * Enable boxes, repaints the grid and recomputes the shares.
 */
#include "turrets/warheads_editor.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>

#include "core/errors.h"
#include "core/numbers.h"
#include "core/session.h"
#include "data/data_set.h"
#include "data/project_file.h"
#include "shell/edit_helpers.h"
#include "shell/editor_hub.h"
#include "shell/text_codec.h"
#include "turrets/cell_edit_box.h"
#include "turrets/editor_boxes.h"
#include "turrets/warhead_editing.h"
#include "turrets/warhead_text.h"

namespace tb::app {

namespace {

// One short caption per target column, in the order of the chart's Modifiers, so index t names
// target t.
const char* const kTargetHeadings[kTargetTypeCount] = {"LEGS", "WHLS", "HF-TX", "TRAX", "SKI",
                                                       "HOVR", "JUMP", "PROP",  "VTOL", "SOFT",
                                                       "MEDM", "HARD", "BNKR"};
// Indexed by chart row, 1 to kWarheadRows; entry 0 stays empty because the grid never shows row 0.
const char* const kWarheadLabels[kWarheadRows + 1] = {"",      "AT-PR", "AT-TK", "ARTY",
                                                      "B.BST", "FLAM",  "AT-AR"};
const char* const kWarheadNames[kWarheadRows + 1] = {
    "",       "Anti Personnel", "Anti Tank", "Artillery Round", "Bunker Buster",
    "Flamer", "Anti Aircraft"};

QColor ToColor(const Rgb& rgb) {
  return QColor(rgb.Red, rgb.Green, rgb.Blue);
}

// Callers pass WarheadGrid::kCellWidth as the width for captions that must line up over the grid's
// columns; the font is 85% of the default point size.
QLabel* SmallLabel(QWidget* parent, const QString& text, int width) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  label->setFixedWidth(width);
  QFont font = label->font();
  font.setPointSizeF(font.pointSizeF() * 0.85);
  label->setFont(font);
  return label;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// WarheadGrid

WarheadGrid::WarheadGrid(WarheadsEditor& editor) : QWidget(&editor), owner_(editor) {
  setObjectName(QStringLiteral("picGrid"));
  // Mouse tracking makes mouseMoveEvent fire with no button held, so hovering updates the
  // captions.
  setMouseTracking(true);
  // The size is fixed to exactly the cells, plus one pixel for the closing right and bottom
  // borders.
  setFixedSize(kTargetTypeCount * kCellWidth + 1, kWarheadRows * kCellHeight + 1);
}

QSize WarheadGrid::sizeHint() const {
  return {kTargetTypeCount * kCellWidth + 1, kWarheadRows * kCellHeight + 1};
}

std::pair<int, int> WarheadGrid::CellAt(const QPoint& point) const {
  // {0, -1} means no cell; callers test row < 1 or row > 0.
  if (point.x() < 0 || point.y() < 0) return {0, -1};
  const int target = point.x() / kCellWidth;
  // Rows are 1-based to match the chart's Rows index: a point in the first kCellHeight pixels is
  // row 1.
  const int row = point.y() / kCellHeight + 1;
  if (target >= kTargetTypeCount || row > kWarheadRows) return {0, -1};
  return {row, target};
}

QRect WarheadGrid::CellRect(int row, int target) const {
  return {target * kCellWidth, (row - 1) * kCellHeight, kCellWidth, kCellHeight};
}

void WarheadGrid::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const Session& session = owner_.Session();
  for (int row = 1; row <= kWarheadRows; ++row) {
    for (int target = 0; target < kTargetTypeCount; ++target) {
      const QRect cell = CellRect(row, target);
      const WarheadCellLook look = WarheadCellLookOf(session, row, target);
      painter.fillRect(cell, ToColor(look.Background));
      painter.setPen(QColor(160, 160, 160));
      painter.drawRect(cell.adjusted(0, 0, 0, 0));
      // A marked cell gets two yellow inner frames, one and three pixels inside its border.
      if (look.Marked) {
        painter.setPen(QColor(255, 255, 0));
        painter.drawRect(cell.adjusted(1, 1, -1, -1));
        painter.drawRect(cell.adjusted(3, 3, -3, -3));
      }
      painter.setPen(ToColor(look.Text));
      // The number drawn is read straight from the project chart; WarheadCellLookOf supplies only
      // the colours and the mark.
      const int value =
          session.ProjectSet.Warheads.Rows[row].Modifiers[static_cast<std::size_t>(target)];
      painter.drawText(cell, Qt::AlignCenter, QString::number(value) + '%');
    }
  }
}

bool WarheadGrid::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const auto [row, target] = CellAt(help->pos());
  // Off the cells the tip is hidden, and the event still counts as handled.
  if (row < 1) {
    QToolTip::hideText();
    return true;
  }
  const Session& session = owner_.Session();
  const auto t = static_cast<std::size_t>(target);
  // Example: row 2 and target 3 give the caption "Anti Tank, TRAX", which CellStockTip receives
  // along with the project and stock values.
  const QString caption = QString::fromLatin1(kWarheadNames[row]) + QStringLiteral(", ") +
                          QString::fromLatin1(kTargetHeadings[target]);
  QToolTip::showText(help->globalPos(),
                     CellStockTip(caption, session.ProjectSet.Warheads.Rows[row].Modifiers[t],
                                  session.StandardSet.Warheads.Rows[row].Modifiers[t]),
                     this, CellRect(row, target));
  return true;
}

void WarheadGrid::mouseMoveEvent(QMouseEvent* event) {
  const auto [row, target] = CellAt(event->position().toPoint());
  // Hovered is sent on every move, including {0, -1} off the cells, so the editor clears its
  // highlight there too.
  emit Hovered(row, target);
  QWidget::mouseMoveEvent(event);
}

void WarheadGrid::leaveEvent(QEvent* event) {
  // Leaving the widget sends the no-cell pair, which turns every caption black again.
  emit Hovered(0, -1);
  QWidget::leaveEvent(event);
}

void WarheadGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  const auto [row, target] = CellAt(event->position().toPoint());
  if (row > 0) EditCell(row, target);
}

bool WarheadGrid::EditCell(int row, int target) {
  const Session& session = owner_.Session();
  if (row < 1 || row > kWarheadRows || target < 0 || target >= kTargetTypeCount) return false;
  // A disabled warhead row cannot be edited, so the double-click does nothing there.
  if (!session.ProjectSet.Warheads.Rows[row].Enabled) return false;
  CloseEditor();
  editRow_ = row;
  editTarget_ = target;
  const QRect cell = CellRect(row, target);
  const int stock =
      session.StandardSet.Warheads.Rows[row].Modifiers[static_cast<std::size_t>(target)];
  // editStart_ keeps the value from when the box opened, so a cancel can restore it even after
  // several stored edits.
  editStart_ = session.ProjectSet.Warheads.Rows[row].Modifiers[static_cast<std::size_t>(target)];
  // The box is 35 by 23 pixels from one pixel inside the cell's corner; its callbacks send text to
  // OnEdited, closing to CloseEditor and cancelling to CancelEdit.
  editor_ =
      OpenCellEditBox(this, {QStringLiteral("txtEdit"), QRect(cell.x() + 1, cell.y() + 1, 35, 23),
                             editStart_, QString::number(stock) + '%', ".-", 3, 0,
                             [this](const QString& text) { OnEdited(text); },
                             [this] { CloseEditor(); }, [this] { CancelEdit(); }});
  ColourEditor();
  return true;
}

// Escape: the cell gets back the value it had when the box opened.
void WarheadGrid::CancelEdit() {
  if (!editor_) return;
  Session& session = owner_.Session();
  const auto target = static_cast<std::size_t>(editTarget_);
  // The value is written back only if it changed, so cancelling with nothing stored leaves the
  // chart untouched.
  if (session.ProjectSet.Warheads.Rows[editRow_].Modifiers[target] != editStart_) {
    SetWarheadModifier(session, editRow_, editTarget_, editStart_);
  }
  CloseEditor();
}

// Only a cell on an enabled row whose project value differs from the stock value can be reset;
// out-of-range cells give false.
bool WarheadGrid::CanResetCell(int row, int target) const {
  const Session& session = owner_.Session();
  if (row < 1 || row > kWarheadRows || target < 0 || target >= kTargetTypeCount) return false;
  const auto t = static_cast<std::size_t>(target);
  return session.ProjectSet.Warheads.Rows[row].Enabled &&
         session.ProjectSet.Warheads.Rows[row].Modifiers[t] !=
             session.StandardSet.Warheads.Rows[row].Modifiers[t];
}

void WarheadGrid::ResetCell(int row, int target) {
  if (!CanResetCell(row, target)) return;
  CloseEditor();
  Session& session = owner_.Session();
  // Unlike an in-place edit, a reset is made while a SeparateStep on the session history is alive.
  const SeparateStep step(session.History);
  SetWarheadModifier(
      session, row, target,
      session.StandardSet.Warheads.Rows[row].Modifiers[static_cast<std::size_t>(target)]);
  update();
}

void WarheadGrid::contextMenuEvent(QContextMenuEvent* event) {
  const auto [row, target] = CellAt(event->pos());
  if (row < 1) return;
  // The menu receives CanResetCell's answer together with the reset action for this cell.
  ShowCellMenu(this, event->globalPos(), CanResetCell(row, target),
               [this, row, target] { ResetCell(row, target); });
}

void WarheadGrid::CloseEditor() {
  if (!CloseCellEditBox(editor_)) return;
  // editRow_ 0 and editTarget_ -1 form the same no-cell pair that CellAt returns.
  editRow_ = 0;
  editTarget_ = -1;
  update();
}

void WarheadGrid::OnEdited(const QString& text) {
  if (!editor_) return;
  const auto value = ParseInteger(ToBytes(text));
  // Unparsable text stores nothing and leaves the box's colours as they were.
  if (!value) return;
  SetWarheadModifier(owner_.Session(), editRow_, editTarget_,
                     static_cast<int>(std::clamp<long long>(*value, 0, 32767)));
  ColourEditor();
  update();
}

void WarheadGrid::ColourEditor() {
  if (!editor_) return;
  const Session& session = owner_.Session();
  const auto target = static_cast<std::size_t>(editTarget_);
  const int value = session.ProjectSet.Warheads.Rows[editRow_].Modifiers[target];
  // The box is first marked against the stock value, then coloured from the value and the cell's
  // edit background.
  MarkCellAgainstStock(editor_, value,
                       session.StandardSet.Warheads.Rows[editRow_].Modifiers[target]);
  ColourCellEditBox(editor_, WarheadTextColour(value),
                    WarheadEditBackground(session, editRow_, editTarget_));
}

// ---------------------------------------------------------------------------------------------
// WarheadsEditor

WarheadsEditor::WarheadsEditor(EditorHub& hub, QWidget* parent)
    : EditorWindow(hub, kModuleWarheads, QStringLiteral("formWarheads"), QStringLiteral("WarH"),
                   parent) {
  setWindowTitle(QStringLiteral("Warhead Editor"));
}

void WarheadsEditor::Build() {
  auto* body = new QWidget(this);
  auto* layout = new QGridLayout(body);
  layout->setHorizontalSpacing(4);
  layout->setVerticalSpacing(2);

  auto* headings = new QWidget(body);
  auto* headingRow = TightLayout<QHBoxLayout>(headings);
  auto* shares = new QWidget(body);
  auto* shareRow = TightLayout<QHBoxLayout>(shares);
  // Each target column gets one heading and one share label as wide as a grid cell, so they sit
  // over their columns; the stretches added after the loop keep them from spreading.
  for (int t = 0; t < kTargetTypeCount; ++t) {
    headings_[static_cast<std::size_t>(t)] =
        SmallLabel(headings, QString::fromLatin1(kTargetHeadings[t]), WarheadGrid::kCellWidth);
    headingRow->addWidget(headings_[static_cast<std::size_t>(t)]);
    QLabel* share = SmallLabel(shares, QStringLiteral("0.00%"), WarheadGrid::kCellWidth);
    // "29.41%" fills a cell's width: a size smaller keeps the shares apart.
    QFont smaller = share->font();
    smaller.setPointSizeF(smaller.pointSizeF() * 0.85);
    share->setFont(smaller);
    targetShares_[static_cast<std::size_t>(t)] = share;
    shareRow->addWidget(share);
  }
  headingRow->addStretch(1);
  shareRow->addStretch(1);
  layout->addWidget(headings, 0, 1);
  layout->addWidget(shares, 1, 1);
  // The heading column says what the heading rows hold.
  auto* targetCaption = new QLabel(QStringLiteral("Target:"), body);
  targetCaption->setObjectName(QStringLiteral("lblTargetCaption"));
  auto* shareCaption = new QLabel(QStringLiteral("Share:"), body);
  shareCaption->setObjectName(QStringLiteral("lblShareCaption"));
  shareCaption->setToolTip(
      QStringLiteral("Under a propulsion type: its share of the unit templates; under a "
                     "structure strength: its share of the structures; beside a warhead: its "
                     "share of the weapons"));
  layout->addWidget(targetCaption, 0, 0, Qt::AlignRight);
  layout->addWidget(shareCaption, 1, 0, Qt::AlignRight);

  auto* rows = new QWidget(body);
  auto* rowColumn = TightLayout<QVBoxLayout>(rows);
  for (int r = 1; r <= kWarheadRows; ++r) {
    auto* line = new QWidget(rows);
    line->setFixedHeight(WarheadGrid::kCellHeight);
    auto* lineLayout = new QHBoxLayout(line);
    lineLayout->setContentsMargins(0, 0, 4, 0);
    lineLayout->setSpacing(4);
    auto* box = new QCheckBox(QStringLiteral("Enable"), line);
    box->setObjectName(QStringLiteral("chkEnable%1").arg(r));
    // These arrays are indexed by chart row, 1 to kWarheadRows, like the grid.
    enableBoxes_[static_cast<std::size_t>(r)] = box;
    rowLabels_[static_cast<std::size_t>(r)] =
        SmallLabel(line, QString::fromLatin1(kWarheadLabels[r]), 40);
    rowShares_[static_cast<std::size_t>(r)] = SmallLabel(line, QStringLiteral("0.00%"), 44);
    lineLayout->addWidget(box);
    lineLayout->addWidget(rowLabels_[static_cast<std::size_t>(r)]);
    lineLayout->addWidget(rowShares_[static_cast<std::size_t>(r)]);
    rowColumn->addWidget(line);
    // setChecked does not emit clicked, and filling_ is checked as well, so Redraw setting the
    // boxes never changes the chart.
    connect(box, &QCheckBox::clicked, this, [this, r](bool on) {
      if (!filling_) SetRowEnabled(r, on);
    });
  }
  // Each caption line is kCellHeight tall, so with both columns top-aligned the lines sit beside
  // the grid's rows.
  layout->addWidget(rows, 2, 0, Qt::AlignTop);
  grid_ = new WarheadGrid(*this);
  layout->addWidget(grid_, 2, 1, Qt::AlignTop | Qt::AlignLeft);
  // Hovering a cell recolours its row and column captions through MarkHover.
  connect(grid_, &WarheadGrid::Hovered, this, &WarheadsEditor::MarkHover);

  QHBoxLayout* legend = MakeChartLegend(body, QStringLiteral("Defensive Bonus"),
                                        QStringLiteral("Attacking Bonus"), false);
  layout->addLayout(legend, 3, 0, 1, 2);
  layout->setRowStretch(4, 1);
  layout->setColumnStretch(2, 1);
  SetBody(body);
  AddUndoKind(KindNumber(ComponentKind::Warheads));

  BuildFileMenu({{QStringLiteral("New &Warheads Chart"), [this] { ResetChart(); }}},
                {QStringLiteral("&Export Warheads..."), [this] { ExportChart(); }});
  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  QMenu* reset = edit->addMenu(QStringLiteral("Reset Values"));
  QMenu* single = reset->addMenu(QStringLiteral("Single Warhead"));
  for (int r = 1; r <= kWarheadRows; ++r) {
    // Each single reset closes any open cell box first, so the box cannot write into the chart
    // afterwards; it then changes the chart under a SeparateStep and redraws.
    single->addAction(QString::fromLatin1(kWarheadNames[r]), this, [this, r] {
      grid_->CloseEditor();
      const SeparateStep step(Session().History);
      ResetWarheadRow(Session(), r);
      Redraw();
    });
  }
  QMenu* target = reset->addMenu(QStringLiteral("Single Target"));
  for (int t = 0; t < kTargetTypeCount; ++t) {
    target->addAction(QString::fromLatin1(kTargetHeadings[t]), this, [this, t] {
      grid_->CloseEditor();
      const SeparateStep step(Session().History);
      ResetWarheadTarget(Session(), t);
      Redraw();
    });
  }
  SetMinimumWindowHeight(300);
  resize(660, 320);
}

void WarheadsEditor::Redraw() {
  filling_ = true;
  for (int r = 1; r <= kWarheadRows; ++r) {
    // The Enable boxes follow the project chart's Enabled flags while filling_ is set.
    if (QCheckBox* box = EnableBox(r))
      box->setChecked(Session().ProjectSet.Warheads.Rows[r].Enabled);
  }
  filling_ = false;
  // grid_ stays null until Build runs, so an earlier Redraw skips painting, and UpdateShares
  // returns at once.
  if (grid_) grid_->update();
  UpdateShares();
}

void WarheadsEditor::UpdateShares() {
  if (!grid_) return;
  const auto warheads = WarheadShares(Session());
  for (int r = 1; r <= kWarheadRows; ++r) {
    // WarheadShares is 0-based, so row r reads entry r - 1; TargetShares is indexed by target
    // directly.
    RowShare(r)->setText(FromBytes(FormatShare(warheads[static_cast<std::size_t>(r - 1)])));
  }
  const auto targets = TargetShares(Session());
  for (int t = 0; t < kTargetTypeCount; ++t) {
    TargetShare(t)->setText(FromBytes(FormatShare(targets[static_cast<std::size_t>(t)])));
  }
}

void WarheadsEditor::MarkHover(int row, int target) {
  if (!grid_) return;
  for (int r = 1; r <= kWarheadRows; ++r) {
    // The hovered row goes red and the hovered column blue; {0, -1} matches no row or column, so
    // everything turns black.
    const QColor colour = r == row ? QColor(255, 0, 0) : QColor(0, 0, 0);
    SetTextColour(EnableBox(r), colour);
    SetTextColour(RowLabel(r), colour);
  }
  for (int t = 0; t < kTargetTypeCount; ++t) {
    const QColor colour = t == target ? QColor(0, 0, 255) : QColor(0, 0, 0);
    SetTextColour(Heading(t), colour);
    SetTextColour(TargetShare(t), colour);
  }
}

void WarheadsEditor::LoadDefItems(bool /*force*/) {
  // The standard set's load stamp is kept in LastSDB before the redraw.
  LastSDB = Session().StandardInfo.LoadStamp;
  Redraw();
}

void WarheadsEditor::LoadItems() {
  Redraw();
}

void WarheadsEditor::RefreshFrom(const tb::DataSet& /*set*/) {
  // Any open box is closed first, so no box opened on the old values stays over the refreshed
  // grid.
  if (grid_) grid_->CloseEditor();
  Redraw();
}

void WarheadsEditor::AfterRevert(const tb::RevertedStep& /*step*/) {
  // After a step is reverted, the whole editor is refreshed from the project set.
  RefreshFrom(Session().ProjectSet);
}

bool WarheadsEditor::ShowsDataOf(const tb::DataSet& set) const {
  return set.WarheadsVersion > 0;
}

void WarheadsEditor::SetRowEnabled(int row, bool enabled) {
  // Closing first keeps a box from staying open over a row that may now be disabled.
  grid_->CloseEditor();
  const SeparateStep step(Session().History);
  SetWarheadRowEnabled(Session(), row, enabled);
  Redraw();
}

void WarheadsEditor::ResetChart() {
  Message message;
  message.Text =
      "Reset the entire warheads chart?  (Other data in this project will remain intact)";
  message.Buttons = MessageButtons::YesNo;
  message.DefaultButton = 1;
  // Only Yes goes on; any other answer leaves the chart as it is.
  if (Session().Ui.ShowMessage(message) != Answer::Yes) return;
  grid_->CloseEditor();
  const SeparateStep step(Session().History);
  ResetWarheadChart(Session());
  Redraw();
  SetStatus("1|Reset the warheads chart to default values");
}

void WarheadsEditor::ExportChart() {
  tb::Session& session = Session();
  FileDialogRequest request;
  request.Kind = FileDialogKind::Save;
  request.Filter = "HTML Warheads Chart (*.html)|*.html|KVTB Binary Data (*.kvp)|*.kvp";
  request.OverwritePrompt = true;
  const FileDialogResult chosen = session.Ui.ShowFileDialog(request);
  if (!chosen.Accepted || chosen.Path.empty()) return;
  int result = 0;
  // FilterIndex 2 is the second filter, the .kvp binary export; any other index writes the HTML
  // chart.
  if (chosen.FilterIndex == 2) {
    result = ExportKind(session, ComponentKind::Warheads, chosen.Path);
  } else {
    result = WriteWarheadText(session, chosen.Path);
    // A negative result is a negated error code: -5 shows as error 5 with its description.
    if (result < 0) {
      Message message;
      message.Text = "Could not save " + chosen.Path +
                     " to disk.  Please make sure the existing file is not in use or set as "
                     "read-only. (Error #" +
                     FormatInt(-result) + " -- " + ErrorDescription(-result) + ")";
      message.Icon = MessageIcon::Warning;
      session.Ui.ShowMessage(message);
    }
  }
  // The status line is set only when the result is 0, so a non-zero ExportKind result ends here
  // with no status.
  if (result == 0) SetStatus("1|Exported weapons data to disk");
}

}  // namespace tb::app
