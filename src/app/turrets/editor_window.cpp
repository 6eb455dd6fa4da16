/*
 * Builds the editor windows around pairs of item lists. ItemLists owns, for one record kind, a
 * project column (a filter over the project list) that the window shows on its left, and a list
 * page with the stock list, the Add, Remove and New buttons and the sort options. It turns clicks
 * and typing in the ID and name boxes into changes of the session's project set, marks those
 * changes and keeps both lists' rows, ghosting and current element in step. EditorWindow keeps tab
 * entries that pair a page with an ItemLists, and it switches the left column and the page stack
 * as tabs change. It passes busy state and session access through to the hub and places itself
 * below the main window. A subclass adds its pairs and tabs in Build, which Initialize calls
 * before it registers the undo kinds, installs the Edit menu and fills the stock lists.
 */
#include "turrets/editor_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"
#include "data/component_kind.h"
#include "data/data_set.h"
#include "data/icon_table.h"
#include "data/project_file.h"
#include "research/item_usage.h"
#include "shell/edit_helpers.h"
#include "shell/editor_hub.h"
#include "shell/icons.h"
#include "shell/not_built.h"
#include "shell/status_panel.h"
#include "shell/text_codec.h"
#include "turrets/editor_controls.h"
#include "turrets/list_filter.h"

namespace tb::app {

namespace {

// "%1" in a library text replaced by a value.
std::string Fill(std::string_view text, std::string_view value) {
  // Only "%1" is handled here; a text with a second placeholder gets it replaced by the caller, as
  // AddSelected does with "%2".
  return ReplaceAll(std::string(text), "%1", value);
}

// What a project row shows of its record, kept with the row: a row whose record now gives
// another is drawn again when the list follows the project.
constexpr int kShownRole = Qt::UserRole + 6;
// The four parts are joined with QChar(1) as separator, so name "Laser", type 3, ignored and group
// 2 give "Laser", 3, 1 and 2 with that separator between them. SyncProjectList compares this
// string with the one stored in kShownRole to choose the rows it redraws; a changed ID is caught
// there by the key role instead.
QString ShownOf(const RecordSummary& row) {
  return FromBytes(row.Name) + QChar(1) + QString::number(row.Type) + QChar(1) +
         QString::number(row.Ignore ? 1 : 0) + QChar(1) + QString::number(row.Group);
}

// A list row's text as questions and status lines quote it (without the blank in front).
std::string QuotedText(const QTreeWidgetItem* item) {
  // Trim takes off the blank that MakeRow puts before names when BlankBeforeName is set, so
  // messages quote the bare name.
  return Trim(ToBytes(item->text(kColumnName)));
}

// The extension of the chosen filter ("*.kvp" gives ".kvp"); empty for "*.*" and the like.
std::string FilterExtension(std::string_view filter, int index) {
  // The filter alternates caption and pattern, split at '|', and index is 1-based, so the pattern
  // of entry n sits at part 2n-1; an index of 0 or less counts as 1.
  const auto parts = Split(filter, '|');
  // For "Kvp (*.kvp)|*.kvp|All (*.*)|*.*", index 1 gives at = 1 and pattern "*.kvp", so the result
  // is ".kvp". Index 2 gives at = 3 and "*.*", whose second '*' makes the result empty.
  const std::size_t at = static_cast<std::size_t>(std::max(index, 1)) * 2 - 1;
  if (at >= parts.size()) return {};
  // Only the first of several ';'-separated patterns counts, so "*.a;*.b" yields ".a".
  const std::string pattern = Split(parts[at], ';').front();
  if (pattern.size() < 3 || pattern.rfind("*.", 0) != 0 ||
      pattern.find('*', 1) != std::string::npos) {
    return {};
  }
  return pattern.substr(1);
}

// The first element of a stock array that is not a null record.
int FirstStockElement(ComponentKind kind) {
  // BuildStockList uses this only when Settings.ShowNull is off; with it on, every stock list
  // starts at element 0. These four kinds start their shown rows at 2, all others at 1.
  switch (kind) {
    case ComponentKind::Sensor:
    case ComponentKind::Ecm:
    case ComponentKind::Construct:
    case ComponentKind::Repair:
      return 2;
    default:
      return 1;
  }
}

// Both lists of a pair are made here, so their column indexes agree; SortBoth relies on that when
// it sorts both lists by one column number.
QTreeWidget* MakeList(QWidget* parent, const QString& name) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(name);
  list->setColumnCount(kListColumns);
  list->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("#"), QStringLiteral("Type"),
                         QStringLiteral("Group")});
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->setIconSize(QSize(16, 14));
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setAllColumnsShowFocus(true);
  list->header()->setStretchLastSection(false);
  list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  // The narrow columns are as wide as their headings at least ("Type", "Group" uncut), with
  // room for the sort mark.
  const int least[kListColumns] = {0, 36, 36, 48};
  for (int column = 1; column < kListColumns; ++column) {
    const int heading =
        list->header()->fontMetrics().horizontalAdvance(list->headerItem()->text(column)) + 28;
    list->header()->resizeSection(column, std::max(least[column], heading));
  }
  // The ItemLists constructor shows the group column again for kinds whose spec has a
  // SortByGroupCaption.
  list->setColumnHidden(kColumnGroup, true);  // shown for kinds with a group
  list->setMinimumWidth(200);
  return list;
}

// A label that clears the busy flag when clicked (panel 3 of an editor's status bar).
class BusyLabel final : public QLabel {
 public:
  // The callback runs before the base handler; the window passes one that empties the panel and
  // clears the hub's busy flag.
  explicit BusyLabel(std::function<void()> onClick) : onClick_(std::move(onClick)) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (onClick_) onClick_();
    QLabel::mouseReleaseEvent(event);
  }

 private:
  std::function<void()> onClick_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// ItemLists

