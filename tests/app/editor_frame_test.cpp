// The editor frame: both lists, adding, removing, duplicating, resetting and deleting project
// items with their questions and status texts, the ID and name boxes, colours, tabs and export.

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QtTest>

#include "core/file_io.h"
#include "core/text.h"
#include "data/data_set.h"
#include "data/project_file.h"
#include "data/record_editing.h"
#include "running_program.h"
#include "shell/edit_helpers.h"
#include "shell/status_panel.h"
#include "shell/text_codec.h"
#include "turrets/editor_controls.h"
#include "turrets/editor_window.h"
#include "turrets/list_filter.h"

namespace tb::test {

namespace {

// The smallest editor on the frame: the weapons' list pair, a list tab and an edit tab with
// the ID and name boxes.
class FrameEditor final : public app::EditorWindow {
 public:
  // Builds the editor under the maintenance module, the same module whose factory init() replaces,
  // so opening that module yields this class.
  explicit FrameEditor(app::EditorHub& hub)
      : EditorWindow(hub, app::kModuleMaintenance, QStringLiteral("formFrame"),
                     QStringLiteral("Repr")) {}

  // Null until Build() creates the box on the edit page. ChangeData() writes through it without a
  // check, so Build() must run first.
  QLineEdit* IdBox = nullptr;
  QLineEdit* NameBox = nullptr;
  // Counts ChangeDef() calls. The ID test expects exactly one after a stock ID is turned into a
  // new one.
  int DefaultsRecomputed = 0;

  // Dereferences the primary pair without a check, so it is only valid once Build() has called
  // AddListPair().
  app::ItemLists& List() const { return *PrimaryLists(); }

  // Copies the current row's ID and name into the two boxes. It sets busy for the writes and then
  // restores the earlier busy state rather than clearing it, so a caller that was already busy
  // stays busy.
  void ChangeData() override {
    const RecordSummary row = List().CurrentSummary();
    const bool wasBusy = Busy();
    SetBusy(true);
    IdBox->setText(app::FromBytes(row.ID));
    NameBox->setText(app::FromBytes(row.Name));
    SetBusy(wasBusy);
  }
  // Only counts the calls, so a test can see how often defaults were recomputed.
  void ChangeDef() override { ++DefaultsRecomputed; }

 protected:
  // One list pair, the list tab with help id 100, and the edit tab with help id 200 holding both
  // boxes. EditPagesNeedACurrentItem reads those help ids back to tell which tab is shown.
  void Build() override {
    app::KindListSpec listSpec;
    // The lists show names with a leading blank, as the tests see in " " + name. Status lines and
    // questions trim that blank away.
    listSpec.BlankBeforeName = true;
    app::ItemLists* lists = AddListPair(listSpec);
    // This list tab is the page CurrentTab() reports as 1. ChangeTab(2) asks for the edit tab
    // added below.
    AddListTab(QStringLiteral("&Weapons"), lists, 100);
    auto* page = new QWidget(this);
    IdBox = new QLineEdit(page);
    NameBox = new QLineEdit(page);
    // Help id 101 is what HelpValueShowsTheStockValueOfTheFocusedBox expects while the ID box has
    // focus.
    app::SetHelpId(IdBox, 101);
    lists->AttachIdBox(IdBox);
    lists->AttachNameBox(NameBox);
    AddEditTab(QStringLiteral("&Edit"), page, lists, 200);
    // The menu lambdas capture the pair pointer by value, so "New Weapons" and the export entry
    // act on this editor's pair.
    BuildFileMenu({{QStringLiteral("New &Weapons"), [lists] { lists->DeleteAll(); }}},
                  {QStringLiteral("&Export Weapons..."), [lists] { lists->Export(); }});
  }
};

}  // namespace

// Every test runs against a fresh program. init() starts it and opens a FrameEditor, and cleanup()
// tears it down, so no project state carries from one test to the next.
class EditorFrameTest : public QObject {
  Q_OBJECT

  std::unique_ptr<RunningProgram> run_;
  // Set by init(). cleanup() clears it before the program is reset, so the pointer is not kept
  // past the editor's teardown.
  FrameEditor* editor_ = nullptr;

  Session& S() { return run_->Session(); }
  app::ItemLists& Lists() { return editor_->List(); }
  // Item slots start at 1. After one add, CountOf is 1 and the item sits at [1]; slot 0 holds the
  // null record, as the New test reads through Stock(0).
  const std::vector<WeaponData>& Project() { return S().ProjectSet.Weapons.Items; }
  // No bounds check. The int is cast to size_t, so the caller must pass an index inside the stock
  // vector.
  const WeaponData& Stock(int element) {
    return S().StandardSet.Weapons.Items[static_cast<std::size_t>(element)];
  }
  QString EditorStatus() { return editor_->Status()->Text(); }

