// The research editor's "&Results" page: the items a topic makes available or obsolete ("New
// Technologies:") and the upgrade function it applies ("Upgrade Existing Technologies:") with
// the description of what that function does.

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/session.h"
#include "data/data_set.h"
#include "data/icon_table.h"
#include "research/item_kinds.h"
#include "research/research_choices.h"
#include "research/research_editing.h"
#include "research/research_editor.h"
#include "shell/editor_hub.h"
#include "shell/icons.h"
#include "turrets/editor_boxes.h"

namespace tb::app {

namespace {

// The type box of a result: "(Nothing)" and the item kinds.
constexpr const char* kResultTypes[] = {"(Nothing)", "Sensor", "ECM",       "Truck", "Repair",
                                        "Commander", "Weapon", "Structure", "Body",  "Propulsion"};

// QLabel draws its text in the WindowText role. Changing only that role in the label's own palette
// recolours the text and nothing else.
void SetLabelColour(QLabel* label, const QColor& colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

}  // namespace

// Builds the results page. A selection in the list calls ShowResult with the 1-based row. When
// nothing is selected, currentRow() is -1, which gives ShowResult(0) and hides the detail row.
QWidget* ResearchEditor::BuildResultsPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);

  QGridLayout* grid = nullptr;
  QGroupBox* results = MakeFrame(page, QStringLiteral("New Technologies:"), &grid);
  lstResults_ = new QListWidget(results);
  lstResults_->setObjectName(QStringLiteral("lstResults"));
  auto* add = new QPushButton(QStringLiteral("Add Result"), results);
  add->setObjectName(QStringLiteral("cmdResultAdd"));
  auto* remove = new QPushButton(QStringLiteral("Remove"), results);
  remove->setObjectName(QStringLiteral("cmdResultRemove"));
  resultRow_ = new QWidget(results);
  auto* row = new QGridLayout(resultRow_);
  row->setContentsMargins(0, 0, 0, 0);
  cboResultType_ = new QComboBox(resultRow_);
  cboResultType_->setObjectName(QStringLiteral("cboResultType"));
  // The position of a type in this box is its item kind. ShowResult selects by result.Kind and
  // OnResultItemChosen stores currentIndex() as the kind, so kResultTypes must stay in kind order
  // with "(Nothing)" at 0.
  for (const char* type : kResultTypes) cboResultType_->addItem(QString::fromLatin1(type));
  cboResultNew_ = new QComboBox(resultRow_);
  cboResultNew_->setObjectName(QStringLiteral("cboResultNew"));
  cboResultNew_->setMinimumWidth(220);
  cboResultOld_ = new QComboBox(resultRow_);
  cboResultOld_->setObjectName(QStringLiteral("cboResultOld"));
  cboResultOld_->setMinimumWidth(220);
  row->addWidget(cboResultType_, 0, 0, 1, 2);
  row->addWidget(MakeCaption(resultRow_, QStringLiteral("Add:")), 1, 0);
  row->addWidget(cboResultNew_, 1, 1);
  row->addWidget(MakeCaption(resultRow_, QStringLiteral("Remove:")), 2, 0);
  row->addWidget(cboResultOld_, 2, 1);
  row->setColumnStretch(1, 1);
  grid->addWidget(lstResults_, 0, 0, 3, 1);
  grid->addWidget(add, 0, 1);
  grid->addWidget(remove, 1, 1);
  grid->addWidget(resultRow_, 3, 0, 1, 2);
  grid->setColumnStretch(0, 1);
  layout->addWidget(results, 1);
  connect(lstResults_, &QListWidget::itemSelectionChanged, this,
          [this] { ShowResult(lstResults_->currentRow() + 1); });
  connect(add, &QPushButton::clicked, this, &ResearchEditor::AddResult);
  connect(remove, &QPushButton::clicked, this, &ResearchEditor::RemoveResult);
  // activated fires only when the user picks an entry, not on setCurrentIndex. Refilling the
  // choosers in code therefore never edits the topic.
  connect(cboResultType_, &QComboBox::activated, this, &ResearchEditor::OnResultTypeChosen);
  connect(cboResultNew_, &QComboBox::activated, this,
          [this](int index) { OnResultItemChosen(true, index); });
  connect(cboResultOld_, &QComboBox::activated, this,
          [this](int index) { OnResultItemChosen(false, index); });

