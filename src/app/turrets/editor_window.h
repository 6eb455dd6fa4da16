#pragma once

// The frame every component editor is built on. An editor window shows the stock items of the
// current standard beside the items of the project, takes stock items into the project,
// duplicates, resets and removes project items, and edits the current project item on tab
// pages. Edits go straight into the project data set.
//
// An editor subclasses EditorWindow. In Build() it makes one ItemLists per kind it edits (the
// weapons editor: weapons and commanders), adds the list tab of each pair and its edit pages,
// builds its menus, and overrides ChangeData() / ChangeDef() to fill and colour its controls.
// Everything that depends on the kind is in KindListSpec: the record array, the list key code,
// the type column, and every question and status text of the list operations.
//
// Every editor on the frame gets without further code: undo and redo of every change to the
// kinds of its list pairs (Edit menu, Ctrl+Z / Ctrl+Y; a window that edits a kind without a list
// pair, such as a fixed table, calls AddUndoKind in Build), a search box above each list
// (Ctrl+F, Escape clears), the stock value in the tool tip of every control that differs from
// stock with "Reset to stock value" in its context menu (for controls coloured with
// ColourAgainstStock and tagged with SetDefTag), a "New" button, adding by double-click,
// removing with the Delete key, and placement below the main window.

#include <QKeySequence>
#include <QList>
#include <QPoint>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/user_interaction.h"
#include "data/component_kind.h"
#include "data/edit_history.h"
#include "data/record_editing.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSplitter;
class QStackedWidget;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace tb {
struct Session;
struct DataSet;
}  // namespace tb

namespace tb::app {

class EditorControls;
class EditorHub;
struct KindChanges;
class EditorWindow;
class ListFilter;
class StatusPanel;

// The columns of both lists.
// The group column is shown only for kinds with a group (unit templates: the player).
enum ListColumn : int { kColumnName = 0, kColumnNumber = 1, kColumnType = 2, kColumnGroup = 3 };
inline constexpr int kListColumns = 4;
// Item data roles: the key (code + ID) and the element number in its data set; the record's
// sub-kind (shared arrays, else -1). Roles + 2 and + 3 keep the ghosted state, + 4 the search text.
inline constexpr int kKeyRole = Qt::UserRole;
inline constexpr int kElementRole = Qt::UserRole + 1;
inline constexpr int kSubKindRole = Qt::UserRole + 5;

// What one pair of lists (stock | project) needs to know about its kind. Texts are code page
// 1252 bytes as the library keeps them; "%1" stands for the name or text the message quotes.
struct KindListSpec {
  ComponentKind Kind = ComponentKind::Weapon;  // the record array
  int SubKind = -1;              // shared arrays: 0 or 1 lists only that sub-kind; -1 all
  int ChangeKind = 6;            // kind number marked changed (weapons 6, maintenance 4 ...)
  int IconKind = 6;              // kind number for IconIndex (the sub-kind goes along)
  std::string KeyCode = "Wp";    // list-item key prefix
  int TypeDigits = 2;            // "00" type column; 1 for "0"; 0 leaves the column empty
  int TypeOffset = 0;            // added to Type in that column (structures: the demolish entry's -1)
  bool BlankBeforeName = false;  // one blank before names that do not begin with "*"
  bool HasSortByType = true;
  int InitialSort = 1;  // 0 name, 1 element number (no sort), 2 type
  int Capacity = 255;   // most project records (Duplicate refuses more)
  // The caption above the project list ("Custom Sensors:"); none when empty.
  QString ProjectCaption;
  // A stock item is ghosted when the project holds its ID in its sub-kind, or (true) in either
  // sub-kind of a shared array.
  bool GhostAcrossSubKinds = false;
  // MarkChanged mode of a name edit (1 a value, 2 the list).
  int NameMarkMode = 1;
  // The window's name in the log ("formSensors"): the list operations log
  // "<name>.cmdAdd_Click[" ... "]Added <text> to this KVP", "]Operation cancelled" and so on.
  // Nothing is logged when empty.
  std::string LogName;
  // Icon of a row: by default IconIndex(IconKind, Type, custom ? Ignore : 0, SubKind).
  std::function<int(const RecordSummary& row, bool custom)> IconOf;

  QString AddCaption = QStringLiteral("<- Add Weapon");
  QString RemoveCaption = QStringLiteral("Remove Weapon ->");
  QString SortByTypeCaption = QStringLiteral("Sort by Type");
  // The group column and its sort option ("Sort by Group"); none when empty.
  QString SortByGroupCaption;
  QString StockListCaption;  // shown above the stock list when not empty ("Default Chassis:")