  // Takes stock weapon `element` into the project through the list and the Add button.
  [[nodiscard]] bool AddStock(int element) {
    // Looks the row up by the stock record's ID. Absent rows, such as the null record while
    // ShowNull is off, give false.
    QTreeWidgetItem* item = Lists().StockItem(Stock(element).ID);
    if (!item) return false;
    ClickItem(Lists().StockList(), item);
    // A click on a disabled button is ignored by Qt, so this reports the refusal instead of a
    // click that would silently do nothing.
    if (!Lists().AddButton()->isEnabled()) return false;
    QTest::mouseClick(Lists().AddButton(), Qt::LeftButton);
    return true;
  }
  // Clicks project row `element` and answers whether the pair's current index followed the click.
  [[nodiscard]] bool Select(int element) {
    QTreeWidgetItem* item = Lists().ProjectItem(element);
    if (!item) return false;
    ClickItem(Lists().ProjectList(), item);
    return Lists().Current() == element;
  }

  // Types characters a key of its own stands for (a keyboard layout's, an input method's).
  static void TypeCharacters(QLineEdit* box, const QString& text) {
    // A press carrying text but no known key, which QLineEdit inserts as typed text. No release is
    // sent, and none is needed for insertion.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QCoreApplication::sendEvent(box, &press);
  }
  // Pastes `text` into the box over its selection, as Ctrl+V does.
  static void Paste(QLineEdit* box, const QString& text) {
    // Overwrites the system clipboard, then lets the box paste it. Only the selection is replaced,
    // so callers select all first.
    QGuiApplication::clipboard()->setText(text);
    box->paste();
  }

 private slots:
  // Runs before every test. A failed QVERIFY here fails that test before its body runs.
  void init() {
    run_ = std::make_unique<RunningProgram>();
    QVERIFY(run_->Started);
    // The factory must be set before OpenEditor so that the hub builds a FrameEditor. The
    // static_cast below relies on that.
    run_->Editors().SetFactory(app::kModuleMaintenance,
                               [](app::EditorHub& hub) { return new FrameEditor(hub); });
    editor_ = static_cast<FrameEditor*>(run_->Editors().OpenEditor(app::kModuleMaintenance));
    QVERIFY(editor_);
  }
  // Runs after every test, even a failed one, so each program is torn down.
  void cleanup() {
    editor_ = nullptr;
    run_.reset();
  }

  // Row keys are "Wp" plus the ID. Numbers are three digits, so element 1 shows "001". Types are
  // two digits through %02d, and names carry the leading blank.
  void StockListShowsEveryStockWeaponWithKeysNumbersAndTypes() {
    QTreeWidget* stock = Lists().StockList();
    // The stock list holds exactly the standard set's weapons, no more and no fewer, while the
    // null record is hidden.
    QCOMPARE(stock->topLevelItemCount(), CountOf(S().StandardSet, ComponentKind::Weapon));
    QTreeWidgetItem* first = Lists().StockItem(Stock(1).ID);
    QVERIFY(first);
    QCOMPARE(first->data(0, app::kKeyRole).toString(), app::FromBytes("Wp" + Stock(1).ID));
    QCOMPARE(first->text(app::kColumnNumber), QStringLiteral("001"));
    QCOMPARE(first->text(app::kColumnType), QString::asprintf("%02d", Stock(1).Type));
    QCOMPARE(first->text(app::kColumnName), QStringLiteral(" ") + app::FromBytes(Stock(1).Name));
    QVERIFY(!Lists().StockItem("ZNULLWEAPON"));  // null records only with the option on

    S().Settings.ShowNull = true;
    editor_->LoadDefItems(false);  // the same standard: nothing rebuilt
    QVERIFY(!Lists().StockItem("ZNULLWEAPON"));
    // Zeroing this makes the next LoadDefItems see a different standard and rebuild, which is when
    // the ShowNull setting takes effect.
    editor_->LastSDB = 0;
    editor_->LoadDefItems(false);
    QVERIFY(Lists().StockItem("ZNULLWEAPON"));
  }

  // One add fills slot 1 and points DefaultIndex back at stock element 2. It makes that item
  // current, sets status icon 1 and marks the project unsaved. The taken stock row turns grey
  // (128,128,128) while the others stay black.
  void AddingTakesTheStockWeaponAndGhostsIt() {
    QVERIFY(!Lists().AddButton()->isEnabled());  // nothing selected yet
    QVERIFY(AddStock(2));
    QCOMPARE(CountOf(S().ProjectSet, ComponentKind::Weapon), 1);
    QCOMPARE(Project()[1].ID, Stock(2).ID);
    QCOMPARE(Project()[1].DefaultIndex, std::int16_t{2});
    QCOMPARE(Lists().Current(), 1);
    QCOMPARE(editor_->MyData, 1);
    // The list's blank before the name stays out of status lines and questions.
    QCOMPARE(EditorStatus(), QStringLiteral("Added ") + app::FromBytes(Stock(2).Name));
    QCOMPARE(editor_->Status()->IconCode(), 1);
    QVERIFY(HasUnsavedChanges(S().ProjectSet));
    QVERIFY(!Lists().AddButton()->isEnabled());

    QTreeWidgetItem* ghost = Lists().StockItem(Stock(2).ID);
    QCOMPARE(ghost->foreground(0).color(), QColor(128, 128, 128));
    QCOMPARE(Lists().StockItem(Stock(3).ID)->foreground(0).color(), QColor(Qt::black));
    QCOMPARE(Lists().ProjectItem(1)->foreground(0).color(), QColor(Qt::black));
    QCOMPARE(editor_->IdBox->text(), app::FromBytes(Stock(2).ID));
  }