  QGridLayout* upgradeGrid = nullptr;
  QGroupBox* upgrade =
      MakeFrame(page, QStringLiteral("Upgrade Existing Technologies:"), &upgradeGrid);
  cboFunction_ = new QComboBox(upgrade);
  cboFunction_->setObjectName(QStringLiteral("cboFunction"));
  cboFunction_->setMinimumWidth(220);
  auto* edit = new QPushButton(QStringLiteral("Edit..."), upgrade);
  edit->setObjectName(QStringLiteral("cmdEditFunction"));
  lblFuncTitle_ = new QLabel(upgrade);
  lblFuncTitle_->setObjectName(QStringLiteral("lblFuncTitle"));
  QFont bold = lblFuncTitle_->font();
  bold.setBold(true);
  lblFuncTitle_->setFont(bold);
  lblFuncDetail_ = new QLabel(upgrade);
  lblFuncDetail_->setObjectName(QStringLiteral("lblFuncDetail"));
  upgradeGrid->addWidget(cboFunction_, 0, 0);
  upgradeGrid->addWidget(edit, 0, 1);
  upgradeGrid->addWidget(lblFuncTitle_, 1, 0, 1, 3);
  upgradeGrid->addWidget(lblFuncDetail_, 2, 0, 1, 3);
  upgradeGrid->setColumnStretch(2, 1);
  // The first lambda is empty because FillFunctions fills the function chooser. The binding only
  // colours it against the stock function.
  topicBindings_.Add({[](const ResearchTopicData&) {},
                      [this](const ResearchTopicData& t, const ResearchTopicData& stock) {
                        ColourAgainstStock(cboFunction_, t.Function == stock.Function);
                        SetDefTag(cboFunction_, FromBytes(stock.Function));
                      }});
  connect(cboFunction_, &QComboBox::activated, this, &ResearchEditor::OnFunctionChosen);
  connect(edit, &QPushButton::clicked, this, &ResearchEditor::EditFunction);
  layout->addWidget(upgrade);
  NumberHelpIds(page, 401);
  return page;
}

// ---------------------------------------------------------------------------------------------
// Results

void ResearchEditor::ListResults() {
  // Rebuilding the list drops any unsaved new row. The signal blocker keeps the rebuild from
  // calling ShowResult for each row. ShowResult(1) then selects the first result, or hides the
  // detail row when the topic has none.
  const ResearchTopicData* topic = CurrentTopic();
  newResult_ = false;
  {
    const QSignalBlocker block(lstResults_);
    lstResults_->clear();
    if (topic) {
      for (const ResultEntry& result : topic->Results) {
        auto* item = new QListWidgetItem(FromBytes(ResultText(result)), lstResults_);
        item->setIcon(
            IconSet::Shared().Component(IconIndex(Session().Master.Icons, result.Kind, 0, 0, 0)));
      }
    }
  }
  ShowResult(1);
}

bool ResearchEditor::NewResultShown() const {
  const ResearchTopicData* topic = CurrentTopic();
  // The new row is always one past the stored results. With 3 stored results, it is shown only
  // when newResult_ is set and MyResult is 4.
  return topic && newResult_ && MyResult == static_cast<int>(topic->Results.size()) + 1;
}

// The result the detail row shows: a stored one, or the new row's (nothing chosen yet).
ResultEntry ResearchEditor::ShownResult() const {
  const ResearchTopicData* topic = CurrentTopic();
  // Any position outside the stored results, including the new row, yields an empty entry: kind 0
  // and "0" for both items.
  if (!topic || MyResult < 1 || MyResult > static_cast<int>(topic->Results.size())) {
    return {0, "0", "0"};
  }
  return topic->Results[static_cast<std::size_t>(MyResult - 1)];
}

void ResearchEditor::ShowResult(int n) {
  const ResearchTopicData* topic = CurrentTopic();
  const int stored = topic ? static_cast<int>(topic->Results.size()) : 0;
  // Valid rows run from 1 to the stored count, plus one while a new row exists. With 2 stored
  // results and a new row, n = 3 is shown and n = 4 hides the detail row.
  if (!topic || n < 1 || n > stored + (newResult_ ? 1 : 0)) {
    MyResult = 0;
    const QSignalBlocker block(lstResults_);
    lstResults_->clearSelection();
    resultRow_->hide();
    return;
  }
  MyResult = n;
  const ResultEntry result = ShownResult();
  {
    const QSignalBlocker block(lstResults_);
    lstResults_->setCurrentRow(n - 1);
  }
  {
    const QSignalBlocker block(cboResultType_);
    // A kind outside the type list shows as "(Nothing)" rather than an invalid index.
    cboResultType_->setCurrentIndex(result.Kind >= 0 && result.Kind < kItemKindCount ? result.Kind
                                                                                     : 0);
  }
  const auto choices = ResultTypeChoices(Session(), result.Kind);
  FillChoices(cboResultNew_, choices);
  FillChoices(cboResultOld_, choices);
  // Index 0 is set first because SelectKey leaves the selection unchanged when the key is missing.
  // A missing item therefore shows the first entry and not a stale one.
  cboResultNew_->setCurrentIndex(0);
  SelectKey(cboResultNew_, FromBytes(result.NewItem));
  cboResultOld_->setCurrentIndex(0);
  SelectKey(cboResultOld_, FromBytes(result.OldItem));
  ColourAgainstStock(cboResultType_, true);
  ColourResultChooser(true);
  ColourResultChooser(false);
  resultRow_->show();
}