  // Adding a stock item the project holds already: %1 the project item's name, %2 the word of
  // its sub-kind in a shared array.
  std::string AlreadyUsedQuestion =
      "This weapon's ID is already used by your %1 weapon system.  Do you want to re-set your "
      "weapon to its default values?";
  MessageIcon AlreadyUsedIcon = MessageIcon::Warning;
  std::string AlreadyUsedTitle;  // empty: the program's
  MessageButtons AlreadyUsedButtons = MessageButtons::YesNo;  // Yes or OK resets
  // Kinds that offer no reset: an information box with this text instead, and nothing added.
  std::string AlreadyHeldText;
  std::string ReplacingStatus = "Replacing \"%1\" with the default values....";
  std::string AddingStatus = "adding weapon....";
  std::string AddedStatus = "1|Added %1";  // %1 the list item's text
  // The words of the two sub-kinds of a shared array (construction "truck", repair "repair
  // item"), for %2.
  std::array<std::string, 2> SubKindWords;

  // Removing: %1 the list item's text.
  std::string RemoveQuestion = "Remove the %1 from your mod?";
  std::string RemoveTitle = "Confirmation";
  MessageIcon RemoveIcon = MessageIcon::None;
  std::string RemovedStatus = "1|Removed %1";  // %1 the name

  // Resetting one item to its stock values.
  std::string NoDefaultText = "This weapon has no default data to reset to.";
  std::string NoDefaultTitle = "No Matching Internal ID";
  std::string ResetQuestion = "Re-set this weapon to its default schematics?";
  std::string ResetStatus;  // shown after a reset when not empty (%1 the name)

  // Deleting every project item of the kind.
  std::string DeleteAllQuestion =
      "Delete all customized weapons?  (Other data in this project will remain intact)";
  std::string DeletedAllStatus = "1|Deleted all customized weapons";

  // "New": an item made from the null record with a fresh ID (NewId, else NewId + "_2" ...).
  QString NewCaption = QStringLiteral("New Weapon");
  std::string NewId = "NewWeapon";
  std::string NewName = "New Weapon";
  std::string NewStatus = "1|Added %1";  // %1 the new item's name

  // Duplicating.
  std::string DuplicateFullStatus = "5|Cannot add any more weapons to this project";
  std::string DuplicatedStatus;  // shown after a duplicate when not empty (%1 the new name)

  // Lists that cannot take an item (a duplicate key): %1 the name. With ListErrorsAsStatus the
  // texts go to the status line (with their icon digit), else into a message box.
  std::string DefaultEntryError = "KVTB Internal Error:  Could not create default entry for %1.";
  std::string ListEntryError = "KVTB Internal Error:  Could not create list entry for %1.";
  bool ListErrorsAsStatus = false;

  // ID box: %1 the typed ID.
  std::string IdUsedStatus = "4| The internal ID \"%1\" is already used by your mod.";

  // Export: filter 1 writes a project file with only this kind; further filters go to
  // ExportOther (filter number, path), which returns 0 when it wrote the file.
  std::string ExportFilter = "KVTB Binary Data (*.kvp)|*.kvp|";
  std::string ExportTitle;
  std::string ExportedStatus = "1|Exported weapons data to disk";
  std::function<int(int filterIndex, const std::string& path)> ExportOther;
};

// A list spec with what `kind` itself decides: its array, the kind number marked changed and
// drawn in the icons, its key code, and the project's capacity where the kind has one.
KindListSpec ListSpecOf(ComponentKind kind);

// A pair of lists: the project's items (left) and the stock items (right) with the Add and
// Remove buttons and the sort options between and below them.
class ItemLists final : public QObject {
  Q_OBJECT

 public:
  ItemLists(EditorWindow& editor, KindListSpec listSpec);
  ~ItemLists() override;

  const KindListSpec& ListSpec() const { return listSpec_; }
  EditorWindow& Editor() const { return editor_; }

  QTreeWidget* StockList() const { return stockList_; }
  QTreeWidget* ProjectList() const { return projectList_; }
  QPushButton* AddButton() const { return addButton_; }
  QPushButton* RemoveButton() const { return removeButton_; }
  QPushButton* NewButton() const { return newButton_; }
  // The search boxes above the two lists.
  ListFilter* StockFilter() const { return stockFilter_; }
  ListFilter* ProjectFilter() const { return projectFilter_; }
  // 0 "Sort Alphabetically", 1 "No Sort", 2 "Sort by Type", 3 "Sort by Group" (nullptr when
  // the kind has none).
  QRadioButton* SortOption(int column) const;
  // The page of the list tab (buttons, stock list, sort options) and the project-list column
  // that stands at the left of every tab of this pair.
  QWidget* ListPage() const { return listPage_; }
  QWidget* ProjectColumn() const { return projectColumn_; }