  // A stock ID already in the project raises a Yes/No warning naming the project item. No changes
  // nothing; Yes resets the item to stock, still in a single row.
  void AddingAnIdAlreadyUsedAsksFirst() {
    QVERIFY(AddStock(2));
    SetRecordName(S().ProjectSet, ComponentKind::Weapon, 1, "My Gun");
    // Copies of the weapons and stamps, so the No answer can be shown to leave both exactly as
    // they were.
    const auto weapons = S().ProjectSet.Weapons;
    const auto stamps = S().ProjectSet.Stamps;

    run_->Answer(Answer::No);
    QVERIFY(AddStock(2));
    QVERIFY(!run_->Script.Messages.empty());
    const Message& asked = run_->Script.Messages.back();
    QCOMPARE(asked.Text, std::string("This weapon's ID is already used by your My Gun weapon "
                                     "system.  Do you want to re-set your weapon to its default "
                                     "values?"));
    QCOMPARE(asked.Buttons, MessageButtons::YesNo);
    QCOMPARE(asked.DefaultButton, 1);
    QCOMPARE(asked.Icon, MessageIcon::Warning);
    QVERIFY(S().ProjectSet.Weapons == weapons);
    QVERIFY(S().ProjectSet.Stamps == stamps);

    run_->Answer(Answer::Yes);
    QVERIFY(AddStock(2));
    QCOMPARE(CountOf(S().ProjectSet, ComponentKind::Weapon), 1);
    QCOMPARE(Project()[1].Name, Stock(2).Name);
    QCOMPARE(Lists().ProjectList()->topLevelItemCount(), 1);
  }

  // Removing item 2 of 4 shifts items 3 and 4 down to slots 2 and 3. Their keys and numbers are
  // rebuilt, so the former item 3 then shows "002".
  void RemovingRenumbersTheItemsThatFollow() {
    for (int element = 1; element <= 4; ++element) QVERIFY(AddStock(element));
    QVERIFY(Select(2));
    const std::string removedId = Project()[2].ID;
    const QString removedText = Lists().ProjectItem(2)->text(0);

    run_->Answer(Answer::No);
    QTest::mouseClick(Lists().RemoveButton(), Qt::LeftButton);
    // The question quotes the row text trimmed of the list's leading blank.
    QCOMPARE(run_->LastMessage(),
             "Remove the " + app::ToBytes(removedText.trimmed()) + " from your mod?");
    QCOMPARE(run_->Script.Messages.back().Title, std::string("Confirmation"));
    QCOMPARE(CountOf(S().ProjectSet, ComponentKind::Weapon), 4);

    run_->Answer(Answer::Yes);
    QTest::mouseClick(Lists().RemoveButton(), Qt::LeftButton);
    QCOMPARE(CountOf(S().ProjectSet, ComponentKind::Weapon), 3);
    QCOMPARE(Project()[1].ID, Stock(1).ID);
    QCOMPARE(Project()[2].ID, Stock(3).ID);
    QCOMPARE(Project()[3].ID, Stock(4).ID);
    for (int element = 1; element <= 3; ++element) {
      QTreeWidgetItem* item = Lists().ProjectItem(element);
      QVERIFY(item);
      QCOMPARE(item->data(0, app::kKeyRole).toString(),
               app::FromBytes("Wp" + Project()[static_cast<std::size_t>(element)].ID));
      QCOMPARE(item->text(app::kColumnNumber), QString::asprintf("%03d", element));
    }
    QCOMPARE(EditorStatus(), QStringLiteral("Removed ") + app::FromBytes(Stock(2).Name));
    QCOMPARE(Lists().StockItem(removedId)->foreground(0).color(), QColor(Qt::black));
    // After a removal nothing is current, so Remove is disabled.
    QCOMPARE(Lists().Current(), 0);
    QVERIFY(!Lists().RemoveButton()->isEnabled());
  }