ItemLists::ItemLists(EditorWindow& editor, KindListSpec listSpec)
    : QObject(&editor), editor_(editor), listSpec_(std::move(listSpec)) {
  // The kind's key code ends every object name, so the widgets of each pair carry their kind's
  // code, as in "lstCustom" followed by the code.
  const QString code = FromBytes(listSpec_.KeyCode);
  // Parented to the window, not to the list page; AddListPair moves it into the window's left
  // stack.
  projectColumn_ = new QWidget(&editor);
  projectColumn_->setObjectName(QStringLiteral("custom") + code);
  auto* columnLayout = new QVBoxLayout(projectColumn_);
  columnLayout->setContentsMargins(0, 0, 0, 0);
  projectList_ = MakeList(projectColumn_, QStringLiteral("lstCustom") + code);
  if (!listSpec_.ProjectCaption.isEmpty()) {
    columnLayout->addWidget(new QLabel(listSpec_.ProjectCaption, projectColumn_));
  }
  projectFilter_ = new ListFilter(projectList_, QStringLiteral("Custom") + code, projectColumn_);
  columnLayout->addWidget(projectFilter_);
  columnLayout->addWidget(projectList_);

  // The list page becomes a page of the window only when AddListTab is given this pair.
  listPage_ = new QWidget(&editor);
  listPage_->setObjectName(QStringLiteral("list") + code);
  auto* pageLayout = new QHBoxLayout(listPage_);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  auto* buttons = new QVBoxLayout;
  addButton_ = new QPushButton(listSpec_.AddCaption, listPage_);
  addButton_->setObjectName(QStringLiteral("cmdAdd") + code);
  removeButton_ = new QPushButton(listSpec_.RemoveCaption, listPage_);
  removeButton_->setObjectName(QStringLiteral("cmdRemove") + code);
  newButton_ = new QPushButton(listSpec_.NewCaption, listPage_);
  newButton_->setObjectName(QStringLiteral("cmdNew") + code);
  newButton_->setToolTip(QStringLiteral("A new item with empty values and an ID of its own"));
  // Add waits for a stock row to become current; Remove waits for a current project element, which
  // BuildProjectList and SetCurrent enable it for.
  addButton_->setEnabled(false);
  removeButton_->setEnabled(false);
  buttons->addWidget(addButton_);
  buttons->addWidget(removeButton_);
  buttons->addSpacing(8);
  buttons->addWidget(newButton_);
  buttons->addStretch(1);
  auto* sortBox = new QGroupBox(QStringLiteral("Sorting"), listPage_);
  auto* sortLayout = new QVBoxLayout(sortBox);
  auto* group = new QButtonGroup(this);
  // The captions are indexed by column, and each option's id in the button group is its column, so
  // "No Sort" is the option of the # column.
  const QString captions[kListColumns] = {QStringLiteral("Sort Alphabetically"),
                                          QStringLiteral("No Sort"), listSpec_.SortByTypeCaption,
                                          listSpec_.SortByGroupCaption};
  for (int column = 0; column < kListColumns; ++column) {
    // A skipped column keeps no option in sortOptions_, and SortBoth then falls back to column 1
    // for it.
    if (column == kColumnType && !listSpec_.HasSortByType) continue;
    if (column == kColumnGroup && listSpec_.SortByGroupCaption.isEmpty()) continue;
    auto* option = new QRadioButton(captions[column], sortBox);
    option->setObjectName(QStringLiteral("optSort%1").arg(column) + code);
    group->addButton(option, column);
    sortLayout->addWidget(option);
    sortOptions_[column] = option;
    // An option click always sorts ascending, then ChangeTab(-1) shows the current tab again.
    connect(option, &QRadioButton::clicked, this, [this, column] {
      SetSort(column);
      editor_.ChangeTab(-1);
    });
  }
  buttons->addWidget(sortBox);
  pageLayout->addLayout(buttons);
  auto* stockColumn = new QVBoxLayout;
  stockList_ = MakeList(listPage_, QStringLiteral("lstDefault") + code);
  if (!listSpec_.StockListCaption.isEmpty()) {
    stockColumn->addWidget(new QLabel(listSpec_.StockListCaption, listPage_));
  }
  stockFilter_ = new ListFilter(stockList_, QStringLiteral("Default") + code, listPage_);
  stockColumn->addWidget(stockFilter_);
  stockColumn->addWidget(stockList_, 1);
  pageLayout->addLayout(stockColumn, 1);

  // MakeRow also writes no type text when TypeDigits is 0, so both hidden columns stay empty.
  if (listSpec_.TypeDigits == 0) {
    // A kind without a type: no type column.
    stockList_->setColumnHidden(kColumnType, true);
    projectList_->setColumnHidden(kColumnType, true);
  }
  if (!listSpec_.SortByGroupCaption.isEmpty()) {
    stockList_->setColumnHidden(kColumnGroup, false);
    projectList_->setColumnHidden(kColumnGroup, false);
  }
  connect(addButton_, &QPushButton::clicked, this, &ItemLists::AddSelected);
  connect(removeButton_, &QPushButton::clicked, this, &ItemLists::RemoveCurrent);
  connect(newButton_, &QPushButton::clicked, this, &ItemLists::NewItem);
  // currentItemChanged follows keyboard moves. AddSelected disables Add afterwards while the same
  // row stays current, so a click on that row has to enable it again through itemClicked.
  connect(stockList_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item) { addButton_->setEnabled(item != nullptr); });
  connect(stockList_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { addButton_->setEnabled(item != nullptr); });
  // A double-click on a stock item takes it into the project.
  connect(stockList_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    if (!item) return;
    // AddSelected reads currentItem, so the double-clicked row is made current first.
    stockList_->setCurrentItem(item);
    AddSelected();
  });
  connect(projectList_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    // filling_ is set while BuildProjectList, SetCurrent, RemoveCurrent and RefreshRow change rows
    // or the selection, so their own changes don't re-enter SetCurrent; a null item (a cleared
    // list) is ignored.
    if (filling_ || !item) return;
    SetCurrent(item->data(0, kElementRole).toInt());
  });
  // The Delete key removes the selected project item (after the question).
  projectList_->installEventFilter(this);
  // A click on a column heading sorts both lists and moves the sort option along.
  for (QTreeWidget* list : {stockList_, projectList_}) {
    // The list is passed but OnHeaderSorted does not use it: a click on either header sorts both
    // lists.
    connect(list->header(), &QHeaderView::sortIndicatorChanged, this,
            [this, list](int column, Qt::SortOrder order) { OnHeaderSorted(list, column, order); });
  }
  // SetSort checks the matching option as well, or column 1's option when InitialSort has none.
  SetSort(listSpec_.InitialSort);
}

ItemLists::~ItemLists() = default;

// The Delete key is consumed and goes through RemoveCurrent, which asks first unless the window is
// busy. Enter in the ID box is not consumed: the box still gets it after the rename offer.
bool ItemLists::eventFilter(QObject* watched, QEvent* event) {
  if (watched == projectList_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Delete)) {
    RemoveCurrent();
    return true;
  }
  // Enter in the ID box finishes the ID as leaving the box does.
  if (watched == idBox_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) OfferReferenceRename();
  }
  return QObject::eventFilter(watched, event);
}

tb::Session& ItemLists::Session() const {
  return editor_.Session();
}

// Null for a column outside 0 to kListColumns - 1 and for a column whose option the spec left out.
QRadioButton* ItemLists::SortOption(int column) const {
  return column >= 0 && column < kListColumns ? sortOptions_[column] : nullptr;
}

// The change is recorded under the spec's ChangeKind, which may differ from its Kind; the list
// actions pass mode 2, and name edits pass NameMarkMode.
void ItemLists::Mark(int mode) {
  MarkChanged(Session(), Session().ProjectSet, listSpec_.ChangeKind, mode);
}

// With an empty LogName every log line of this pair is dropped.
void ItemLists::Log(const std::string& line) const {
  if (!listSpec_.LogName.empty()) editor_.Session().WriteLog(line);
}

// Besides its texts the row stores its element number, its key (key code plus ID), its sub-kind
// and ShownOf. ProjectItem, StockItem, RefreshGhosting and SyncProjectList look rows up by these
// roles, never by the visible text, because sorting reorders the rows.
QTreeWidgetItem* ItemLists::MakeRow(QTreeWidget* list, const RecordSummary& row, int element,
                                    bool custom) const {
  auto* item = new QTreeWidgetItem;
  QString text = FromBytes(row.Name);
  // A name that begins with '*' gets no blank in front even when BlankBeforeName is set.
  if (listSpec_.BlankBeforeName && !text.startsWith('*')) text.prepend(' ');
  item->setText(kColumnName, text);
  item->setText(kColumnNumber, FromBytes(FormatPadded(element, 3)));
  if (listSpec_.TypeDigits > 0) {
    // The shown type is the stored type plus TypeOffset, padded to TypeDigits places.
    item->setText(kColumnType,
                  FromBytes(FormatPadded(row.Type + listSpec_.TypeOffset, listSpec_.TypeDigits)));
  }
  if (!listSpec_.SortByGroupCaption.isEmpty()) {
    item->setText(kColumnGroup, FromBytes(FormatPadded(row.Group, 1)));
  }
  item->setData(0, kKeyRole, FromBytes(listSpec_.KeyCode + row.ID));
  item->setData(0, kElementRole, element);
  ListFilter::SetSearchText(item, FromBytes(row.ID), text);
  item->setData(0, kSubKindRole, row.SubKind);
  item->setData(0, kShownRole, ShownOf(row));
  // An IconOf hook in the spec replaces the icon-table lookup; otherwise an ignored project record
  // asks the table for variant 1 and every other row for variant 0.
  const int icon = listSpec_.IconOf
                       ? listSpec_.IconOf(row, custom)
                       : IconIndex(editor_.Session().Master.Icons, listSpec_.IconKind, row.Type,
                                   custom && row.Ignore ? 1 : 0, row.SubKind);
  item->setIcon(kColumnName, IconSet::Shared().Component(icon));
  // Only project rows turn grey for Ignore; stock rows keep the default colour.
  if (custom && row.Ignore) {
    for (int c = 0; c < kListColumns; ++c) item->setForeground(c, kIgnoredGrey);
  }
  Q_UNUSED(list);
  return item;
}

namespace {

// UserRole + 2 holds the ghosted flag that RefreshGhosting compares against. UserRole + 3 keeps
// the original icon while the disabled-mode pixmap is shown; because it is saved only when empty,
// ghosting twice does not save the grey icon over it, and unghosting puts the original back and
// empties the role.
void SetGhosted(QTreeWidgetItem* item, bool ghosted) {
  if (!item) return;
  for (int c = 0; c < kListColumns; ++c) {
    // Unghosting sets black, which overwrites any other colour the row had.
    item->setForeground(c, ghosted ? QBrush(kGhostGrey) : QBrush(Qt::black));
  }
  item->setData(0, Qt::UserRole + 2, ghosted);
  const QIcon icon = item->icon(0);
  if (ghosted && !icon.isNull() && !item->data(0, Qt::UserRole + 3).isValid()) {
    item->setData(0, Qt::UserRole + 3, icon);
    item->setIcon(0, QIcon(icon.pixmap(QSize(16, 14), QIcon::Disabled)));
  } else if (!ghosted && item->data(0, Qt::UserRole + 3).isValid()) {
    item->setIcon(0, item->data(0, Qt::UserRole + 3).value<QIcon>());
    item->setData(0, Qt::UserRole + 3, QVariant());
  }
}

}  // namespace

// The first record of a key gets its row and later ones are refused; each refused duplicate is
// reported once, on the status line or in a message box, depending on ListErrorsAsStatus.
bool ItemLists::TakeKey(QSet<QString>& keys, const RecordSummary& row,
                        const std::string& errorText) const {
  const QString key = FromBytes(listSpec_.KeyCode + row.ID);
  if (keys.contains(key)) {
    if (listSpec_.ListErrorsAsStatus) {
      editor_.SetStatus(Fill(errorText, row.Name));
      return false;
    }
    Message message;
    message.Text = Fill(errorText, row.Name);
    message.Title = "Key is not unique in collection";
    message.Icon = MessageIcon::Information;
    editor_.Session().Ui.ShowMessage(message);
    return false;
  }
  keys.insert(key);
  return true;
}