  // The current project item: its element number, 0 when none. Setting it selects the item,
  // scrolls it into view and emits CurrentChanged (0 clears the selection).
  int Current() const { return current_; }
  void SetCurrent(int element);
  // The element in the standard set with the current item's ID, 0 when it has none.
  int StockIndexOfCurrent() const;
  // The current item's record summary (empty ID when none).
  RecordSummary CurrentSummary() const;

  // Rebuilds the stock list (unconditionally; the window checks its LastSDB) and the project
  // list (then selects the current item again).
  void BuildStockList();
  void BuildProjectList();

  // The list operations with all their questions and status texts.
  void AddSelected();       // the Add button: the selected stock item into the project
  void RemoveCurrent();     // the Remove button / menu entry
  void ResetCurrent();      // the current item back to its stock values
  void DuplicateCurrent();  // a copy with the first free "_n" ID
  void DeleteAll();         // every project item of the kind ("New <kind>" menu entries)
  void Export();            // the export dialog and file
  void NewItem();           // the "New" button: an item from the null record

  // The project's records of the kind changed elsewhere (another window, a rename's
  // references): rows added or removed there rebuild the list (the current item kept by its
  // ID), changed names and icons are redrawn, the stock rows ghosted again.
  void SyncProjectList();

  // Hides the rows the search boxes do not match and counts the rest.
  void ApplyFilters();
  // Ghosts the stock rows whose IDs the project holds, and only those.
  void RefreshGhosting();

  // Sort both lists by a column (0 name, 1 element number, 2 type, 3 group).
  void SetSort(int column);
  int SortColumn() const { return sortColumn_; }

  // Redraws the current project item's row after a field changed (text, type, icon, colour).
  void RefreshCurrentRow();
  // The same for any project item's row.
  void RefreshRow(int element);

  // The edit page's ID and name boxes follow the frame's rules (filters, the kind's text rules
  // for its ID and name, duplicate-ID warning, storing, re-keying, colours). `keyFilter` false
  // lets every key into the ID box that an ID may hold (no blank, comma, quote or control
  // character still).
  void AttachIdBox(QLineEdit* box, bool keyFilter = true);
  void AttachNameBox(QLineEdit* box);
  // Colours the attached boxes and sets their "def=" tags for the current item.
  void ColourIdAndName();

  // Rows of either list by element number / key (nullptr when absent).
  QTreeWidgetItem* ProjectItem(int element) const;
  QTreeWidgetItem* StockItem(const std::string& id) const;

 signals:
  // A project item became current (0: none). The window fills its tabs (ChangeData).
  void CurrentChanged(int element);
  // The current item's stock version changed with its ID (a stock ID became a new one, a new
  // one a stock ID, or one stock ID another): defaults must be recomputed (ChangeDef) and the
  // references list refreshed.
  void StockStateChanged();
  // Records were added, removed, reset or deleted.
  void RecordsChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  tb::Session& Session() const;
  QTreeWidgetItem* MakeRow(QTreeWidget* list, const RecordSummary& row, int element,
                           bool custom) const;
  void Mark(int mode);
  void Log(const std::string& line) const;  // when the kind has a LogName
  // A row's key for a list being built: false (and the list-entry error shown) when another
  // row of the list has it already.
  bool TakeKey(QSet<QString>& keys, const RecordSummary& row, const std::string& errorText) const;
  void OnIdEdited(const QString& text);
  void OnNameEdited(const QString& text);
  // The ID box was left after the current item's ID changed from `renamedFrom_`: offers to
  // change the project's references to the old ID (one undo step with the rename).
  void OfferReferenceRename();
  // The kind number of the current item (its sub-kind's in a shared array).
  int CurrentKindNumber() const;
  void OnHeaderSorted(QTreeWidget* list, int column, Qt::SortOrder order);
  void SortBoth(int column, Qt::SortOrder order);