void ResearchEditor::OnResultTypeChosen(int kind) {
  // Choices made while Busy() are ignored. The entry itself is not changed here: the chosen type
  // is stored only once an item is picked.
  const ResearchTopicData* topic = Busy() ? nullptr : CurrentTopic();
  if (!topic || MyResult < 1 ||
      (MyResult > static_cast<int>(topic->Results.size()) && !NewResultShown())) {
    return;
  }
  const ResultEntry result = ShownResult();
  const auto choices = ResultTypeChoices(Session(), kind);
  FillChoices(cboResultNew_, choices);
  FillChoices(cboResultOld_, choices);
  cboResultNew_->setCurrentIndex(0);
  cboResultOld_->setCurrentIndex(0);
  // The stored items are reselected only when the user returns to the entry's own kind. For any
  // other kind, both choosers start at entry 0.
  if (result.Kind == kind) {
    SelectKey(cboResultNew_, FromBytes(result.NewItem));
    SelectKey(cboResultOld_, FromBytes(result.OldItem));
  }
  // The type box gets the stock colour only if some result of this topic already has the chosen
  // kind. Otherwise it is marked as differing.
  const bool used = std::any_of(topic->Results.begin(), topic->Results.end(),
                                [kind](const ResultEntry& r) { return r.Kind == kind; });
  ColourAgainstStock(cboResultType_, used);
}

void ResearchEditor::OnResultItemChosen(bool newItem, int index) {
  ResearchTopicData* topic = Busy() ? nullptr : CurrentTopic();
  const bool added = NewResultShown();
  if (!topic || MyResult < 1 || index < 0 ||
      (!added && MyResult > static_cast<int>(topic->Results.size()))) {
    return;
  }
  QComboBox* chooser = newItem ? cboResultNew_ : cboResultOld_;
  QComboBox* other = newItem ? cboResultOld_ : cboResultNew_;
  // Entry 0 stands for "0", no item. Every other entry carries its key in the item data.
  const std::string item = index == 0 ? "0" : ToBytes(chooser->itemData(index).toString());
  if (added) {
    // The new row is stored once it names an item: an empty result is never kept.
    if (!NamesItem(item)) return;
    // Before the push, MyResult equals the old size + 1. After the push, MyResult - 1 addresses
    // the entry just added.
    topic->Results.push_back({0, "0", "0"});
    newResult_ = false;
  }
  ResultEntry& result = topic->Results[static_cast<std::size_t>(MyResult - 1)];
  (newItem ? result.NewItem : result.OldItem) = item;
  // If the kind changed, the item in the other slot belonged to the old kind, so it is reset to
  // "0". Its chooser is reset to match.
  const int kind = cboResultType_->currentIndex();
  if (result.Kind != kind) {
    result.Kind = static_cast<std::int16_t>(kind);
    (newItem ? result.OldItem : result.NewItem) = "0";
    const QSignalBlocker block(other);
    other->setCurrentIndex(0);
  }
  MarkTopic(1);
  // The row is updated in place. A row exists both for stored results and for the new row created
  // by AddResult.
  if (QListWidgetItem* entry = lstResults_->item(MyResult - 1)) {
    entry->setText(FromBytes(ResultText(result)));
    entry->setIcon(
        IconSet::Shared().Component(IconIndex(Session().Master.Icons, result.Kind, 0, 0, 0)));
  }
  ColourResultChooser(newItem);
  ColourResultChooser(!newItem);
}

// A chooser is yellow when the stock topic has no result of the same kind naming the same item
// in that slot.
void ResearchEditor::ColourResultChooser(bool newItem) {
  const ResearchTopicData* topic = CurrentTopic();
  if (!topic || MyResult < 1) return;
  const ResultEntry result = ShownResult();
  const ResearchTopicData& stock = StockTopic();
  // The stock list is searched anywhere, not at the same position. A result moved to another row
  // still counts as stock.
  const bool inStock =
      std::any_of(stock.Results.begin(), stock.Results.end(), [&](const ResultEntry& r) {
        return r.Kind == result.Kind &&
               (newItem ? r.NewItem == result.NewItem : r.OldItem == result.OldItem);
      });
  ColourAgainstStock(newItem ? cboResultNew_ : cboResultOld_, inStock);
}