// Sorting is off while the list is filled and the rows are added in one batch; SortBoth then sorts
// once and turns it back on.
void ItemLists::BuildStockList() {
  const tb::Session& session = Session();
  stockList_->setSortingEnabled(false);
  stockList_->clear();
  QSet<QString> keys;
  QList<QTreeWidgetItem*> items;
  const int first = session.Settings.ShowNull ? 0 : FirstStockElement(listSpec_.Kind);
  const int last = CountOf(session.StandardSet, listSpec_.Kind);
  for (int element = first; element <= last; ++element) {
    const auto row = SummarizeRecord(session.StandardSet, listSpec_.Kind, element);
    // A spec SubKind of 0 or more keeps only records of that sub-kind from a shared array; -1
    // keeps all.
    if (!row || (listSpec_.SubKind >= 0 && row->SubKind != listSpec_.SubKind)) continue;
    if (row->ID.empty()) continue;  // an empty placeholder (element 0 of the features)
    if (!TakeKey(keys, *row, listSpec_.DefaultEntryError)) continue;
    QTreeWidgetItem* item = MakeRow(stockList_, *row, element, false);
    // A stock row is ghosted when FindById finds its ID in the project (a result not below 0);
    // with GhostAcrossSubKinds the search passes -1 as the sub-kind, otherwise the row's own
    // sub-kind.
    SetGhosted(item, FindById(session.ProjectSet, listSpec_.Kind, row->ID, nullptr,
                              listSpec_.GhostAcrossSubKinds ? -1 : row->SubKind) >= 0);
    items.append(item);
  }
  stockList_->addTopLevelItems(items);
  SortBoth(sortColumn_, sortOrder_);
  stockFilter_->Apply();
  // Clearing left no current stock row, so there is nothing to add yet.
  addButton_->setEnabled(false);
}

// Keys in held are the sub-kind in decimal followed by key code and ID, so sub-kind 0, code "W"
// and ID "X" give "0WX". A stock row of sub-kind 0 is then ghosted by "0WX" or by "-1WX"; only
// rows whose flag changes are touched.
void ItemLists::RefreshGhosting() {
  const tb::Session& session = Session();
  // The project's keys once, then one look-up per stock row.
  QSet<QString> held;
  const int last = CountOf(session.ProjectSet, listSpec_.Kind);
  for (int element = 1; element <= last; ++element) {
    if (const auto row = SummarizeRecord(session.ProjectSet, listSpec_.Kind, element)) {
      held.insert(QString::number(row->SubKind) + FromBytes(listSpec_.KeyCode + row->ID));
    }
  }
  for (int i = 0; i < stockList_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = stockList_->topLevelItem(i);
    const QString key = item->data(0, kKeyRole).toString();
    const int subKind = item->data(0, kSubKindRole).toInt();
    const bool ghosted = held.contains(QString::number(subKind) + key) ||
                         (subKind >= 0 && held.contains(QStringLiteral("-1") + key));
    if (item->data(0, Qt::UserRole + 2).toBool() != ghosted) SetGhosted(item, ghosted);
  }
}

void ItemLists::ApplyFilters() {
  stockFilter_->Apply();
  projectFilter_->Apply();
}

// filling_ stays set for the whole rebuild, so clearing the list and setting the current item
// don't reach SetCurrent. The history is not sealed and CurrentChanged is not emitted here;
// callers that need those call SetCurrent afterwards.
void ItemLists::BuildProjectList() {
  const tb::Session& session = Session();
  filling_ = true;
  projectList_->setSortingEnabled(false);
  projectList_->clear();
  QSet<QString> keys;
  QList<QTreeWidgetItem*> items;
  const int last = CountOf(session.ProjectSet, listSpec_.Kind);
  for (int element = 1; element <= last; ++element) {
    const auto row = SummarizeRecord(session.ProjectSet, listSpec_.Kind, element);
    if (!row || (listSpec_.SubKind >= 0 && row->SubKind != listSpec_.SubKind)) continue;
    if (!TakeKey(keys, *row, listSpec_.ListEntryError)) continue;
    items.append(MakeRow(projectList_, *row, element, true));
  }
  projectList_->addTopLevelItems(items);
  SortBoth(sortColumn_, sortOrder_);
  projectFilter_->Apply();
  // With 5 records and current_ 7, current_ becomes 0; a current element that lost its row (a
  // duplicate key or another sub-kind) also ends at 0 below.
  if (current_ > last) current_ = 0;
  if (QTreeWidgetItem* item = ProjectItem(current_)) {
    projectList_->setCurrentItem(item);
    projectList_->scrollToItem(item);
  } else {
    current_ = 0;
  }
  removeButton_->setEnabled(current_ > 0);
  filling_ = false;
}

// A linear search over the stored element numbers, since the row order follows the sort, not the
// elements; an element below 1 has no row.
QTreeWidgetItem* ItemLists::ProjectItem(int element) const {
  if (element < 1) return nullptr;
  for (int i = 0; i < projectList_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = projectList_->topLevelItem(i);
    if (item->data(0, kElementRole).toInt() == element) return item;
  }
  return nullptr;
}

// Matched on key code plus ID alone, so the first stock row with that ID is found whatever its
// sub-kind.
QTreeWidgetItem* ItemLists::StockItem(const std::string& id) const {
  const QString key = FromBytes(listSpec_.KeyCode + id);
  for (int i = 0; i < stockList_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = stockList_->topLevelItem(i);
    if (item->data(0, kKeyRole).toString() == key) return item;
  }
  return nullptr;
}

// Moving to another element drops the pending ID rename, so OfferReferenceRename never asks about
// the item left behind. An element without a row clears the selection and makes current_ 0.
// CurrentChanged is emitted even when the element is unchanged, which ResetCurrent and ShowAgain
// use to have the window reload its boxes.
void ItemLists::SetCurrent(int element) {
  if (element != current_) renamedFrom_.clear();
  QTreeWidgetItem* item = ProjectItem(element);
  filling_ = true;
  if (item) {
    projectList_->setCurrentItem(item);
    projectList_->scrollToItem(item);
    current_ = element;
  } else {
    projectList_->setCurrentItem(nullptr);
    projectList_->clearSelection();
    current_ = 0;
  }
  filling_ = false;
  removeButton_->setEnabled(current_ > 0);
  Session().History.Seal();  // changes to another item are steps of their own
  ColourIdAndName();
  emit CurrentChanged(current_);
}

// 0 when there is no current item or when StockIndexOf finds no stock record for it.
int ItemLists::StockIndexOfCurrent() const {
  if (current_ < 1) return 0;
  const int stock = StockIndexOf(Session(), listSpec_.Kind, current_);
  return stock > 0 ? stock : 0;
}

// An empty summary when nothing is current or the element has no record.
RecordSummary ItemLists::CurrentSummary() const {
  if (current_ < 1) return {};
  return SummarizeRecord(Session().ProjectSet, listSpec_.Kind, current_).value_or(RecordSummary{});
}

void ItemLists::SetSort(int column) {
  SortBoth(column, Qt::AscendingOrder);
}

// A bad column, or one without a sort option, becomes 1: on a kind without a group caption,
// SortBoth(3) sorts by #. sorting_ is set while sortByColumn moves the header indicators, so
// OnHeaderSorted doesn't call back into here.
void ItemLists::SortBoth(int column, Qt::SortOrder order) {
  if (column < 0 || column >= kListColumns || !sortOptions_[column]) column = 1;
  sortColumn_ = column;
  sortOrder_ = order;
  if (sortOptions_[column]) sortOptions_[column]->setChecked(true);
  sorting_ = true;
  for (QTreeWidget* list : {stockList_, projectList_}) {
    list->setSortingEnabled(true);
    list->sortByColumn(column, order);
  }
  sorting_ = false;
}

// Ignored while SortBoth runs and when column and order are already the current ones.
void ItemLists::OnHeaderSorted(QTreeWidget* /*list*/, int column, Qt::SortOrder order) {
  if (!sorting_ && (column != sortColumn_ || order != sortOrder_)) SortBoth(column, order);
}