  // With "W1" and "W1_2" taken, duplicating "W1" skips suffix 2 and yields "W1_3", named "Gun
  // (3)".
  void DuplicatingTakesTheFirstFreeSuffix() {
    QVERIFY(AddStock(1));
    QVERIFY(AddStock(2));
    SetRecordId(S().ProjectSet, ComponentKind::Weapon, 1, "W1");
    SetRecordName(S().ProjectSet, ComponentKind::Weapon, 1, "Gun");
    SetRecordId(S().ProjectSet, ComponentKind::Weapon, 2, "W1_2");
    editor_->LoadItems();
    QVERIFY(Select(1));
    // Clears the unsaved mark first, so the later HasUnsavedChanges check proves the duplicate set
    // it.
    MarkChanged(S(), S().ProjectSet, 0, -1);  // as if just saved

    Lists().DuplicateCurrent();
    QCOMPARE(CountOf(S().ProjectSet, ComponentKind::Weapon), 3);
    QCOMPARE(Project()[3].ID, std::string("W1_3"));
    QCOMPARE(Project()[3].Name, std::string("Gun (3)"));
    QCOMPARE(Lists().Current(), 3);
    QCOMPARE(Lists().ProjectList()->topLevelItemCount(), 3);
    QVERIFY(HasUnsavedChanges(S().ProjectSet));  // a duplicate is work worth saving

    // A project holds at most 255 weapons.
    auto& items = S().ProjectSet.Weapons.Items;
    // A size of 256 means slot 0 plus 255 weapons, the limit. Fillers get IDs from the running
    // size, for example "Filler5", so no two clash.
    while (items.size() < 256) {
      items.push_back(items[1]);
      items.back().ID = "Filler" + std::to_string(items.size());
    }
    // The vector was changed directly, so the lists must be rebuilt before a row can be selected.
    editor_->LoadItems();
    QVERIFY(Select(1));
    Lists().DuplicateCurrent();
    QCOMPARE(CountOf(S().ProjectSet, ComponentKind::Weapon), 255);
    QCOMPARE(EditorStatus(), QStringLiteral("Cannot add any more weapons to this project"));
    QCOMPARE(editor_->Status()->IconCode(), 5);
  }

  // ResetCurrent asks before copying stock data back and refreshes the name box. An ID with no
  // stock match gets an explanation instead. DeleteAll answered No keeps the item and the saved
  // state; Yes empties the list and marks the project unsaved.
  void ResettingAndDeletingAllAskAndMarkTheChange() {
    QVERIFY(AddStock(3));
    SetRecordName(S().ProjectSet, ComponentKind::Weapon, 1, "Changed");
    editor_->LoadItems();
    QVERIFY(Select(1));
    MarkChanged(S(), S().ProjectSet, 0, -1);

    run_->Answer(Answer::Yes);
    Lists().ResetCurrent();
    QCOMPARE(run_->LastMessage(), std::string("Re-set this weapon to its default schematics?"));
    QCOMPARE(Project()[1].Name, Stock(3).Name);
    QCOMPARE(editor_->NameBox->text(), app::FromBytes(Stock(3).Name));
    QVERIFY(HasUnsavedChanges(S().ProjectSet));

    SetRecordId(S().ProjectSet, ComponentKind::Weapon, 1, "NotStock");
    Lists().ResetCurrent();
    QCOMPARE(run_->LastMessage(), std::string("This weapon has no default data to reset to."));
    QCOMPARE(run_->Script.Messages.back().Title, std::string("No Matching Internal ID"));

    MarkChanged(S(), S().ProjectSet, 0, -1);
    run_->Answer(Answer::No);
    Lists().DeleteAll();
    QCOMPARE(run_->LastMessage(), std::string("Delete all customized weapons?  (Other data in "
                                              "this project will remain intact)"));
    QCOMPARE(run_->Script.Messages.back().DefaultButton, 1);
    QCOMPARE(CountOf(S().ProjectSet, ComponentKind::Weapon), 1);
    QVERIFY(!HasUnsavedChanges(S().ProjectSet));

    run_->Answer(Answer::Yes);
    Lists().DeleteAll();
    QCOMPARE(CountOf(S().ProjectSet, ComponentKind::Weapon), 0);
    QCOMPARE(Lists().ProjectList()->topLevelItemCount(), 0);
    QCOMPARE(EditorStatus(), QStringLiteral("Deleted all customized weapons"));
    QVERIFY(HasUnsavedChanges(S().ProjectSet));
    QVERIFY(!editor_->Busy());

    // With no current item, a reset is refused in the status line with icon 4 and no question.
    Lists().SetCurrent(0);
    Lists().ResetCurrent();
    QCOMPARE(EditorStatus(), QStringLiteral("Unable to comply"));
    QCOMPARE(editor_->Status()->IconCode(), 4);
  }

