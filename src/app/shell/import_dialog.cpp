/*
 * Runs the import of components from a saved file into the project. Browse reads a chosen file
 * into the dialog's own data set and lists its ImportRow entries in the left list. The Add and
 * Skip buttons move items between the left and right lists: side 0 moves left to right and side 1
 * moves back. Each item keeps the index of its row in rows_, so ImportChosen can rebuild the
 * chosen rows in the right list's order and hand them to ImportIntoProject. ImportFromSavedFile
 * ties the dialog to the hub: it asks for a file before showing the dialog and refreshes the
 * editors after an accepted import.
 */
#include "shell/import_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/numbers.h"
#include "core/session.h"
#include "data/file_loading.h"
#include "shell/edit_helpers.h"
#include "shell/editor_hub.h"
#include "shell/icons.h"
#include "shell/qt_interaction.h"
#include "shell/text_codec.h"

namespace tb::app {

namespace {

// The folder part of a path, with its last separator ("" when it has none).
std::string FolderOf(const std::string& path) {
  // Both kinds of separator count, so "C:\kv\a.kvp" gives "C:\kv\" and "a.kvp" gives "".
  const auto slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Stored on column 0 of each item; moving an item between the lists keeps this value, so it still
// points into rows_.
constexpr int kRowRole = Qt::UserRole + 1;  // index into the dialog's rows
// The Kind column holds the kind number padded to two digits, and MoveAllOfKind groups items by
// this text.
constexpr int kColumnKind = 2;

QTreeWidget* MakeList(QWidget* parent, const QString& name) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(name);
  list->setColumnCount(3);
  list->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("#"), QStringLiteral("Kind")});
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->header()->setStretchLastSection(false);
  list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  list->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  list->setMinimumWidth(230);
  return list;
}

int SelectedRow(const QTreeWidget* list) {
  const QList<QTreeWidgetItem*> selected = list->selectedItems();
  // Returns -1 when nothing is selected; single selection means at most one item is selected.
  return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.front());
}

}  // namespace