// The SeparateStep keeps this addition an undo step of its own for the whole call. When the
// project already holds the stock ID, the spec either shows AlreadyHeldText and stops, or asks
// (unless busy) whether to replace; CopyStandardToProject then does the copy or the replacement.
void ItemLists::AddSelected() {
  const SeparateStep step(Session().History);
  QTreeWidgetItem* selected = stockList_->currentItem();
  if (!selected) {
    addButton_->setEnabled(false);
    return;
  }
  tb::Session& session = Session();
  const int stockElement = selected->data(0, kElementRole).toInt();
  const auto stock = SummarizeRecord(session.StandardSet, listSpec_.Kind, stockElement);
  if (!stock) return;
  Log(listSpec_.LogName + ".cmdAdd_Click[");
  const int existing =
      FindById(session.ProjectSet, listSpec_.Kind, stock->ID, nullptr, stock->SubKind);
  if (existing >= 0) {
    const auto project = SummarizeRecord(session.ProjectSet, listSpec_.Kind, existing);
    const std::string projectName = project ? project->Name : std::string();
    if (!listSpec_.AlreadyHeldText.empty()) {
      ShowInfo(session.Ui, Fill(listSpec_.AlreadyHeldText, projectName));
      return;
    }
    if (!editor_.Busy()) {
      Message message;
      // SubKindWords is read only for sub-kinds 0 and 1; any other sub-kind puts an empty word
      // into "%2".
      const std::string word =
          stock->SubKind == 0 || stock->SubKind == 1
              ? listSpec_.SubKindWords[static_cast<std::size_t>(stock->SubKind)]
              : std::string();
      message.Text = ReplaceAll(Fill(listSpec_.AlreadyUsedQuestion, projectName), "%2", word);
      message.Title = listSpec_.AlreadyUsedTitle;
      message.Buttons = listSpec_.AlreadyUsedButtons;
      message.Icon = listSpec_.AlreadyUsedIcon;
      message.DefaultButton = 1;
      const Answer answer = session.Ui.ShowMessage(message);
      // Either Yes or Ok goes on, because AlreadyUsedButtons comes from the spec and may offer
      // either.
      if (answer != Answer::Yes && answer != Answer::Ok) {
        session.WriteLog("]Operation cancelled");
        return;
      }
    }
    editor_.SetStatus(Fill(listSpec_.ReplacingStatus, projectName));
  } else {
    editor_.SetStatus(listSpec_.AddingStatus);
  }
  // In a shared array the record is copied as the kind of its sub-kind.
  const int element =
      CopyStandardToProject(session, KindOfSubKind(listSpec_.Kind, stock->SubKind), stock->ID);
  // A negative element means nothing was copied, and the spec's DuplicateFullStatus is shown.
  if (element < 0) {
    editor_.SetStatus(listSpec_.DuplicateFullStatus);
    Log("]Operation cancelled");
    return;
  }
  Mark(2);
  SetGhosted(selected, true);
  const auto copy = SummarizeRecord(session.ProjectSet, listSpec_.Kind, element);
  // A replacement keeps its element, so its old row is deleted before the new row is added;
  // otherwise one element would have two rows.
  if (QTreeWidgetItem* old = ProjectItem(element)) delete old;
  projectList_->addTopLevelItem(MakeRow(projectList_, *copy, element, true));
  SortBoth(sortColumn_, sortOrder_);
  ApplyFilters();
  SetCurrent(element);
  // Focus moves to the tab strip, away from the stock list.
  if (editor_.Tabs()) editor_.Tabs()->setFocus();
  addButton_->setEnabled(false);
  // The text is quoted from the stock row, which stays alive, now ghosted.
  const std::string text = QuotedText(selected);
  editor_.SetStatus(Fill(listSpec_.AddedStatus, text));
  Log("]Added " + text + " to this KVP");
  emit RecordsChanged();
}

// Unless busy, the user is asked first, and the question names the items that use this one. The
// stock row is unghosted, the row is deleted and every row above the removed element is renumbered
// down by one to match the shift RemoveRecord makes: removing 4 of 6 turns rows 5 and 6 into 4 and
// 5, with no rebuild.
void ItemLists::RemoveCurrent() {
  const SeparateStep step(Session().History);
  QTreeWidgetItem* item = ProjectItem(current_);
  if (!item) {
    removeButton_->setEnabled(false);
    return;
  }
  tb::Session& session = Session();
  const RecordSummary row = CurrentSummary();
  Log(listSpec_.LogName + ".cmdRemove_Click[");
  if (!editor_.Busy()) {
    Message message;
    message.Text = Fill(listSpec_.RemoveQuestion, QuotedText(item));
    message.Title = listSpec_.RemoveTitle;
    message.Buttons = MessageButtons::YesNo;
    message.Icon = listSpec_.RemoveIcon;
    // An item that others use names them. Of an item with a stock version only the project's
    // users are asked about: they fall back on the stock item, as the stock users always do.
    const bool stockVersion = StockIndexOfCurrent() > 0;
    const int kind = CurrentKindNumber();
    const auto users = stockVersion ? ProjectUsers(session.ProjectSet, kind, row.ID, current_)
                                    : ItemUsers(session, kind, row.ID, current_);
    if (!users.empty()) {
      message.Text = RemoveUsedQuestion(QuotedText(item), users, stockVersion);
      message.Icon = MessageIcon::Warning;
    }
    if (session.Ui.ShowMessage(message) != Answer::Yes) {
      Log("]Operation cancelled");
      return;
    }
  }
  editor_.SetStatus(Fill(listSpec_.RemovedStatus, row.Name));
  // Kept because SetCurrent(0) resets current_ later on.
  const int removed = current_;
  // Checked before RemoveRecord, while current_ still names the record being removed.
  if (StockIndexOfCurrent() > 0) SetGhosted(StockItem(row.ID), false);
  // Deleting the current row changes the list's current item, so filling_ keeps that change from
  // reaching SetCurrent.
  filling_ = true;
  delete item;
  for (int i = 0; i < projectList_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* other = projectList_->topLevelItem(i);
    const int element = other->data(0, kElementRole).toInt();
    if (element >= removed) {
      other->setData(0, kElementRole, element - 1);
      other->setText(kColumnNumber, FromBytes(FormatPadded(element - 1, 3)));
    }
  }
  filling_ = false;
  RemoveRecord(session.ProjectSet, listSpec_.Kind, removed);
  Mark(2);
  ApplyFilters();
  if (editor_.Tabs()) editor_.Tabs()->setFocus();
  SetCurrent(0);
  removeButton_->setEnabled(false);
  editor_.ChangeTab(-1);
  Log("]Removed " + row.Name + " from this KVP");
  emit RecordsChanged();
}

// Only a project item that has a stock version can be reset, and only after a Yes.
// SetCurrent(current_) at the end seals the history and, through CurrentChanged, has the window
// reload its boxes from the reset record.
void ItemLists::ResetCurrent() {
  const SeparateStep step(Session().History);
  tb::Session& session = Session();
  if (current_ < 1) {
    editor_.SetStatus("4|Unable to comply");
    return;
  }
  if (StockIndexOfCurrent() < 1) {
    ShowInfo(session.Ui, listSpec_.NoDefaultText, listSpec_.NoDefaultTitle);
    return;
  }
  Message message;
  message.Text = listSpec_.ResetQuestion;
  message.Title = "Confirmation";
  message.Buttons = MessageButtons::YesNo;
  if (session.Ui.ShowMessage(message) != Answer::Yes) return;
  ResetRecordToStock(session, listSpec_.Kind, current_);
  Mark(2);
  RefreshCurrentRow();
  if (!listSpec_.ResetStatus.empty())
    editor_.SetStatus(Fill(listSpec_.ResetStatus, CurrentSummary().Name));
  SetCurrent(current_);
  emit RecordsChanged();
}

// The copy is limited by the spec's Capacity; the list is rebuilt because a new element appears,
// and the copy becomes current.
void ItemLists::DuplicateCurrent() {
  const SeparateStep step(Session().History);
  tb::Session& session = Session();
  if (current_ < 1) {
    editor_.SetStatus("4|Unable to comply");
    return;
  }
  const int element =
      DuplicateRecord(session.ProjectSet, listSpec_.Kind, current_, listSpec_.Capacity);
  if (element < 0) {
    editor_.SetStatus(listSpec_.DuplicateFullStatus);
    return;
  }
  Mark(2);
  BuildProjectList();
  SetCurrent(element);
  if (!listSpec_.DuplicatedStatus.empty()) {
    editor_.SetStatus(Fill(listSpec_.DuplicatedStatus, CurrentSummary().Name));
  }
  emit RecordsChanged();
}

// Clears the pair's records (of its SubKind filter) after a Yes. LoadDefItems(true) rebuilds the
// stock lists of every pair so no row stays ghosted, with busy set during the rebuild and put back
// as it was.
void ItemLists::DeleteAll() {
  const SeparateStep step(Session().History);
  tb::Session& session = Session();
  Message message;
  message.Text = listSpec_.DeleteAllQuestion;
  message.Buttons = MessageButtons::YesNo;
  message.DefaultButton = 1;
  if (session.Ui.ShowMessage(message) != Answer::Yes) return;
  const bool wasBusy = editor_.Busy();
  editor_.SetBusy(true);
  ClearRecords(session.ProjectSet, listSpec_.Kind, listSpec_.SubKind);
  filling_ = true;
  projectList_->clear();
  filling_ = false;
  editor_.LoadDefItems(true);
  editor_.SetBusy(wasBusy);
  Mark(2);
  SetCurrent(0);
  editor_.ChangeTab(-1);
  editor_.SetStatus(listSpec_.DeletedAllStatus);
  emit RecordsChanged();
}

