// The editor frame's Edit menu: undo and redo of the changes to the window's kinds, and the
// search boxes; opening one project item from outside the window.

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

#include "core/session.h"
#include "data/data_set.h"
#include "shell/editor_hub.h"
#include "shell/text_codec.h"
#include "turrets/editor_window.h"
#include "turrets/list_filter.h"

namespace tb::app {

namespace {

QString Caption(const QString& verb, const std::string& label) {
  return label.empty() ? verb : verb + QLatin1Char(' ') + FromBytes(label);
}

}  // namespace

void EditorWindow::AddUndoKind(int kindNumber) {
  if (StorageKind(kindNumber) == 0) return;
  if (std::find(undoKinds_.begin(), undoKinds_.end(), kindNumber) == undoKinds_.end()) {
    undoKinds_.push_back(kindNumber);
  }
}

void EditorWindow::InstallEditMenu() {
  if (editMenu_ || (undoKinds_.empty() && lists_.empty())) return;
  // The editor's own Edit menu, when it made one, gets the frame's entries on top.
  QMenu* menu = nullptr;
  for (QAction* action : menuBar()->actions()) {
    if (action->menu() && action->text() == QStringLiteral("&Edit")) menu = action->menu();
  }
  if (!menu) {
    menu = new QMenu(QStringLiteral("&Edit"), this);
    const QList<QAction*> top = menuBar()->actions();
    menuBar()->insertMenu(top.size() > 1 ? top.at(1) : nullptr, menu);
  }
  editMenu_ = menu;
  QAction* first = menu->actions().value(0);
  QList<QAction*> entries;
  if (!undoKinds_.empty()) {
    undoAction_ = new QAction(QStringLiteral("&Undo"), this);
    undoAction_->setObjectName(QStringLiteral("mnuUndo"));
    undoAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    connect(undoAction_, &QAction::triggered, this, &EditorWindow::Undo);
    redoAction_ = new QAction(QStringLiteral("&Redo"), this);
    redoAction_->setObjectName(QStringLiteral("mnuRedo"));
    redoAction_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(redoAction_, &QAction::triggered, this, &EditorWindow::Redo);
    entries << undoAction_ << redoAction_;
  }
  if (!lists_.empty()) {
    findAction_ = new QAction(QStringLiteral("&Find..."), this);
    findAction_->setObjectName(QStringLiteral("mnuFind"));
    findAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(findAction_, &QAction::triggered, this, &EditorWindow::FocusSearch);
    if (!entries.isEmpty()) entries << nullptr;
    entries << findAction_;
  }
  for (QAction* entry : entries) {
    if (!entry) {
      menu->insertSeparator(first);
    } else {
      menu->insertAction(first, entry);
    }
  }
  if (first) menu->insertSeparator(first);
  // The captions name what would be undone; the entries stay enabled so that the keys always
  // answer (with "Nothing to undo" when there is nothing).
  connect(menu, &QMenu::aboutToShow, this, &EditorWindow::UpdateUndoActions);
  connect(menu, &QMenu::aboutToHide, this, [this] {
    if (undoAction_) undoAction_->setEnabled(true);
    if (redoAction_) redoAction_->setEnabled(true);
  });
}

void EditorWindow::UpdateUndoActions() {
  if (!undoAction_) return;
  const EditHistory& history = Session().History;
  undoAction_->setEnabled(history.CanUndo(undoKinds_));
  undoAction_->setText(Caption(QStringLiteral("&Undo"), history.UndoLabel(undoKinds_)));
  redoAction_->setEnabled(history.CanRedo(undoKinds_));
  redoAction_->setText(Caption(QStringLiteral("&Redo"), history.RedoLabel(undoKinds_)));
}

void EditorWindow::Undo() {
  if (undoKinds_.empty()) return;
  const auto step = Session().History.Undo(Session(), undoKinds_);
  if (!step) {
    SetStatus("4|Nothing to undo");
    return;
  }
  hub_.EditsReverted(*step);
  // The other kinds of the same change (the references a rename changed).
  const std::vector<RevertedStep> others = Session().History.AlsoReverted();
  for (const RevertedStep& other : others) hub_.EditsReverted(other);
  SetStatus("1|Undone: " + step->Label);
}

void EditorWindow::Redo() {
  if (undoKinds_.empty()) return;
  const auto step = Session().History.Redo(Session(), undoKinds_);
  if (!step) {
    SetStatus("4|Nothing to redo");
    return;
  }
  hub_.EditsReverted(*step);
  // The other kinds of the same change (the references a rename changed).
  const std::vector<RevertedStep> others = Session().History.AlsoReverted();
  for (const RevertedStep& other : others) hub_.EditsReverted(other);
  SetStatus("1|Redone: " + step->Label);
}

void EditorWindow::AfterRevert(const RevertedStep& step) {
  if (!initialized_) return;
  const int storage = StorageKind(step.Kind);
  bool shown = false;
  const bool wasBusy = Busy();
  for (ItemLists* lists : lists_) {
    const KindListSpec& spec = lists->ListSpec();
    if (StorageKind(KindNumber(spec.Kind)) != storage) continue;
    shown = true;
    SetBusy(true);
    lists->RefreshGhosting();
    // The same items again (a value, a name, an ID): their rows are redrawn; else the list is
    // made again.
    bool rowsThere = step.Count > 0 && step.Count == step.Removed;
    for (int element = step.First; rowsThere && element < step.First + step.Count; ++element) {
      rowsThere = lists->ProjectItem(element) != nullptr;
    }
    if (rowsThere) {
      for (int element = step.First; element < step.First + step.Count; ++element) {
        lists->RefreshRow(element);
      }
      lists->ProjectFilter()->Apply();
    } else {
      lists->BuildProjectList();
    }
    SetBusy(wasBusy);
    const int last = CountOf(Session().ProjectSet, spec.Kind);
    int element = step.Count > 0 ? step.First : lists->Current();
    if (element > last || !lists->ProjectItem(element)) element = 0;
    lists->SetCurrent(element);
  }
  if (!shown) {
    LoadItems();
    if (MyData > 0) ChangeData();
  }
  ChangeTab(-1);
}

void EditorWindow::FocusSearch() {
  const int tab = CurrentTab();
  ItemLists* lists = PrimaryLists();
  bool listPage = true;
  if (tab >= 1 && tab <= TabCount()) {
    const TabEntry& entry = tabEntries_[static_cast<std::size_t>(tab - 1)];
    if (entry.Lists) lists = entry.Lists;
    listPage = entry.IsListPage;
  }
  if (!lists) return;
  // On the list page the stock list is the one searched unless the project list has the
  // focus; on an edit page only the project list is in view.
  const bool inProject = lists->ProjectColumn()->isAncestorOf(focusWidget());
  (listPage && !inProject ? lists->StockFilter() : lists->ProjectFilter())->Focus();
}

bool EditorWindow::ShowItem(ComponentKind kind, const std::string& id) {
  const int storage = StorageKind(KindNumber(kind));
  for (ItemLists* lists : lists_) {
    const KindListSpec& spec = lists->ListSpec();
    if (spec.Kind != kind && StorageKind(KindNumber(spec.Kind)) != storage) continue;
    const int element = FindById(Session().ProjectSet, spec.Kind, id, nullptr, spec.SubKind);
    if (element < 1) continue;
    if (!lists->ProjectItem(element)) LoadItems();
    if (!ListFilter::Matches(lists->ProjectItem(element), lists->ProjectFilter()->Text())) {
      lists->ProjectFilter()->Box()->clear();
    }
    lists->SetCurrent(element);
    if (const int tab = EditTabOf(lists); tab > 0) ChangeTab(tab);
    return true;
  }
  return false;
}

}  // namespace tb::app