void ResearchEditor::AddResult() {
  const ResearchTopicData* topic = Busy() ? nullptr : CurrentTopic();
  if (!topic) return;
  // A row of its own, selected at once so that the choosers below edit it; the topic keeps
  // it only when an item is chosen.
  if (!newResult_) {
    newResult_ = true;
    auto* item = new QListWidgetItem(QStringLiteral("New Technology"), lstResults_);
    item->setIcon(IconSet::Shared().Component(IconIndex(Session().Master.Icons, 0, 0, 0, 0)));
  }
  ShowResult(static_cast<int>(topic->Results.size()) + 1);
  cboResultType_->setFocus();
}

void ResearchEditor::RemoveResult() {
  ResearchTopicData* topic = Busy() ? nullptr : CurrentTopic();
  if (!topic || MyResult < 1) return;
  // Removing the unsaved row asks nothing and marks nothing, because the topic never held it.
  if (NewResultShown()) {
    // The new row was never stored: it just goes.
    newResult_ = false;
    {
      const QSignalBlocker block(lstResults_);
      delete lstResults_->takeItem(MyResult - 1);
    }
    ShowResult(0);
    return;
  }
  if (MyResult > static_cast<int>(topic->Results.size())) return;
  if (!AskYesNo("Remove this result from the research topic?")) return;
  // The entry and the list row at the same position are removed together, so the list stays
  // aligned with Results. ShowResult(0) then clears the selection and hides the detail row.
  topic->Results.erase(topic->Results.begin() + (MyResult - 1));
  MarkTopic(1);
  SetStatus("1|Removed a component from this research topic");
  {
    const QSignalBlocker block(lstResults_);
    delete lstResults_->takeItem(MyResult - 1);
  }
  ShowResult(0);
}

// ---------------------------------------------------------------------------------------------
// The upgrade function

void ResearchEditor::FillFunctions(const ResearchTopicData& topic) {
  FillChoices(cboFunction_, FunctionChoices(Session()));
  // As with the result choosers, index 0 is set before SelectKey, so a function key that is not
  // found shows the first entry.
  cboFunction_->setCurrentIndex(0);
  SelectKey(cboFunction_, FromBytes(topic.Function));
  ShowFunctionDescription();
}

void ResearchEditor::OnFunctionChosen(int index) {
  ResearchTopicData* topic = topicBindings_.Editable();
  if (!topic || index < 0) return;
  topic->Function = ToBytes(cboFunction_->itemData(index).toString());
  topicBindings_.Changed(1);
  ColourAgainstStock(cboFunction_, topic->Function == StockTopic().Function);
  ShowFunctionDescription();
}

void ResearchEditor::ShowFunctionDescription() {
  const ResearchTopicData* topic = CurrentTopic();
  if (!topic) return;
  const UpgradeDescription description = DescribeUpgrade(Session(), topic->Function);
  // Only a Red description gives a red title; every other colour shows blue.
  const QColor colour =
      description.Colour == UpgradeTitleColour::Red ? QColor(Qt::red) : QColor(Qt::blue);
  SetLabelColour(lblFuncTitle_, colour);
  // With KeepTexts, only the colour changes and the title and detail texts shown before remain.
  if (description.KeepTexts) return;
  lblFuncTitle_->setText(FromBytes(description.Title));
  lblFuncDetail_->setText(FromBytes(description.Detail));
}

void ResearchEditor::EditFunction() {
  tb::Session& session = Session();
  const ResearchTopicData* topic = CurrentTopic();
  if (!topic) return;
  const std::string id = topic->Function;
  // Element numbers are 1-based, so anything below 1 means the function is not in the project. The
  // project is searched only when the ID names an item.
  int element = NamesItem(id) ? FindById(session.ProjectSet, ComponentKind::Function, id) : -1;
  if (element < 1) {
    if (!NamesItem(id) || FindById(session.StandardSet, ComponentKind::Function, id) < 1) {
      SetStatus("5|Internal error: Could not locate this function type for editing.");
      return;
    }
    if (!AskYesNo(
            "This function type must be added to your project before you can edit it.  Would you "
            "like to do that now?")) {
      session.WriteLog("]Operation cancelled");
      return;
    }
    // The standard function is copied into the project first and the project is marked changed on
    // kind 15. Refilling the chooser then lists the copy, and SelectKey keeps the topic's function
    // selected.
    element = CopyStandardToProject(session, ComponentKind::Function, id);
    if (element < 1) return;
    MarkChanged(session, session.ProjectSet, 15, 2);
    FillFunctions(*topic);
  }
  // The functions editor is loaded, set to this function and opened on tab 2. It is shown normal
  // if it was minimized.
  EditorWindow* functions = Hub().OpenEditor(kModuleFunctions);
  if (!functions) return;
  functions->LoadItems();
  if (ItemLists* lists = functions->PrimaryLists()) lists->SetCurrent(element);
  functions->ChangeTab(2);
  if (functions->isMinimized()) functions->showNormal();
  functions->show();
}

}  // namespace tb::app