// A name typed without the chosen type's extension gets it: "mods/w" with ".kvp" becomes
// "mods/w.kvp", while "W.KVP" is kept because the comparison ignores case. Filter index 1 or less
// always goes to ExportKind; a higher index uses the ExportOther hook when the spec has one. Only
// a result of 0 shows ExportedStatus.
void ItemLists::Export() {
  tb::Session& session = Session();
  FileDialogRequest request;
  request.Kind = FileDialogKind::Save;
  request.Title = listSpec_.ExportTitle;
  request.Filter = listSpec_.ExportFilter;
  request.OverwritePrompt = true;
  const FileDialogResult chosen = session.Ui.ShowFileDialog(request);
  if (!chosen.Accepted || chosen.Path.empty()) return;
  // As Save As does: a name without the chosen type's extension gets it.
  std::string path = chosen.Path;
  const std::string extension = FilterExtension(listSpec_.ExportFilter, chosen.FilterIndex);
  if (!extension.empty() && !EndsWithNoCase(path, extension)) path += extension;
  int result = 0;
  if (chosen.FilterIndex <= 1 || !listSpec_.ExportOther) {
    result = ExportKind(session, listSpec_.Kind, path);
  } else {
    result = listSpec_.ExportOther(chosen.FilterIndex, path);
  }
  if (result == 0) editor_.SetStatus(listSpec_.ExportedStatus);
}

void ItemLists::NewItem() {
  const SeparateStep step(Session().History);
  tb::Session& session = Session();
  // NewRecord uses the spec's NewId and NewName and the same Capacity limit as duplication.
  const int element =
      NewRecord(session, listSpec_.Kind, listSpec_.NewId, listSpec_.NewName, listSpec_.Capacity);
  if (element < 0) {
    editor_.SetStatus(listSpec_.DuplicateFullStatus);
    return;
  }
  Mark(2);
  BuildProjectList();
  SetCurrent(element);
  editor_.SetStatus(Fill(listSpec_.NewStatus, CurrentSummary().Name));
  // Straight to the item's first page, where its ID and name are typed.
  if (const int tab = editor_.EditTabOf(this); tab > 0) editor_.ChangeTab(tab);
  emit RecordsChanged();
}

void ItemLists::RefreshCurrentRow() {
  RefreshRow(current_);
}

// The fresh row is built with MakeRow only to copy its texts, colours, icon and roles into the
// existing item, so the item keeps its place and selection; the fresh row is never inserted and is
// deleted here. The element number is not copied: it is already the same.
void ItemLists::RefreshRow(int element) {
  QTreeWidgetItem* item = ProjectItem(element);
  const auto row = SummarizeRecord(Session().ProjectSet, listSpec_.Kind, element);
  if (!item || !row) return;
  QTreeWidgetItem* fresh = MakeRow(projectList_, *row, element, true);
  filling_ = true;
  for (int c = 0; c < kListColumns; ++c) {
    item->setText(c, fresh->text(c));
    item->setForeground(c, fresh->foreground(c));
  }
  item->setIcon(0, fresh->icon(0));
  for (int role : {kKeyRole, kSearchRole, kSubKindRole, kShownRole})
    item->setData(0, role, fresh->data(0, role));
  filling_ = false;
  delete fresh;
}

// Two editingFinished connections are made: the first offers the reference rename, the second puts
// back the record's ID when the box was left empty. Both also run on the way out of the box after
// Enter.
void ItemLists::AttachIdBox(QLineEdit* box, bool keyFilter) {
  idBox_ = box;
  SetOwnStockTip(box, true);  // yellow here means "not a stock ID": nothing to reset to
  InstallIdBox(box, keyFilter, TextBoxRuleOf(listSpec_.Kind, "ID"));
  connect(box, &QLineEdit::textChanged, this, &ItemLists::OnIdEdited);
  connect(box, &QLineEdit::editingFinished, this, &ItemLists::OfferReferenceRename);
  box->installEventFilter(this);
  // An ID box is never left empty: leaving it shows the last valid ID, which the record kept.
  connect(box, &QLineEdit::editingFinished, this, [this] {
    // Busy is set around setText, so OnIdEdited only recolours the boxes and does not write the
    // record again.
    if (!idBox_ || current_ < 1 || !idBox_->text().isEmpty()) return;
    const bool wasBusy = editor_.Busy();
    editor_.SetBusy(true);
    idBox_->setText(FromBytes(CurrentSummary().ID));
    editor_.SetBusy(wasBusy);
    ColourIdAndName();
  });
}

void ItemLists::AttachNameBox(QLineEdit* box) {
  nameBox_ = box;
  InstallNameBox(box, TextBoxRuleOf(listSpec_.Kind, "Name"));
  connect(box, &QLineEdit::textChanged, this, &ItemLists::OnNameEdited);
}

// For an item without a stock version the base is the item itself, so its name always counts as
// stock and its ID box is coloured as "not stock". SetDefTag stores the stock value, which
// HelpValue later reads back through DefTagValue.
void ItemLists::ColourIdAndName() {
  if (current_ < 1) return;
  const tb::Session& session = Session();
  const RecordSummary row = CurrentSummary();
  const int stock = StockIndexOfCurrent();
  const RecordSummary base =
      stock > 0 ? SummarizeRecord(session.StandardSet, listSpec_.Kind, stock).value_or(row) : row;
  if (idBox_) {
    ColourAgainstStock(idBox_, stock > 0);
    SetDefTag(idBox_, FromBytes(base.ID));
    idBox_->setToolTip(stock > 0 ? QString()
                                 : QStringLiteral("Not a stock ID: the item is new in this mod"));
  }
  if (nameBox_) {
    // Case is ignored: "laser" against a stock "Laser" counts as unchanged.
    ColourAgainstStock(nameBox_, EqualsNoCase(row.Name, base.Name));
    SetDefTag(nameBox_, FromBytes(base.Name));
  }
}

// Each keystroke that leaves a non-empty ID, free of commas and not used by another record,
// becomes the record's ID at once. renamedFrom_ keeps the ID from before the first such edit, so
// typing "AB" to "ABC" to "ABCD" leaves "AB" for one rename question. Ghosting moves from the old
// ID's stock row to the new one's.
void ItemLists::OnIdEdited(const QString& text) {
  if (filling_ || current_ < 1 || !idBox_ || text.contains(',')) return;
  if (text.isEmpty()) return;          // the record keeps its last ID until a new one is typed
  if (text != idBox_->text()) return;  // the box was corrected meanwhile (a paste)
  if (editor_.Busy()) {                // the window is filling its boxes from the record
    ColourIdAndName();
    return;
  }
  tb::Session& session = Session();
  const std::string id = ToBytes(text);
  // A taken ID is only reported: the record keeps its previous ID while the box shows the typed
  // text.
  if (IdUsedElsewhere(session.ProjectSet, listSpec_.Kind, id, current_, listSpec_.SubKind)) {
    editor_.SetStatus(Fill(listSpec_.IdUsedStatus, id));
    return;
  }
  editor_.SetStatus("");
  const RecordSummary before = CurrentSummary();
  if (before.ID == id) return;
  const int stockBefore = StockIndexOfCurrent();
  SetRecordId(session.ProjectSet, listSpec_.Kind, current_, id);
  if (renamedFrom_.empty()) renamedFrom_ = before.ID;
  Mark(2);
  RefreshCurrentRow();  // the new key, and the new text of a kind whose rows show the ID
  const int stockAfter = StockIndexOfCurrent();
  if (stockBefore > 0) SetGhosted(StockItem(before.ID), false);
  if (stockAfter > 0) SetGhosted(StockItem(id), true);
  ColourIdAndName();
  // Emitted only when the item gained or lost its stock version; the window answers with
  // ChangeDef.
  if (stockBefore != stockAfter) emit StockStateChanged();
}

// For a shared array this is the kind of the current record's sub-kind, which is what ProjectUsers
// and ItemUsers are asked about.
int ItemLists::CurrentKindNumber() const {
  return KindNumber(KindOfSubKind(listSpec_.Kind, CurrentSummary().SubKind));
}

// std::exchange empties renamedFrom_ first, so the second trigger (Enter and then leaving the box)
// finds nothing to ask. No questions are asked when nothing in the project uses the old ID or the
// ID was typed back to it. A No leaves the references, which the status then says now name the
// stock item of the old ID, if any.
void ItemLists::OfferReferenceRename() {
  if (renamedFrom_.empty() || current_ < 1 || editor_.Busy()) return;
  const std::string oldId = std::exchange(renamedFrom_, std::string());
  tb::Session& session = Session();
  const RecordSummary row = CurrentSummary();
  if (row.ID == oldId) return;
  const int kind = CurrentKindNumber();
  const auto users = ProjectUsers(session.ProjectSet, kind, oldId, current_);
  if (users.empty()) return;
  Message question;
  question.Text = RenameUsesQuestion(oldId, row.ID, users);
  question.Buttons = MessageButtons::YesNo;
  question.Icon = MessageIcon::Question;
  if (session.Ui.ShowMessage(question) != Answer::Yes) {
    // The old references now name the stock item of that ID, if there is one.
    const int stock = FindById(session.StandardSet, listSpec_.Kind, oldId, nullptr, row.SubKind);
    const auto stockRow =
        stock > 0 ? SummarizeRecord(session.StandardSet, listSpec_.Kind, stock) : std::nullopt;
    editor_.SetStatus(KeptUsesStatus(oldId, users, stockRow ? stockRow->Name : std::string()));
    return;
  }
  RenamedUses renamed;
  {
    // The references change with the rename as one step.
    const JoinedSteps joined(session.History, listSpec_.ChangeKind);
    renamed = RenameItemUses(session.ProjectSet, kind, oldId, row.ID);
    for (int changed : renamed.Kinds) MarkChanged(session, session.ProjectSet, changed, 1);
  }
  editor_.SetStatus(RenamedUsesStatus(row.ID, renamed.Fields));
  editor_.Hub().RecordsRewritten(renamed.Kinds);
}