  // A used ID is accepted into the box but not into the record, and the status warns with icon 4.
  void IdBoxWarnsAboutUsedIdsAndRefusesWhatAnIdCannotHold() {
    QVERIFY(AddStock(1));
    QVERIFY(AddStock(2));
    QVERIFY(Select(2));
    editor_->ChangeTab(2);
    const std::string firstId = Project()[1].ID;
    const std::string ownId = Project()[2].ID;
    QCOMPARE(app::StockColourOf(editor_->IdBox), app::kStockColour);

    editor_->IdBox->setFocus();
    editor_->IdBox->selectAll();
    // The pasted first ID stays in the box, which is why every refused paste below leaves exactly
    // this text behind.
    Paste(editor_->IdBox, app::FromBytes(firstId));
    QCOMPARE(EditorStatus(), QStringLiteral(" The internal ID \"") + app::FromBytes(firstId) +
                                 QStringLiteral("\" is already used by your mod."));
    QCOMPARE(editor_->Status()->IconCode(), 4);
    QCOMPARE(Project()[2].ID, ownId);  // the record keeps its ID
    QCOMPARE(editor_->IdBox->text(), app::FromBytes(firstId));

    // What an ID cannot hold is refused whole, never changed, and the status says why.
    const QString files =
        QStringLiteral(" cannot be stored here: the game's files cannot carry it");
    const struct {
      QString Pasted;
      QString Said;
    } refused[] = {
        {QStringLiteral("Gun,Mk,2"), QStringLiteral("A comma") + files},
        {QStringLiteral("Gun Mk 2"), QStringLiteral("A blank") + files},
        {QStringLiteral("Gun\tMk"), QStringLiteral("A tab") + files},
        {QStringLiteral("Gun\"2"), QStringLiteral("A double quote") + files},
        {QStringLiteral("Gun\u4E2D"),
         QStringLiteral("This character cannot be stored: the project and the game's files hold "
                        "Western European characters (code page 1252) only")},
        {QString(64, 'G'),
         QStringLiteral("This box holds at most 63 characters, as many as the project keeps")},
    };
    // Each refused paste is rejected whole, for example the 64-character "GGG..." against the 63
    // the project keeps, so the box and the record stay as they were.
    for (const auto& c : refused) {
      editor_->IdBox->selectAll();
      Paste(editor_->IdBox, c.Pasted);
      QCOMPARE(editor_->IdBox->text(), app::FromBytes(firstId));
      QCOMPARE(EditorStatus(), c.Said);
      QCOMPARE(editor_->Status()->IconCode(), 4);
      QCOMPARE(Project()[2].ID, ownId);
    }

    editor_->IdBox->selectAll();
    // A dot and a hyphen are accepted when pasted. The record and its "Wp" key change, and the box
    // turns to the changed colour.
    Paste(editor_->IdBox, QStringLiteral("Gun.Mk-2"));
    QCOMPARE(Project()[2].ID, std::string("Gun.Mk-2"));
    QCOMPARE(Lists().ProjectItem(2)->data(0, app::kKeyRole).toString(),
             QStringLiteral("WpGun.Mk-2"));
    QCOMPARE(app::StockColourOf(editor_->IdBox), app::kChangedColour);
    QCOMPARE(editor_->DefaultsRecomputed, 1);  // a stock ID became a new one
    // The old stock ID is no longer taken, so its stock row is black again.
    QCOMPARE(Lists().StockItem(ownId)->foreground(0).color(), QColor(Qt::black));

    editor_->IdBox->selectAll();
    // Typed keys are filtered one by one: "," and "!" are dropped and the blank becomes "_",
    // giving "ab_c".
    QTest::keyClicks(editor_->IdBox, QStringLiteral("a,b c!"));  // typed: blank to _
    QCOMPARE(Project()[2].ID, std::string("ab_c"));
    QCOMPARE(EditorStatus(), QStringLiteral("An ID takes letters, digits, \"-\" and \"_\" only"));
  }

  // Typed `Big "Gun", Mk` keeps the comma and drops both double quotes, leaving "Big Gun, Mk". A
  // following é is stored as byte E9 of code page 1252.
  void NameBoxRefusesWhatANameCannotHoldAndComparesWithoutCase() {
    QVERIFY(AddStock(1));
    QVERIFY(Select(1));
    editor_->ChangeTab(2);
    const QString stockName = app::FromBytes(Stock(1).Name);
    editor_->NameBox->setFocus();
    editor_->NameBox->selectAll();
    QTest::keyClicks(editor_->NameBox, QStringLiteral("Big \"Gun\", Mk"));
    // Names.txt quotes a name, so a comma is kept; a double quote it cannot carry.
    QCOMPARE(
        EditorStatus(),
        QStringLiteral("A double quote cannot be stored here: the game's files cannot carry it"));
    TypeCharacters(editor_->NameBox, QStringLiteral("\u00E9"));  // in the code page
    QCOMPARE(Project()[1].Name, std::string("Big Gun, Mk\xE9"));
    QCOMPARE(Lists().ProjectItem(1)->text(0), QStringLiteral(" Big Gun, Mk\u00E9"));
    QCOMPARE(app::StockColourOf(editor_->NameBox), app::kChangedColour);
    // The emoji arrives as one text of two UTF-16 units. Like the CJK character, it leaves the
    // stored name unchanged.
    for (const QString& outside : {QStringLiteral("\u4E2D"), QStringLiteral("\U0001F600")}) {
      TypeCharacters(editor_->NameBox, outside);  // CJK, an emoji
      QCOMPARE(Project()[1].Name, std::string("Big Gun, Mk\xE9"));
      QCOMPARE(EditorStatus(),
               QStringLiteral("This character cannot be stored: the project and the game's files "
                              "hold Western European characters (code page 1252) only"));
    }

    // The box stops at what the record keeps; a longer stored name is shown whole.
    editor_->NameBox->selectAll();
    // Typing 64 characters stores only the first 63.
    QTest::keyClicks(editor_->NameBox, QString(64, 'n'));
    QCOMPARE(Project()[1].Name, std::string(63, 'n'));
    QCOMPARE(EditorStatus(),
             QStringLiteral("This box holds at most 63 characters, as many as the project keeps"));
    editor_->NameBox->setText(QString(70, 'm'));
    QCOMPARE(editor_->NameBox->text().size(), 70);

    // Case is ignored when comparing with stock, so the upper-cased stock name shows the stock
    // colour while the default tag keeps the stock spelling.
    editor_->NameBox->setText(stockName.toUpper());
    QCOMPARE(app::StockColourOf(editor_->NameBox), app::kStockColour);
    QCOMPARE(app::DefTagValue(editor_->NameBox), stockName);
  }