  EditorWindow& editor_;
  KindListSpec listSpec_;
  QWidget* listPage_ = nullptr;
  QWidget* projectColumn_ = nullptr;
  QTreeWidget* stockList_ = nullptr;
  QTreeWidget* projectList_ = nullptr;
  QPushButton* addButton_ = nullptr;
  QPushButton* removeButton_ = nullptr;
  QPushButton* newButton_ = nullptr;
  ListFilter* stockFilter_ = nullptr;
  ListFilter* projectFilter_ = nullptr;
  QRadioButton* sortOptions_[kListColumns] = {nullptr, nullptr, nullptr, nullptr};
  QPointer<QLineEdit> idBox_;
  QPointer<QLineEdit> nameBox_;
  int current_ = 0;
  std::string renamedFrom_;  // the current item's ID before the edit in its ID box
  int sortColumn_ = 1;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
  bool filling_ = false;
  bool sorting_ = false;
};

// An entry of the editors' "Begin &New" menu, or any plain menu command.
struct MenuCommand {
  QString Caption;
  std::function<void()> Action;
  QKeySequence Shortcut = {};
};

class EditorWindow : public QMainWindow {
  Q_OBJECT

 public:
  // `indexTB` the module number, `helpForm` the window's own name for the help texts,
  // `moduleKey` the key of its module button ("Weps", "WarH").
  EditorWindow(EditorHub& hub, int indexTB, QString helpForm, QString moduleKey,
               QWidget* parent = nullptr);
  ~EditorWindow() override;

  // ---- What the main window calls by name.
  const int IndexTB;
  // Element number of the current project item of the first list pair; 0 when none.
  int MyData = 0;
  // The standard stamp the stock lists were last built for; 0 forces a rebuild at the next
  // activation.
  std::int32_t LastSDB = 0;

  virtual QString HelpForm() const { return helpForm_; }
  // The focused control's help number, else the selected tab's.
  virtual int HelpID() const;
  // The focused control's "def=" value when the current item has a stock version; else empty.
  virtual QString HelpValue() const;

  // First load: builds the window (Build), places it below the main window, shows tab 1 and
  // builds the stock lists. Does nothing when already initialised.
  virtual void Initialize();
  bool Initialized() const { return initialized_; }
  // Rebuilds the stock list(s) unless LastSDB equals the standard's stamp and `force` is false.
  virtual void LoadDefItems(bool force);
  // Rebuilds the project list(s) and selects the current items again.
  virtual void LoadItems();
  // Shows tab `index` (1-based; -1 the selected tab). A page other than a list page appears
  // only while its list pair has a current item; otherwise its list tab is shown.
  virtual void ChangeTab(int index);
  // The standard changed: dependent lists, the stock lists (not forced), the project lists, and
  // the current item again.
  virtual void ChangeMode();
  // Fill the edit pages from the current item / set the "def=" tags and colours. The frame
  // calls them when the current item changes; editors override them.
  virtual void ChangeData() {}
  virtual void ChangeDef() {}
  // After a load or an import: the lists reloaded (stock list forced), tab 1, the first project
  // item selected. Editors without lists override it (the warheads editor redraws).
  virtual void RefreshFrom(const tb::DataSet& set);
  // Whether the set holds records this editor shows (RefreshEditors asks before refreshing).
  virtual bool ShowsDataOf(const tb::DataSet& set) const;
  // Whether the current item has a stock version (HelpValue shows "def=" values only then).
  virtual bool CurrentHasStock() const;
  // The project or the stock data changed (EditorHub's one notification): the frame brings the
  // list pairs of the changed kinds up to date (stock lists rebuilt, project lists synced);
  // editors override it to refill their pickers of other kinds, calling the frame's first.
  virtual void FollowProject(const KindChanges& changes);
  // Records of these kinds were rewritten outside this window: the current items of those kinds
  // are shown again.
  virtual void ShowAgain(const std::vector<int>& kinds);

  // ---- Undo and redo (Edit menu "&Undo" Ctrl+Z, "&Redo" Ctrl+Y): the latest change to one of
  // the kinds this window edits, wherever it was made. Every open window that shows the kind
  // follows (AfterRevert).
  void Undo();
  void Redo();
  // The kinds Undo takes back: the kind of every list pair, and those added here.
  void AddUndoKind(int kindNumber);
  const std::vector<int>& UndoKinds() const { return undoKinds_; }
  // An undo or redo changed one of this window's kinds: the lists again with the item put back
  // selected and the tabs filled; a window without lists reloads (LoadItems).
  virtual void AfterRevert(const tb::RevertedStep& step);
  // Ctrl+F: the search box of the list in view.
  void FocusSearch();
  // Opens a project item (the "Changes" window's double-click): selects it and shows the first
  // edit tab of its list pair. False when the window has no such item.
  virtual bool ShowItem(ComponentKind kind, const std::string& id);
  // The Edit menu's entries (nullptr before the window is initialised, and in a window without
  // undo kinds).
  QMenu* EditMenu() const { return editMenu_; }
  QAction* UndoAction() const { return undoAction_; }
  QAction* RedoAction() const { return redoAction_; }
  QAction* FindAction() const { return findAction_; }