// Avoids a rebuild when the list already has the rows it should: it walks the records with the
// same sub-kind and first-key-wins rules as BuildProjectList and expects each to have a row with
// its element and key. Stops at the first mismatch; when all match and the row count agrees, only
// rows whose ShownOf changed are redrawn.
void ItemLists::SyncProjectList() {
  const tb::Session& session = Session();
  RefreshGhosting();
  // The rows the list should have, by element, and whether the list has just those.
  const int last = CountOf(session.ProjectSet, listSpec_.Kind);
  QHash<int, QTreeWidgetItem*> rows;
  for (int i = 0; i < projectList_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = projectList_->topLevelItem(i);
    rows.insert(item->data(0, kElementRole).toInt(), item);
  }
  bool same = true;
  int expected = 0;
  std::vector<int> redraw;
  QSet<QString> keys;  // a record whose key is taken has no row (BuildProjectList)
  for (int element = 1; element <= last && same; ++element) {
    const auto row = SummarizeRecord(session.ProjectSet, listSpec_.Kind, element);
    if (!row || (listSpec_.SubKind >= 0 && row->SubKind != listSpec_.SubKind)) continue;
    const QString key = FromBytes(listSpec_.KeyCode + row->ID);
    if (keys.contains(key)) continue;
    keys.insert(key);
    ++expected;
    QTreeWidgetItem* item = rows.value(element);
    // A record whose ID changed elsewhere no longer matches its row's key, which forces the
    // rebuild below.
    same = item && item->data(0, kKeyRole).toString() == key;
    if (same && item->data(0, kShownRole).toString() != ShownOf(*row)) redraw.push_back(element);
  }
  if (same && expected == projectList_->topLevelItemCount()) {
    for (int element : redraw) RefreshRow(element);
    if (!redraw.empty()) projectFilter_->Apply();
    return;
  }
  // Rows came or went: the list again, with the current item found by the ID its row had.
  std::string currentId;
  if (const QTreeWidgetItem* item = ProjectItem(current_)) {
    // The key role is key code plus ID, so dropping the code's length of characters leaves the ID.
    currentId = ToBytes(item->data(0, kKeyRole).toString()).substr(listSpec_.KeyCode.size());
  }
  BuildProjectList();
  const int found = currentId.empty() ? 0
                                      : FindById(session.ProjectSet, listSpec_.Kind, currentId,
                                                 nullptr, listSpec_.SubKind);
  const int element = found > 0 ? found : 0;
  // SetCurrent runs only when the item moved or vanished: an item at element 5 that is now at 4,
  // after a removal before it, becomes current at 4, and a vanished item leaves element 0.
  if (element != current_ || (element == 0 && !currentId.empty())) {
    SetCurrent(element);
    editor_.ChangeTab(-1);
  }
}

// Unlike the ID, the name is written on every keystroke, an empty name included; while the window
// is busy filling its boxes only the colours are updated.
void ItemLists::OnNameEdited(const QString& text) {
  if (filling_ || current_ < 1 || !nameBox_) return;
  if (text != nameBox_->text()) return;  // the box was corrected meanwhile (a paste)
  if (!editor_.Busy()) {
    tb::Session& session = Session();
    SetRecordName(session.ProjectSet, listSpec_.Kind, current_, ToBytes(text));
    Mark(listSpec_.NameMarkMode);
    RefreshCurrentRow();
  }
  ColourIdAndName();
}

// ---------------------------------------------------------------------------------------------
// EditorWindow

EditorWindow::EditorWindow(EditorHub& hub, int indexTB, QString helpForm, QString moduleKey,
                           QWidget* parent)
    : QMainWindow(parent),
      IndexTB(indexTB),
      hub_(hub),
      hubAlive_(&hub),
      helpForm_(std::move(helpForm)),
      moduleKey_(std::move(moduleKey)) {
  // The help form doubles as the window's object name.
  setObjectName(helpForm_);
  // closeEvent schedules deleteLater itself, after telling the hub.
  setAttribute(Qt::WA_DeleteOnClose, false);

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(4, 4, 4, 0);
  tabs_ = new QTabBar(central);
  tabs_->setObjectName(QStringLiteral("tabStrip"));
  tabs_->setExpanding(false);
  tabs_->setFocusPolicy(Qt::StrongFocus);
  layout->addWidget(tabs_);
  splitter_ = new QSplitter(Qt::Horizontal, central);
  splitter_->setObjectName(QStringLiteral("splitLists"));
  splitter_->setChildrenCollapsible(false);
  // The left stack holds each pair's project column and the page stack every tab's page; the
  // splitter gives them 2:3 of extra width.
  leftStack_ = new QStackedWidget(splitter_);
  pages_ = new QStackedWidget(splitter_);
  splitter_->addWidget(leftStack_);
  splitter_->addWidget(pages_);
  splitter_->setStretchFactor(0, 2);
  splitter_->setStretchFactor(1, 3);
  layout->addWidget(splitter_, 1);
  setCentralWidget(central);
  // The EditorControls object is a child of this window and installs its filter on the
  // application.
  controls_ = new EditorControls(*this);
  // The window counts tabs from 1, the bar from 0. tabBarClicked reaches ChangeTab even on the tab
  // already shown, so an edit tab with no current item still falls back to its list tab.
  connect(tabs_, &QTabBar::tabBarClicked, this, [this](int index) { ChangeTab(index + 1); });
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    if (index >= 0) ShowPage(index + 1);
  });

  status_ = new StatusPanel(hub_.Session().Ui, this);
  statusBar()->addWidget(status_, 1);
  auto* panel2 = new QLabel(this);
  panel2->setObjectName(QStringLiteral("panel2"));
  statusBar()->addPermanentWidget(panel2);
  // A click on the busy panel empties it and clears the busy flag.
  busyPanel_ = new BusyLabel([this] {
    busyPanel_->clear();
    SetBusy(false);
  });
  busyPanel_->setObjectName(QStringLiteral("busyPanel"));
  busyPanel_->setFixedSize(20, 16);
  statusBar()->addPermanentWidget(busyPanel_);
  // Every 500 ms the panel shows the busy icon or nothing; the timer starts in Initialize and
  // stops in closeEvent.
  busyTimer_.setInterval(500);
  connect(&busyTimer_, &QTimer::timeout, this, &EditorWindow::UpdateBusyPanel);
}

EditorWindow::~EditorWindow() {
  // The hub is told only while hubAlive_ still holds it.
  if (hubAlive_) hub_.EditorUnloaded(this);
}

tb::Session& EditorWindow::Session() const {
  return hub_.Session();
}

bool EditorWindow::Busy() const {
  return hub_.Busy();
}

void EditorWindow::SetBusy(bool busy) {
  hub_.SetBusy(busy);
}

void EditorWindow::SetStatus(const std::string& message) {
  status_->Show(message);
}

void EditorWindow::UpdateBusyPanel() {
  if (Busy()) {
    busyPanel_->setPixmap(IconSet::Shared().ComponentPixmap(kBusyIcon));
  } else {
    busyPanel_->clear();
  }
}

int EditorWindow::TabCount() const {
  return static_cast<int>(tabEntries_.size());
}

int EditorWindow::TabHelpTag(int tab) const {
  // 0 for any tab outside 1 to TabCount.
  if (tab < 1 || tab > TabCount()) return 0;
  return tabEntries_[static_cast<std::size_t>(tab - 1)].HelpTag;
}

int EditorWindow::CurrentTab() const {
  // 0 for a window without tabs, such as one made with SetBody.
  return tabEntries_.empty() ? 0 : tabs_->currentIndex() + 1;
}

// The first non-zero help ID from the focused widget up towards the window wins; with no such
// widget, or focus outside the window, the current tab's help tag is used.
int EditorWindow::HelpID() const {
  const QWidget* focus = QApplication::focusWidget();
  for (const QWidget* w = focus; w && w != this; w = w->parentWidget()) {
    if (!isAncestorOf(w)) break;
    if (const int id = HelpIdOf(w); id != 0) return id;
  }
  return helpTab_;
}

QString EditorWindow::HelpValue() const {
  const QWidget* focus = QApplication::focusWidget();
  // Empty unless the focus is inside this window and the primary pair's current item has a stock
  // version.
  if (!focus || !isAncestorOf(focus) || !CurrentHasStock()) return {};
  return DefTagValue(focus);
}