ImportDialog::ImportDialog(tb::Session& session, QWidget* parent)
    : QDialog(parent), session_(session) {
  setObjectName(QStringLiteral("frmImport"));
  setWindowTitle(QStringLiteral("Import Saved Data"));
  setModal(true);
  ResetDataSet(session_, importSet_);

  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabBar(this);
  tabs_->setObjectName(QStringLiteral("tabImport"));
  for (const char* caption : {"Components", "Warhead Data", "Terrain Data", "Research Topics"}) {
    tabs_->addTab(QString::fromLatin1(caption));
  }
  // Every tab starts disabled; only Browse enables one again, and only tab 0.
  for (int i = 0; i < tabs_->count(); ++i) tabs_->setTabEnabled(i, false);
  tabs_->setTabToolTip(1, QStringLiteral("Only components can be imported from a saved file"));
  layout->addWidget(tabs_);

  auto* grid = new QGridLayout;
  lblFound_ = new QLabel(QStringLiteral("(data)"), this);
  grid->addWidget(lblFound_, 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Data to Add:"), this), 0, 2);
  lists_[0] = MakeList(this, QStringLiteral("lstFound"));
  lists_[1] = MakeList(this, QStringLiteral("lstAdd"));
  grid->addWidget(lists_[0], 1, 0);
  grid->addWidget(lists_[1], 1, 2);
  auto* middle = new QVBoxLayout;
  cmdMove_[0] = new QPushButton(QStringLiteral("&Add ->"), this);
  cmdMoveAll_[0] = new QPushButton(QStringLiteral("Add All ->"), this);
  cmdMove_[1] = new QPushButton(QStringLiteral("<- &Skip"), this);
  cmdMoveAll_[1] = new QPushButton(QStringLiteral("<- Skip All"), this);
  middle->addStretch();
  // The move buttons start disabled; Clicked and UpdateButtonsAfterMove enable them later.
  for (QPushButton* button : {cmdMove_[0], cmdMoveAll_[0], cmdMove_[1], cmdMoveAll_[1]}) {
    middle->addWidget(button);
    button->setEnabled(false);
  }
  middle->addStretch();
  grid->addLayout(middle, 1, 1);
  layout->addLayout(grid, 1);

  auto* buttons = new QHBoxLayout;
  cmdImport_ = new QPushButton(QStringLiteral("Browse File..."), this);
  cmdAddWeps_ = new QPushButton(QStringLiteral("Import Data"), this);
  cmdCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cmdAddWeps_->setEnabled(false);
  buttons->addWidget(cmdImport_);
  buttons->addStretch();
  buttons->addWidget(cmdAddWeps_);
  buttons->addWidget(cmdCancel_);
  layout->addLayout(buttons);
  resize(600, 420);

  connect(cmdImport_, &QPushButton::clicked, this, [this] { Browse(); });
  connect(cmdAddWeps_, &QPushButton::clicked, this, &ImportDialog::ImportChosen);
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
  // Here side is the list an action takes items from: 0 is the found list and 1 is the list to
  // add.
  for (int side = 0; side < 2; ++side) {
    connect(cmdMove_[side], &QPushButton::clicked, this, [this, side] { MoveSelected(side); });
    connect(cmdMoveAll_[side], &QPushButton::clicked, this, [this, side] { MoveAllOfKind(side); });
    connect(lists_[side], &QTreeWidget::itemClicked, this, [this, side] { Clicked(side); });
    connect(lists_[side], &QTreeWidget::itemDoubleClicked, this,
            [this, side] { MoveSelected(side); });
  }
}

bool ImportDialog::Browse() {
  FileDialogRequest request;
  request.Kind = FileDialogKind::Open;
  request.Title = "Import From File";
  request.Filter =
      "All KVTB Weapons Data|*.kvp|KVTB2.0 Binary Data (*.kvp)|*.kvp|KVTB1.2 Weapons Data "
      "(*.kvp)|*.kvp|All files|*.*";
  request.MustExist = true;
  // The first time in the folder of the project open now, else of the last one opened.
  if (folder_.empty()) {
    const std::string& project = session_.ProjectSet.FileName;
    folder_ = FolderOf(!project.empty()                ? project
                       : !session_.RecentFiles.empty() ? session_.RecentFiles.front()
                                                       : std::string());
  }
  request.InitialFolder = folder_;
  const FileDialogResult chosen = session_.Ui.ShowFileDialog(request);
  // A cancelled or empty choice returns false and leaves the lists and rows as they were.
  if (!chosen.Accepted || chosen.Path.empty()) return false;
  folder_ = FolderOf(chosen.Path);

  // The file is read into the dialog's own set; the project and the standard stay as they are.
  LoadFile(session_, chosen.Path, importSet_);
  lblFound_->setText(QStringLiteral("Components Found In KVP:"));
  for (QTreeWidget* list : lists_) list->clear();
  cmdMove_[0]->setEnabled(false);
  cmdMove_[1]->setEnabled(false);
  cmdMoveAll_[1]->setEnabled(false);
  cmdAddWeps_->setEnabled(false);
  for (int i = 0; i < tabs_->count(); ++i) tabs_->setTabEnabled(i, false);
  rows_.clear();
  // Rows are listed only when the load set a file kind above 0; otherwise both lists stay empty
  // and only the heading changes.
  if (importSet_.FileKind > 0) rows_ = ListImportRows(session_, importSet_);
  tabs_->setTabEnabled(0, importSet_.FileKind > 0 && importSet_.LoadedKinds > 0);
  if (tabs_->isTabEnabled(0)) tabs_->setCurrentIndex(0);
  const IconSet& icons = IconSet::Shared();
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const ImportRow& row = rows_[i];
    auto* item = new QTreeWidgetItem;
    item->setText(0, FromBytes(row.Name));
    item->setText(1, FromBytes(FormatPadded(row.Element, 3)));
    item->setText(kColumnKind, FromBytes(FormatPadded(KindNumber(row.Kind), 2)));
    item->setIcon(0, icons.Component(row.Icon));
    item->setToolTip(0, FromBytes(row.ID));
    // Row index i is read back by ImportChosen, after the item may have moved between the lists.
    item->setData(0, kRowRole, static_cast<int>(i));
    lists_[0]->addTopLevelItem(item);
  }
  // Add All is enabled without a selection; if nothing is selected when it is pressed,
  // MoveAllOfKind disables it again.
  cmdMoveAll_[0]->setEnabled(!rows_.empty());
  return true;
}