  // Without a current item, ChangeTab(2) stays on the list tab with help 100. After an add it
  // reaches the edit tab with help 200. Dropping the current item sends ChangeTab(-1) back to tab
  // 1.
  void EditPagesNeedACurrentItem() {
    editor_->ChangeTab(2);
    QCOMPARE(editor_->CurrentTab(), 1);
    QCOMPARE(editor_->HelpID(), 100);
    QVERIFY(AddStock(1));
    editor_->ChangeTab(2);
    QCOMPARE(editor_->CurrentTab(), 2);
    QCOMPARE(editor_->HelpID(), 200);
    Lists().SetCurrent(0);
    editor_->ChangeTab(-1);
    QCOMPARE(editor_->CurrentTab(), 1);
  }

  // Option 1, by number, is the starting sort. Option 0 sorts by name, 2 by type and 1 by number
  // again.
  void SortOptionsSortBothLists() {
    QTreeWidget* stock = Lists().StockList();
    QCOMPARE(Lists().SortColumn(), 1);
    QCOMPARE(ColumnTexts(stock, app::kColumnNumber).first(), QStringLiteral("001"));
    Lists().SortOption(0)->click();
    QStringList names = ColumnTexts(stock, app::kColumnName);
    QStringList sorted = names;
    // std::sort on a QStringList uses QString's operator<, so the list must match that ordering
    // exactly.
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(names, sorted);
    Lists().SortOption(2)->click();
    const QStringList types = ColumnTexts(stock, app::kColumnType);
    QVERIFY(std::is_sorted(types.begin(), types.end()));
    Lists().SortOption(1)->click();
    const QStringList numbers = ColumnTexts(stock, app::kColumnNumber);
    QVERIFY(std::is_sorted(numbers.begin(), numbers.end()));
  }