bool EditorWindow::CurrentHasStock() const {
  const ItemLists* lists = PrimaryLists();
  return lists && lists->StockIndexOfCurrent() > 0;
}

// Runs once: Build creates the pairs and tabs, each pair's kind becomes an undo kind, the Edit
// menu needs those kinds, and the history is rebased only afterwards. initialized_ is set last so
// AfterRevert and Activated do nothing before the lists are filled.
void EditorWindow::Initialize() {
  if (initialized_) return;
  Build();
  for (const ItemLists* lists : lists_) AddUndoKind(KindNumber(lists->ListSpec().Kind));
  InstallEditMenu();
  for (QAction* entry : menuBar()->actions()) {
    ShowDisabledStatusTips(entry->menu(),
                           [this](const QString& text) { SetStatus("3|" + ToBytes(text)); });
  }
  // Whatever changed the project without marking it (a load, an import) is where undo starts.
  Session().History.Rebase(Session().ProjectSet);
  status_->Show("");
  PlaceBelowMainWindow();
  if (!tabEntries_.empty()) ChangeTab(1);
  LoadDefItems(true);
  initialized_ = true;
  busyTimer_.start();
}

// Frame margins are the gaps between frame and client geometry; before the window is shown it has
// none, so the main window's are borrowed. PlacementBelow chooses the rectangle under the main
// window, and FreeEditorCorner may move it to a free corner.
void EditorWindow::PlaceBelowMainWindow() {
  const QWidget* main = hub_.MainWindow;
  if (!main) return;
  const QScreen* screen = main->screen() ? main->screen() : QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect();
  auto marginsOf = [](const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                    frame.right() - inner.right(), frame.bottom() - inner.bottom());
  };
  // A window not shown yet has no frame: the window manager will give it one like the main
  // window's.
  const bool shown = isVisible();
  const QMargins margins = shown ? marginsOf(this) : marginsOf(main);
  const QRect frame = geometry().marginsAdded(margins);
  // The least frame height: the window's minimum height plus the top and bottom margins.
  const int least = minimumHeight() + margins.top() + margins.bottom();
  QRect placed = PlacementBelow(main->frameGeometry(), frame, least, available);
  // A second editor does not land exactly on the first: it steps down and to the right.
  const QPoint corner = hub_.FreeEditorCorner(this, placed.topLeft());
  if (corner != placed.topLeft()) {
    placed.translate(corner - placed.topLeft());
    if (available.isValid() && placed.bottom() > available.bottom()) {
      // After a shift that passes the bottom of the screen, the bottom is pulled up but never
      // below the least height: with top 700, least 300 and available bottom 900, the bottom stays
      // at max(900, 999) = 999.
      placed.setBottom(std::max(available.bottom(), placed.top() + least - 1));
    }
  }
  const QRect inner = placed.marginsRemoved(margins);
  if (shown) {
    if (inner.height() != height()) resize(width(), std::max(minimumHeight(), inner.height()));
    move(placed.topLeft());
  } else {
    // The inner rectangle: where the window managers differ least.
    setGeometry(inner.left(), inner.top(), width(), std::max(minimumHeight(), inner.height()));
  }
  // placedAt_ is the frame corner and placedInner_ the client corner just reached; StandsAt and
  // showEvent compare the window's position against them.
  placedAt_ = placed.topLeft();
  placedInner_ = geometry().topLeft();
  placed_ = true;
  // Placed again once it has its frame, which may differ from the main window's.
  placeWhenShown_ = !shown;
}

bool EditorWindow::StandsWherePlaced() const {
  return placed_ && frameGeometry().topLeft() == placedAt_;
}

// False while hidden or minimized. Besides an exact frame match, a window placed at that corner
// still counts while its client corner is where the placement put it, which covers a frame not
// known yet.
bool EditorWindow::StandsAt(const QPoint& frameCorner) const {
  if (!isVisible() || isMinimized()) return false;
  if (frameGeometry().topLeft() == frameCorner) return true;
  return placed_ && placedAt_ == frameCorner && geometry().topLeft() == placedInner_;
}

// The first edit tab tied to the pair, counted from 1; 0 when the pair has only list tabs.
int EditorWindow::EditTabOf(const ItemLists* lists) const {
  for (std::size_t i = 0; i < tabEntries_.size(); ++i) {
    if (!tabEntries_[i].IsListPage && tabEntries_[i].Lists == lists) return static_cast<int>(i) + 1;
  }
  return 0;
}

// Runs once, after the splitter is visible. The width wanted is the widest name in either list of
// any pair, at least sixteen 'M's, plus the icon, the shown narrow columns and 48 pixels: a
// 180-pixel name, a 16-pixel icon and 100 pixels of columns want 344.
void EditorWindow::FitProjectColumn() {
  // The project list wide enough for its longest name at the opening size.
  if (columnFitted_ || lists_.empty() || !splitter_->isVisible()) return;
  columnFitted_ = true;
  int wanted = 0;
  for (const ItemLists* lists : lists_) {
    QTreeWidget* list = lists->ProjectList();
    const QFontMetrics metrics(list->font());
    int longest = metrics.horizontalAdvance(QStringLiteral("MMMMMMMMMMMMMMMM"));
    for (QTreeWidget* source : {list, lists->StockList()}) {
      for (int i = 0; i < source->topLevelItemCount(); ++i) {
        longest = std::max(longest, metrics.horizontalAdvance(source->topLevelItem(i)->text(0)));
      }
    }
    int columns = 0;
    for (int c = kColumnNumber; c < kListColumns; ++c) {
      if (!list->isColumnHidden(c)) columns += list->header()->sectionSize(c);
    }
    wanted = std::max(wanted, longest + list->iconSize().width() + columns + 48);
  }
  // The pages keep their own least width: the window grows by what the list lacks, as far as
  // the screen allows.
  const int shown = splitter_->sizes().value(0);
  if (wanted > shown) {
    const QScreen* screen = this->screen();
    const int room = screen ? screen->availableGeometry().right() - frameGeometry().right() : 0;
    // The window grows only by the room left between its frame and the screen's right edge, and
    // never shrinks here.
    const int grow = std::clamp(wanted - shown, 0, std::max(0, room));
    if (grow > 0) resize(width() + grow, height());
    const int total = std::max(splitter_->width(), width() - 16);
    // The left part stays between 200 pixels and half the total width: of 800 it gets clamp(344,
    // 200, 400) = 344, while of 300 it gets 200.
    const int left = std::clamp(wanted, 200, std::max(200, total / 2));
    splitter_->setSizes({left, std::max(1, total - left)});
  }
}

// The stock lists are rebuilt only when the stock data's load stamp changed since the last build,
// or when forced; a stamp of 0 never counts as built.
void EditorWindow::LoadDefItems(bool force) {
  const std::int32_t stamp = Session().StandardInfo.LoadStamp;
  if (!force && LastSDB == stamp && LastSDB != 0) return;
  for (ItemLists* lists : lists_) lists->BuildStockList();
  LastSDB = stamp;
}

void EditorWindow::LoadItems() {
  for (ItemLists* lists : lists_) lists->BuildProjectList();
  // MyData follows the primary pair's current element, which the rebuild kept or reset to 0.
  if (const ItemLists* primary = PrimaryLists()) MyData = primary->Current();
}

// -1 stands for the tab now shown. An edit tab whose pair has no current item gives way to the
// pair's first list tab. When the bar already shows the target index, currentChanged would not
// fire, so the page is shown directly.
void EditorWindow::ChangeTab(int index) {
  if (tabEntries_.empty()) return;
  if (index == -1) index = tabs_->currentIndex() + 1;
  if (index < 1 || index > TabCount()) return;
  const TabEntry& entry = tabEntries_[static_cast<std::size_t>(index - 1)];
  if (!entry.IsListPage && entry.Lists && entry.Lists->Current() < 1) {
    for (std::size_t i = 0; i < tabEntries_.size(); ++i) {
      if (tabEntries_[i].IsListPage && tabEntries_[i].Lists == entry.Lists) {
        index = static_cast<int>(i) + 1;
        break;
      }
    }
  }
  helpTab_ = tabEntries_[static_cast<std::size_t>(index - 1)].HelpTag;
  if (tabs_->currentIndex() != index - 1) {
    tabs_->setCurrentIndex(index - 1);  // shows the page through currentChanged
  } else {
    ShowPage(index);
  }
}

// Repeats the fallback, because the bar's currentChanged can arrive without ChangeTab. The left
// column is shown only for a tab tied to a pair, and then it is that pair's project column.
void EditorWindow::ShowPage(int index) {
  if (index < 1 || index > TabCount()) return;
  const TabEntry& entry = tabEntries_[static_cast<std::size_t>(index - 1)];
  if (!entry.IsListPage && entry.Lists && entry.Lists->Current() < 1) {
    ChangeTab(index);  // falls back to the pair's list tab
    return;
  }
  helpTab_ = entry.HelpTag;
  pages_->setCurrentWidget(entry.Page);
  if (entry.Lists) {
    leftStack_->setCurrentWidget(entry.Lists->ProjectColumn());
    leftStack_->show();
  } else {
    leftStack_->hide();
  }
}