  // Puts the window right below the main window's frame (height cut to the screen).
  void PlaceBelowMainWindow();
  // Whether the window still stands where it was placed (the user has not moved it).
  bool StandsWherePlaced() const;
  // Whether the window is shown with its frame's top-left at `frameCorner`, or was put there
  // and waits for its frame.
  bool StandsAt(const QPoint& frameCorner) const;

  // The program-wide busy flag.
  bool Busy() const;
  void SetBusy(bool busy);

  // The window's own status line (the status syntax of the main window).
  void SetStatus(const std::string& message);
  StatusPanel* Status() const { return status_; }
  QLabel* BusyPanel() const { return busyPanel_; }

  const QString& ModuleKey() const { return moduleKey_; }
  EditorHub& Hub() const { return hub_; }
  tb::Session& Session() const;

  // The list pairs, in the order they were made (the first one drives MyData).
  const std::vector<ItemLists*>& Lists() const { return lists_; }
  ItemLists* PrimaryLists() const { return lists_.empty() ? nullptr : lists_.front(); }
  QTabBar* Tabs() const { return tabs_; }
  // The first edit tab (1-based) of a list pair, 0 when it has none.
  int EditTabOf(const ItemLists* lists) const;
  // The project list column (left) and the pages (right) share a splitter.
  QSplitter* Splitter() const { return splitter_; }
  int TabCount() const;
  int CurrentTab() const;  // 1-based; 0 without tabs
  int TabHelpTag(int tab) const;  // the help number of tab `tab` (1-based); 0 when none

 protected:
  // Creates the window's contents once (called by Initialize).
  virtual void Build() = 0;
  // A project item of a pair became current. The default keeps MyData for the first pair and
  // calls ChangeData.
  virtual void OnCurrentChanged(ItemLists& lists, int element);

  // Building blocks for Build().
  ItemLists* AddListPair(const KindListSpec& listSpec);
  // The list tab of a pair and its edit pages; each returns the 1-based tab number. `helpTag`
  // is the tab's help number.
  int AddListTab(const QString& caption, ItemLists* lists, int helpTag = 0);
  int AddEditTab(const QString& caption, QWidget* page, ItemLists* lists, int helpTag = 0);
  // A window without tabs (the warheads editor) puts its own contents here instead.
  void SetBody(QWidget* body);
  // File menu: "Begin &New" with "New &Project" (or `newProjectCaption`) and `newEntries`, "&Load Project...",
  // "&Save Current Project" (Ctrl+S), "Sa&ve Project As...", the export entry, "&Close"
  // (Ctrl+W), "E&xit KVTB 2.0".
  QMenu* BuildFileMenu(const QList<MenuCommand>& newEntries, const MenuCommand& exportEntry,
                       const QString& newProjectCaption = QStringLiteral("New &Project"));
  // The smallest height of the window (pixels).
  void SetMinimumWindowHeight(int pixels);

  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  struct TabEntry {
    QWidget* Page = nullptr;
    ItemLists* Lists = nullptr;
    bool IsListPage = false;
    int HelpTag = 0;
  };
  void Activated();
  void ShowPage(int index);
  void UpdateBusyPanel();
  // The Edit menu's undo, redo and search entries, above the editor's own (after Build).
  void InstallEditMenu();
  void UpdateUndoActions();
  void FitProjectColumn();

  EditorHub& hub_;
  QPointer<EditorHub> hubAlive_;  // a window unloaded late may outlive the table
  QString helpForm_;
  QString moduleKey_;
  bool initialized_ = false;
  std::vector<ItemLists*> lists_;
  std::vector<TabEntry> tabEntries_;
  QTabBar* tabs_ = nullptr;
  QStackedWidget* leftStack_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QSplitter* splitter_ = nullptr;
  EditorControls* controls_ = nullptr;
  QMenu* editMenu_ = nullptr;
  QAction* undoAction_ = nullptr;
  QAction* redoAction_ = nullptr;
  QAction* findAction_ = nullptr;
  std::vector<int> undoKinds_;
  QPoint placedAt_;     // the frame's corner
  QPoint placedInner_;  // the window's own corner as it was put there
  bool placed_ = false;
  bool placeWhenShown_ = false;
  bool columnFitted_ = false;
  StatusPanel* status_ = nullptr;
  QLabel* busyPanel_ = nullptr;
  QTimer busyTimer_;
  int helpTab_ = 0;
};

}  // namespace tb::app