void ImportDialog::Clicked(int side) {
  const bool selected = SelectedRow(lists_[side]) >= 0;
  cmdMove_[side]->setEnabled(selected);
  cmdMoveAll_[side]->setEnabled(selected);
  // Only one list holds a selection at a time: the other list's selection is cleared and its
  // single-move button disabled, while its Move All keeps its state.
  lists_[1 - side]->clearSelection();
  cmdMove_[1 - side]->setEnabled(false);
}

void ImportDialog::MoveRow(int side, int row) {
  QTreeWidgetItem* item = lists_[side]->takeTopLevelItem(row);
  if (!item) return;
  lists_[1 - side]->addTopLevelItem(item);
  // The moved item arrives unselected, so the receiving side's Add or Skip waits for a new click.
  item->setSelected(false);
}

void ImportDialog::UpdateButtonsAfterMove(int side) {
  cmdAddWeps_->setEnabled(lists_[1]->topLevelItemCount() > 0);
  cmdMoveAll_[side]->setEnabled(lists_[side]->topLevelItemCount() > 0);
  cmdMove_[side]->setEnabled(SelectedRow(lists_[side]) >= 0);
  // The receiving list has just gained an item, so its Move All is enabled.
  cmdMoveAll_[1 - side]->setEnabled(true);
}

void ImportDialog::MoveSelected(int side) {
  const int row = SelectedRow(lists_[side]);
  if (row < 0) return;
  MoveRow(side, row);
  UpdateButtonsAfterMove(side);
}

void ImportDialog::MoveAllOfKind(int side) {
  QTreeWidget* list = lists_[side];
  const int selected = SelectedRow(list);
  if (selected < 0) {
    cmdMoveAll_[side]->setEnabled(false);
    return;
  }
  const QString kind = list->topLevelItem(selected)->text(kColumnKind);
  // The row index advances only past items of other kinds, because after a move the next item
  // slides into the same row. With kinds 03, 05, 03 and the first selected, row 0 moves and then
  // row 1 moves, leaving 05.
  for (int row = 0; row < list->topLevelItemCount();) {
    if (list->topLevelItem(row)->text(kColumnKind) != kind) {
      ++row;
      continue;
    }
    MoveRow(side, row);
  }
  UpdateButtonsAfterMove(side);
}

void ImportDialog::ImportChosen() {
  QTreeWidget* chosen = lists_[1];
  if (chosen->topLevelItemCount() == 0) {
    cmdAddWeps_->setEnabled(false);
    return;
  }
  std::vector<ImportRow> rows;
  for (int i = 0; i < chosen->topLevelItemCount(); ++i) {
    // The right list's order decides the order of the rows passed on.
    const int index = chosen->topLevelItem(i)->data(0, kRowRole).toInt();
    rows.push_back(rows_[static_cast<std::size_t>(index)]);
  }
  // When SetBusy is set (the hub's flag, in ImportFromSavedFile), the busy flag stays on for the
  // whole ImportIntoProject call.
  if (SetBusy) SetBusy(true);
  const ImportOutcome outcome = ImportIntoProject(session_, importSet_, rows);
  if (SetBusy) SetBusy(false);
  // A cancelled import keeps the dialog open with its lists, so the user can change the choice or
  // cancel.
  if (outcome.Cancelled) return;
  accept();
}

void ImportFromSavedFile(EditorHub& hub) {
  tb::Session& session = hub.Session();
  ImportDialog dialog(session, hub.MainWindow);
  PlaceWindow(&dialog, 40, 50);
  // The lambda holds the hub by reference; the dialog is a local object, so it cannot outlive the
  // hub.
  dialog.SetBusy = [&hub](bool busy) { hub.SetBusy(busy); };
  // The file is chosen before the dialog appears; cancelling that choice ends the import without
  // showing the dialog.
  if (!dialog.Browse()) return;
  if (RunModalDialog(session.Ui, dialog) == QDialog::Accepted) {
    // The open editors reload from the project set only after an accepted import.
    hub.RefreshEditors(session.ProjectSet);
  }
}

}  // namespace tb::app