  // A sort set on either header is copied to the other list and checks the matching option. A
  // second click on the same column turns both lists descending, while the options always sort
  // ascending.
  void HeadingClicksAndSortOptionsAlwaysAgree() {
    QTreeWidget* project = Lists().ProjectList();
    QTreeWidget* stock = Lists().StockList();
    for (int element = 1; element <= 4; ++element) QVERIFY(AddStock(element));
    project->header()->setSortIndicator(app::kColumnName, Qt::AscendingOrder);  // a click
    QVERIFY(Lists().SortOption(0)->isChecked());
    QCOMPARE(stock->header()->sortIndicatorSection(), static_cast<int>(app::kColumnName));
    QStringList names = ColumnTexts(stock, app::kColumnName);
    QVERIFY(std::is_sorted(names.begin(), names.end()));
    stock->header()->setSortIndicator(app::kColumnName, Qt::DescendingOrder);  // clicked again
    QCOMPARE(project->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    names = ColumnTexts(project, app::kColumnName);
    QVERIFY(std::is_sorted(names.rbegin(), names.rend()));
    stock->header()->setSortIndicator(app::kColumnType, Qt::AscendingOrder);
    QVERIFY(Lists().SortOption(2)->isChecked());
    QCOMPARE(project->header()->sortIndicatorSection(), static_cast<int>(app::kColumnType));
    // The options sort ascending again, both lists.
    Lists().SortOption(1)->click();
    QCOMPARE(stock->header()->sortIndicatorSection(), static_cast<int>(app::kColumnNumber));
    QCOMPARE(project->header()->sortIndicatorOrder(), Qt::AscendingOrder);
    const QStringList numbers = ColumnTexts(project, app::kColumnNumber);
    QVERIFY(std::is_sorted(numbers.begin(), numbers.end()));
  }

  // A stock row stays shown when its ID or its column-0 text holds the typed text, compared
  // without case. The label reads "shown of total".
  void SearchBoxesKeepTheRowsWhoseIdOrNameHoldsTheText() {
    QTreeWidget* stock = Lists().StockList();
    const int total = stock->topLevelItemCount();
    app::ListFilter* filter = Lists().StockFilter();
    QCOMPARE(filter->CountLabel()->text(), QStringLiteral("%1 of %1").arg(total));
    // Ctrl+F on the list page reaches the stock list's box.
    editor_->activateWindow();
    // Ctrl+F is only delivered to an active window, so the test waits for activation first.
    QVERIFY(QTest::qWaitForWindowActive(editor_));
    QTest::keyClick(editor_, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(filter->Box()->hasFocus());
    QTest::keyClicks(filter->Box(), QStringLiteral("cANNON"));
    int shown = 0;
    for (int row = 0; row < total; ++row) {
      QTreeWidgetItem* item = stock->topLevelItem(row);
      // mid(2) strips the two-character "Wp" prefix from the key, leaving the bare ID.
      const QString id = item->data(0, app::kKeyRole).toString().mid(2);
      const bool match = id.contains(QStringLiteral("cannon"), Qt::CaseInsensitive) ||
                         item->text(0).contains(QStringLiteral("cannon"), Qt::CaseInsensitive);
      QCOMPARE(item->isHidden(), !match);
      shown += match ? 1 : 0;
    }
    QVERIFY(shown > 0 && shown < total);
    QCOMPARE(filter->CountLabel()->text(), QStringLiteral("%1 of %2").arg(shown).arg(total));
    // An ID part alone finds the item too.
    filter->Box()->setText(QStringLiteral("rocket-bun"));
    QCOMPARE(filter->CountLabel()->text(), QStringLiteral("1 of %1").arg(total));
    // Escape clears the box and shows every row again.
    QTest::keyClick(filter->Box(), Qt::Key_Escape);
    QVERIFY(filter->Box()->text().isEmpty());
    QCOMPARE(filter->CountLabel()->text(), QStringLiteral("%1 of %1").arg(total));

    // On an edit page Ctrl+F reaches the project list's box, whose rows filter the same way.
    QVERIFY(AddStock(1));
    QVERIFY(AddStock(2));
    // On the edit tab, Ctrl+F goes to the project list's box instead of the stock one.
    editor_->ChangeTab(2);
    QTest::keyClick(editor_, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(Lists().ProjectFilter()->Box()->hasFocus());
    QTest::keyClicks(Lists().ProjectFilter()->Box(), app::FromBytes(Stock(2).ID));
    QCOMPARE(Lists().ProjectFilter()->CountLabel()->text(), QStringLiteral("1 of 2"));
    // A row added while filtering follows the filter.
    QVERIFY(AddStock(3));
    QCOMPARE(Lists().ProjectFilter()->CountLabel()->text(), QStringLiteral("1 of 3"));
  }

  void DoubleClickDeleteKeyAndNew() {
    QTreeWidget* stock = Lists().StockList();
    QTreeWidgetItem* item = Lists().StockItem(Stock(3).ID);
    stock->scrollToItem(item);
    ClickItem(stock, item);  // a double-click: the press, then the second click
    QTest::mouseDClick(stock->viewport(), Qt::LeftButton, {}, stock->visualItemRect(item).center());
    QCOMPARE(CountOf(S().ProjectSet, ComponentKind::Weapon), 1);
    QCOMPARE(Project()[1].ID, Stock(3).ID);

    // The Delete key removes the selected project item after the question.
    QVERIFY(Select(1));
    run_->Answer(Answer::No);
    // The Delete key asks the same question as the Remove button, quoting the trimmed stock name.
    QTest::keyClick(Lists().ProjectList(), Qt::Key_Delete);
    QCOMPARE(run_->LastMessage(), "Remove the " + Trim(Stock(3).Name) + " from your mod?");
    QCOMPARE(CountOf(S().ProjectSet, ComponentKind::Weapon), 1);
    run_->Answer(Answer::Yes);
    QTest::keyClick(Lists().ProjectList(), Qt::Key_Delete);
    QCOMPARE(CountOf(S().ProjectSet, ComponentKind::Weapon), 0);

    // "New": the null record with an ID and a name of its own, on its first edit page.
    const WeaponData& null = Stock(0);
    // Each New press copies the null record under a free ID and name, "NewWeapon" and then
    // "NewWeapon_2" / "New Weapon (2)". It makes that item current and opens its edit tab.
    QTest::mouseClick(Lists().NewButton(), Qt::LeftButton);
    QTest::mouseClick(Lists().NewButton(), Qt::LeftButton);
    QCOMPARE(CountOf(S().ProjectSet, ComponentKind::Weapon), 2);
    QCOMPARE(Project()[1].ID, std::string("NewWeapon"));
    QCOMPARE(Project()[2].ID, std::string("NewWeapon_2"));
    QCOMPARE(Project()[2].Name, std::string("New Weapon (2)"));
    QCOMPARE(Project()[2].Firepower, null.Firepower);
    QCOMPARE(Lists().Current(), 2);
    QCOMPARE(editor_->CurrentTab(), 2);
    QCOMPARE(EditorStatus(), QStringLiteral("Added New Weapon (2)"));
    QVERIFY(HasUnsavedChanges(S().ProjectSet));
  }

  // A box whose value differs from stock shows the stock value as its tooltip and offers the reset
  // entry in its context menu. Once reset, both are gone.
  void ChangedBoxesShowTheStockValueAndResetToIt() {
    QVERIFY(AddStock(1));
    QVERIFY(Select(1));
    editor_->ChangeTab(2);
    const QString stockName = app::FromBytes(Stock(1).Name);
    QVERIFY(editor_->NameBox->toolTip().isEmpty());
    editor_->NameBox->setText(QStringLiteral("Other"));
    QCOMPARE(editor_->NameBox->toolTip(), QStringLiteral("Stock: ") + stockName);
    QVERIFY(app::CanResetToStock(editor_->NameBox));
    app::EditorControls* controls = editor_->findChild<app::EditorControls*>();
    QVERIFY(controls);
    // The returned menu is owned here and deleted when the test ends.
    std::unique_ptr<QMenu> menu(controls->ContextMenuFor(editor_->NameBox));
    QVERIFY(menu);
    QAction* reset = menu->findChild<QAction*>(QStringLiteral("mnuResetToStock"));
    QVERIFY(reset);
    QCOMPARE(reset->text(), QStringLiteral("Reset to stock value"));
    reset->trigger();
    QCOMPARE(Project()[1].Name, Stock(1).Name);
    QVERIFY(!app::DiffersFromStock(editor_->NameBox));
    QVERIFY(editor_->NameBox->toolTip().isEmpty());
    QVERIFY(!controls->ContextMenuFor(editor_->NameBox));  // nothing to reset: the box's own

    // The ID box is yellow for a new ID: that is no stock value to go back to.
    editor_->IdBox->setText(QStringLiteral("Brand-New"));
    QVERIFY(app::DiffersFromStock(editor_->IdBox));
    QVERIFY(!app::CanResetToStock(editor_->IdBox));
    QVERIFY(editor_->IdBox->toolTip().startsWith(QStringLiteral("Not a stock ID")));
  }

  void IgnoredItemsAreDrawnLightGreyWithTheIgnoredIcon() {
    QVERIFY(AddStock(1));
    SetRecordIgnore(S().ProjectSet, ComponentKind::Weapon, 1, true);
    // The ignore flag was set on the data directly, so the row must be redrawn before its light
    // grey (192,192,192) can be read.
    Lists().RefreshCurrentRow();
    QCOMPARE(Lists().ProjectItem(1)->foreground(0).color(), QColor(192, 192, 192));
  }

  void ExportWritesAProjectFileWithTheWeapons() {
    QVERIFY(AddStock(1));
    // ChooseFile scripts the save dialog's answer, so Export runs without a real dialog.
    const std::string path = run_->In("export.kvp");
    run_->ChooseFile(path);
    Lists().Export();
    const FileDialogRequest& dialog = run_->Script.FileDialogs.back();
    QCOMPARE(dialog.Filter, std::string("KVTB Binary Data (*.kvp)|*.kvp|"));
    QVERIFY(dialog.OverwritePrompt);
    QCOMPARE(EditorStatus(), QStringLiteral("Exported weapons data to disk"));
    const auto bytes = ReadFileBytes(PathFromBytes(path));
    // rfind with position 0 only matches at the start, so this is a starts-with check on the file
    // header.
    QVERIFY(bytes && bytes->rfind("KVTB 2.6.4.Binary", 0) == 0);
    QVERIFY(bytes->find("[Wepn]") != std::string::npos);

    // As Save As does, a name without the extension gets it.
    run_->ChooseFile(run_->In("named"));
    Lists().Export();
    QVERIFY(ReadFileBytes(PathFromBytes(run_->In("named.kvp"))));
    QVERIFY(!ReadFileBytes(PathFromBytes(run_->In("named"))));

    // With no scripted result the dialog counts as cancelled, and no message may be added.
    run_->Script.FileResults.clear();  // cancelled: nothing happens
    const std::size_t statuses = run_->Script.Messages.size();
    Lists().Export();
    QCOMPARE(run_->Script.Messages.size(), statuses);
  }

  void HelpValueShowsTheStockValueOfTheFocusedBox() {
    QVERIFY(AddStock(1));
    QVERIFY(Select(1));
    editor_->ChangeTab(2);
    editor_->activateWindow();
    editor_->IdBox->setFocus();
    // Lets the focus change be processed before the help id is read.
    QApplication::processEvents();
    QCOMPARE(editor_->HelpID(), 101);
    QCOMPARE(editor_->HelpValue(), app::FromBytes(Stock(1).ID));
    // HelpTick reads the last activated editor, so this is set first. The main window's label then
    // shows the focused box's stock value.
    run_->Editors().SetLastActivated(app::kModuleMaintenance);
    run_->Main().HelpTick();
    QCOMPARE(run_->Main().DefaultLabel()->text(),
             QStringLiteral("Default Setting: ") + app::FromBytes(Stock(1).ID));
  }
};

}  // namespace tb::test

// Creates the application and runs every private slot as a test, with init() and cleanup() around
// each one.
QTEST_MAIN(tb::test::EditorFrameTest)
#include "editor_frame_test.moc"