// The stock lists are rebuilt only on a new load stamp, the project lists always; the page data is
// reloaded only when the primary pair has a current item.
void EditorWindow::ChangeMode() {
  LoadDefItems(false);
  LoadItems();
  if (MyData > 0) ChangeData();
}

// The data set passed in is not used; every list is rebuilt, and the first row in each project
// list's current sort order becomes current, which is not necessarily element 1.
void EditorWindow::RefreshFrom(const tb::DataSet& /*set*/) {
  LoadDefItems(true);
  LoadItems();
  ChangeTab(1);
  for (ItemLists* lists : lists_) {
    lists->SetCurrent(lists->ProjectList()->topLevelItemCount() > 0
                          ? lists->ProjectList()->topLevelItem(0)->data(0, kElementRole).toInt()
                          : 0);
  }
}

// True when any pair's kind has at least one record in the set.
bool EditorWindow::ShowsDataOf(const tb::DataSet& set) const {
  for (const ItemLists* lists : lists_) {
    if (CountOf(set, lists->ListSpec().Kind) > 0) return true;
  }
  return false;
}

// A stock change of any pair's kind rebuilds the stock lists of all pairs once; project lists are
// only synced, and only for kinds changed in the project.
void EditorWindow::FollowProject(const KindChanges& changes) {
  bool stock = false;
  for (const ItemLists* lists : lists_)
    stock = stock || changes.InStock(KindNumber(lists->ListSpec().Kind));
  if (stock) LoadDefItems(true);
  for (ItemLists* lists : lists_) {
    if (changes.InProject(KindNumber(lists->ListSpec().Kind))) lists->SyncProjectList();
  }
}

// Kinds are compared by storage kind, so a rewrite in a shared array reaches every pair stored
// there. The current row is redrawn and SetCurrent makes the window reload its boxes.
void EditorWindow::ShowAgain(const std::vector<int>& kinds) {
  for (ItemLists* lists : lists_) {
    const int storage = StorageKind(KindNumber(lists->ListSpec().Kind));
    const bool rewritten = std::any_of(
        kinds.begin(), kinds.end(), [storage](int kind) { return StorageKind(kind) == storage; });
    if (!rewritten || lists->Current() < 1) continue;
    lists->RefreshCurrentRow();
    lists->SetCurrent(lists->Current());
  }
}

// Only the primary pair drives MyData and ChangeData; a current element of 0 updates MyData but
// leaves the pages as they are.
void EditorWindow::OnCurrentChanged(ItemLists& lists, int element) {
  if (&lists == PrimaryLists()) {
    MyData = element;
    if (element > 0) ChangeData();
  }
}

// The kind's table entry gives the key code, and the change and icon kinds are the kind's own
// number; Capacity is taken only when positive, otherwise the spec keeps its default.
KindListSpec ListSpecOf(ComponentKind kind) {
  const ComponentKindInfo& info = KindInfo(kind);
  KindListSpec spec;
  spec.Kind = kind;
  spec.ChangeKind = KindNumber(kind);
  spec.IconKind = KindNumber(kind);
  spec.KeyCode = std::string(info.Code);
  if (info.Capacity > 0) spec.Capacity = info.Capacity;
  return spec;
}

// The pair is parented to the window, and its current-item and stock-state signals are routed to
// OnCurrentChanged and ChangeDef.
ItemLists* EditorWindow::AddListPair(const KindListSpec& listSpec) {
  auto* lists = new ItemLists(*this, listSpec);
  lists_.push_back(lists);
  leftStack_->addWidget(lists->ProjectColumn());
  connect(lists, &ItemLists::CurrentChanged, this,
          [this, lists](int element) { OnCurrentChanged(*lists, element); });
  connect(lists, &ItemLists::StockStateChanged, this, [this] { ChangeDef(); });
  return lists;
}

int EditorWindow::AddListTab(const QString& caption, ItemLists* lists, int helpTag) {
  // A list tab without a pair gets an empty page of its own.
  TabEntry entry{lists ? lists->ListPage() : new QWidget(this), lists, true, helpTag};
  pages_->addWidget(entry.Page);
  tabEntries_.push_back(entry);
  tabs_->addTab(caption);
  return TabCount();
}

int EditorWindow::AddEditTab(const QString& caption, QWidget* page, ItemLists* lists, int helpTag) {
  TabEntry entry{page, lists, false, helpTag};
  pages_->addWidget(page);
  tabEntries_.push_back(entry);
  tabs_->addTab(caption);
  return TabCount();
}

// A window with one body and no tabs: TabCount stays 0, so ChangeTab and ShowPage do nothing.
void EditorWindow::SetBody(QWidget* body) {
  tabs_->hide();
  leftStack_->hide();
  pages_->addWidget(body);
  pages_->setCurrentWidget(body);
}

QMenu* EditorWindow::BuildFileMenu(const QList<MenuCommand>& newEntries,
                                   const MenuCommand& exportEntry,
                                   const QString& newProjectCaption) {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  QMenu* begin = file->addMenu(QStringLiteral("Begin &New"));
  // run copies the std::function when the menu is built, so a command assigned to the hub later
  // does not reach these entries. The Load, Save and Exit entries read the hub's commands when
  // triggered instead.
  auto run = [](const std::function<void()>& action) {
    return [action] {
      if (action) action();
    };
  };
  begin->addAction(newProjectCaption, this, run(hub_.Commands.NewProject));
  for (const MenuCommand& entry : newEntries) {
    QAction* action = begin->addAction(entry.Caption, this, run(entry.Action));
    if (!entry.Shortcut.isEmpty()) action->setShortcut(entry.Shortcut);
  }
  file->addAction(QStringLiteral("&Load Project..."), this, [this] {
    if (hub_.Commands.LoadProject) hub_.Commands.LoadProject();
  });
  QAction* save = file->addAction(QStringLiteral("&Save Current Project"), this, [this] {
    if (hub_.Commands.SaveProject) hub_.Commands.SaveProject();
  });
  save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  file->addAction(QStringLiteral("Sa&ve Project As..."), this, [this] {
    if (hub_.Commands.SaveProjectAs) hub_.Commands.SaveProjectAs();
  });
  file->addSeparator();
  if (!exportEntry.Caption.isEmpty()) {
    file->addAction(exportEntry.Caption, this, run(exportEntry.Action));
    file->addSeparator();
  }
  // Close goes through closeEvent, which unregisters the window and deletes it later.
  QAction* closeAction = file->addAction(QStringLiteral("&Close"), this, &QWidget::close);
  closeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
  file->addAction(QStringLiteral("E&xit KVTB 2.0"), this, [this] {
    if (hub_.Commands.ExitProgram) hub_.Commands.ExitProgram();
  });
  return file;
}

void EditorWindow::SetMinimumWindowHeight(int pixels) {
  setMinimumHeight(pixels);
}

// The hub hears of every activation, but the lists are refreshed only after Initialize. The stock
// lists are rebuilt only on a new load stamp, the project lists always, and the busy flag is
// cleared.
void EditorWindow::Activated() {
  hub_.EditorActivated(this);
  if (!initialized_) return;
  LoadDefItems(false);
  LoadItems();
  SetBusy(false);
}

void EditorWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Activated();
  // Minimising, maximising and restoring are passed to the hub.
  if (event->type() == QEvent::WindowStateChange) hub_.EditorStateChanged(this);
}

void EditorWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Once the window and its lists have their sizes.
  if (!columnFitted_) QTimer::singleShot(0, this, &EditorWindow::FitProjectColumn);
  // Placed again once the window has its frame (the first placement had to guess it), unless
  // it was put elsewhere meanwhile (the compile wizard centres itself, the user moves it). A move
  // made before the frame is known would put it off again.
  if (placeWhenShown_ && geometry().topLeft() == placedInner_) {
    placeWhenShown_ = false;
    // Three later tries, at 100, 300 and 1000 ms. Each gives up while the window still has no
    // frame (frame and client geometry equal) or after it has been moved from the client corner
    // last placed. The first try that places the window clears the flag, but the later timers
    // still run their own checks.
    for (int wait : {100, 300, 1000}) {
      QTimer::singleShot(wait, this, [this] {
        if (frameGeometry() == geometry() || geometry().topLeft() != placedInner_) return;
        PlaceBelowMainWindow();
        placeWhenShown_ = false;
      });
    }
  }
}

void EditorWindow::hideEvent(QHideEvent* event) {
  QMainWindow::hideEvent(event);
  // Checked on hide as in the destructor, which can reach here after the hub is gone.
  if (hubAlive_) hub_.EditorStateChanged(this);
}

// Closing is never refused. initialized_ goes false so AfterRevert and Activated skip this window,
// the busy timer stops, the hub unregisters it, and deleteLater stands in for the WA_DeleteOnClose
// switched off in the constructor.
void EditorWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  initialized_ = false;
  busyTimer_.stop();
  hub_.EditorUnloaded(this);
  deleteLater();
}

}  // namespace tb::app
