// The research editor's topic pages "&Edit" (identity, cost and time, tech levels, flags,
// prerequisites) and "&Menu Options" (icons, menu picture, "Major Research", completion
// message).

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/session.h"
#include "core/text.h"
#include "data/data_set.h"
#include "data/icon_table.h"
#include "research/item_kinds.h"
#include "research/research_choices.h"
#include "research/research_editing.h"
#include "research/research_editor.h"
#include "research/research_lists.h"
#include "shell/icons.h"
#include "turrets/editor_boxes.h"
#include "turrets/system_page_parts.h"
#include "turrets/weapon_calculations.h"

namespace tb::app {

namespace {

using TopicBindings = RecordBindings<ResearchTopicData>;

// A check box bound to a flag of the topic.
QCheckBox* AddFlag(QWidget* parent, TopicBindings& bindings, const QString& caption,
                   const QString& name, bool ResearchTopicData::*field) {
  auto* check = new QCheckBox(caption, parent);
  check->setObjectName(name);
  // Both lambdas reach the flag through the member pointer, so this one helper serves each bool
  // field of the topic it is given.
  bindings.Check(
      check, [field](const ResearchTopicData& t) { return t.*field; },
      [field](ResearchTopicData& t, bool on) { t.*field = on; });
  return check;
}

// "Left Icon" / "Right Icon": the display names, storing the stored name at that position. A
// name that is not in the table leaves the list as it was.
QComboBox* AddIconList(QWidget* parent, TopicBindings& bindings, const QString& name,
                       std::string ResearchTopicData::*field) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  // The entries are added in ResearchIcons() order, so a combo index is also an index into that
  // table. The change handler below relies on this to map index i to icons[i].StoredName.
  for (const ResearchIcon& icon : ResearchIcons()) {
    combo->addItem(FromBytes(std::string(icon.DisplayName)));
  }
  // The load step looks up the stored name. If the name is not in the table (index below 0), the
  // combo keeps the entry it already showed.
  bindings.Add({[combo, field](const ResearchTopicData& t) {
                  const int index = ResearchIconIndex(t.*field);
                  if (index >= 0) combo->setCurrentIndex(index);
                },
                [combo, field](const ResearchTopicData& t, const ResearchTopicData& stock) {
                  // The default tag shows the stock icon's display name. If the stock name is not
                  // in the table, it shows the raw stored name instead.
                  ColourAgainstStock(combo, t.*field == stock.*field);
                  const int index = ResearchIconIndex(stock.*field);
                  SetDefTag(combo, index >= 0 ? combo->itemText(index) : FromBytes(stock.*field));
                }});
  // The combo is the connection's context, so the connection ends with the combo. bindings is
  // captured by reference and must outlive the combo.
  QObject::connect(combo, &QComboBox::currentIndexChanged, combo,
                   [&bindings, combo, field](int index) {
                     ResearchTopicData* topic = bindings.Editable();
                     const auto icons = ResearchIcons();
                     // An index of -1 arrives when the combo has no current entry. Such an index,
                     // or no editable topic, changes nothing.
                     if (!topic || index < 0 || index >= static_cast<int>(icons.size())) return;
                     topic->*field = std::string(icons[static_cast<std::size_t>(index)].StoredName);
                     bindings.Changed(1);
                     ColourAgainstStock(combo, topic->*field == bindings.HostOf().Stock().*field);
                   });
  return combo;
}

// A model file box of the menu picture (at most 31 characters), compared without case.
QLineEdit* AddModelBox(QWidget* parent, TopicBindings& bindings, const QString& name,
                       std::string ResearchTopicData::*field) {
  // The text box accepts at most 31 characters.
  QLineEdit* box = MakeTextBox(parent, name, 31);
  bindings.Add({[box, field](const ResearchTopicData& t) { box->setText(FromBytes(t.*field)); },
                [box, field](const ResearchTopicData& t, const ResearchTopicData& stock) {
                  // The comparison ignores case, so a name that differs from stock only in letter
                  // case is not coloured as changed.
                  ColourAgainstStock(box, EqualsNoCase(t.*field, stock.*field));
                  SetDefTag(box, FromBytes(stock.*field));
                }});
  // textEdited fires only on user edits, not on the setText in the load step. Loading a topic
  // therefore never marks it changed.
  QObject::connect(box, &QLineEdit::textEdited, box, [&bindings, box, field](const QString& text) {
    ResearchTopicData* topic = bindings.Editable();
    if (!topic) return;
    topic->*field = ToBytes(text);
    bindings.Changed(1);
    ColourAgainstStock(box, EqualsNoCase(topic->*field, bindings.HostOf().Stock().*field));
  });
  return box;
}

}  // namespace

QWidget* ResearchEditor::BuildEditPage() {
  auto* page = new QWidget(this);
  auto* layout = new QHBoxLayout(page);
  auto* left = new QVBoxLayout;
  // The left column takes stretch 3 against stretch 2 for the prerequisites frame added at the
  // end.
  layout->addLayout(left, 3);

  QGridLayout* grid = nullptr;
  QGroupBox* identity =
      MakeIdentityFrame(page, topicBindings_, *topics_, QStringLiteral("Topic Name:"), &grid);
  left->addWidget(identity);

  QGridLayout* costGrid = nullptr;
  QGroupBox* cost = MakeFrame(page, QString(), &costGrid);
  // Cost and time are locked boxes and are not added to topicBindings_ here. Only Length below is
  // bound to the topic.
  txtCost_ = MakeLockedBox(cost, QStringLiteral("txtCost"), 56);
  costGrid->addWidget(MakeCaption(cost, QStringLiteral("Cost:")), 0, 0);
  costGrid->addWidget(txtCost_, 0, 1);
  // Length may not go below 0, and its default tag shows the stock research points through
  // FormatGrouped.
  TopicBindings::NumberRule length;
  length.Min = 0;
  length.DefText = [](long long stock) { return FormatGrouped(stock); };
  txtLength_ =
      AddNumberRow(costGrid, 1, 0, QStringLiteral("Length:"), QStringLiteral("txtLength"), 7,
                   kPositiveIntBox, topicBindings_, &ResearchTopicData::ResearchPoints, length);
  txtTime_ = MakeLockedBox(cost, QStringLiteral("txtTime"), 90);
  auto* calibrate = new QPushButton(QStringLiteral(">"), cost);
  calibrate->setObjectName(QStringLiteral("cmdCalibrate"));
  calibrate->setFixedWidth(24);
  // With no rate chosen yet (rateEntry_ 0), rate 1 is chosen first so the menu opens with a rate
  // in effect. The menu opens at the button's top-right corner and exec blocks until it closes;
  // focus then returns to the time box.
  connect(calibrate, &QPushButton::clicked, this, [this, calibrate] {
    if (rateEntry_ == 0) ChooseRate(1);
    calibrateMenu_->exec(calibrate->mapToGlobal(QPoint(calibrate->width(), 0)));
    txtTime_->setFocus();
  });
  costGrid->addWidget(MakeCaption(cost, QStringLiteral("Time:")), 2, 0);
  costGrid->addWidget(txtTime_, 2, 1);
  costGrid->addWidget(calibrate, 2, 2);
  costGrid->setColumnStretch(3, 1);

  auto* row = new QHBoxLayout;
  row->addWidget(cost, 1);
  row->addWidget(MakeTechFrame(page, topicBindings_, &ResearchTopicData::TechLevel));
  left->addLayout(row);

  QGridLayout* flagsGrid = nullptr;
  QGroupBox* flags = MakeFrame(page, QString(), &flagsGrid);
  auto* autoResearch = new QComboBox(flags);
  autoResearch->setObjectName(QStringLiteral("cboAutoResearch"));
  // The levels are added in numeric order, so the combo index is the stored AutoResearch value,
  // narrowed to int16 when written back.
  for (int level = 0; level < kAutoResearchLevels; ++level) {
    autoResearch->addItem(FromBytes(std::string(AutoResearchText(level))));
  }
  topicBindings_.Combo(
      autoResearch, [](const ResearchTopicData& t) { return static_cast<int>(t.AutoResearch); },
      [](ResearchTopicData& t, int level) { t.AutoResearch = static_cast<std::int16_t>(level); });
  flagsGrid->addWidget(MakeCaption(flags, QStringLiteral("Auto Research:")), 0, 0);
  flagsGrid->addWidget(autoResearch, 0, 1, 1, 2);
  flagsGrid->addWidget(AddFlag(flags, topicBindings_, QStringLiteral("Auto Enable"),
                               QStringLiteral("chkAutoEnable"), &ResearchTopicData::AutoEnable),
                       1, 0);
  flagsGrid->addWidget(AddFlag(flags, topicBindings_, QStringLiteral("No Share"),
                               QStringLiteral("chkNoShare"), &ResearchTopicData::NoShare),
                       1, 1);
  flagsGrid->addWidget(MakeAddToKva(flags, topicBindings_, *topics_), 1, 2);
  left->addWidget(flags);
  left->addStretch(1);

  // Prerequisites: the list, the add and remove buttons, and the row of the selected entry.
  QGridLayout* preGrid = nullptr;
  QGroupBox* prerequisites = MakeFrame(page, QStringLiteral("Prerequisites:"), &preGrid);
  lstPreReqs_ = new QListWidget(prerequisites);
  lstPreReqs_->setObjectName(QStringLiteral("lstPreReqs"));
  auto* add = new QPushButton(QStringLiteral("Add New"), prerequisites);
  add->setObjectName(QStringLiteral("cmdPreAdd"));
  auto* remove = new QPushButton(QStringLiteral("Remove"), prerequisites);
  remove->setObjectName(QStringLiteral("cmdPreRemove"));
  preRow_ = new QWidget(prerequisites);
  auto* preRowLayout = new QVBoxLayout(preRow_);
  preRowLayout->setContentsMargins(0, 0, 0, 0);
  cboPreType_ = new QComboBox(preRow_);
  cboPreType_->setObjectName(QStringLiteral("cboPreType"));
  cboPreType_->addItems({QStringLiteral("Research"), QStringLiteral("Structure")});
  cboPreItem_ = new QComboBox(preRow_);
  cboPreItem_->setObjectName(QStringLiteral("cboPreItem"));
  cboPreItem_->setMinimumWidth(200);
  preRowLayout->addWidget(cboPreType_);
  preRowLayout->addWidget(cboPreItem_);
  preGrid->addWidget(lstPreReqs_, 0, 0, 1, 2);
  preGrid->addWidget(add, 1, 0);
  preGrid->addWidget(remove, 1, 1);
  preGrid->addWidget(preRow_, 2, 0, 1, 2);
  layout->addWidget(prerequisites, 2);
  // currentRow is 0-based and is -1 with no selection, so adding 1 gives the 1-based prerequisite
  // number. A number of 0 hides the entry row.
  connect(lstPreReqs_, &QListWidget::itemSelectionChanged, this,
          [this] { ShowPrerequisite(lstPreReqs_->currentRow() + 1); });
  connect(add, &QPushButton::clicked, this, &ResearchEditor::AddPrerequisite);
  connect(remove, &QPushButton::clicked, this, &ResearchEditor::RemovePrerequisite);
  // Changing the type refills the item list and resets it to the first entry with its signals
  // blocked. The topic itself changes only when the user activates an item.
  connect(cboPreType_, &QComboBox::currentIndexChanged, this, [this] {
    FillPrerequisiteChooser();
    const QSignalBlocker block(cboPreItem_);
    cboPreItem_->setCurrentIndex(0);
  });
  // activated fires only on a user's choice, so programmatic index changes in ShowPrerequisite
  // never write to the topic.
  connect(cboPreItem_, &QComboBox::activated, this, &ResearchEditor::OnPrerequisiteChosen);
  NumberHelpIds(page, 201);
  return page;
}

QWidget* ResearchEditor::BuildMenuPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  QGridLayout* grid = nullptr;
  QGroupBox* icons = MakeFrame(page, QString(), &grid);
  grid->addWidget(MakeCaption(icons, QStringLiteral("Left Icon")), 0, 0);
  grid->addWidget(AddIconList(icons, topicBindings_, QStringLiteral("cboLeftIcon"),
                              &ResearchTopicData::LeftIcon),
                  0, 1);
  grid->addWidget(MakeCaption(icons, QStringLiteral("Right Icon")), 1, 0);
  grid->addWidget(AddIconList(icons, topicBindings_, QStringLiteral("cboRightIcon"),
                              &ResearchTopicData::RightIcon),
                  1, 1);

  // Kinds are added in code order, so the combo index is the MenuIconKind value.
  cboMenuKind_ = new QComboBox(icons);
  cboMenuKind_->setObjectName(QStringLiteral("cboMenuKind"));
  for (int code = 0; code < kItemKindCount; ++code) {
    cboMenuKind_->addItem(FromBytes(std::string(ItemKindListText(code))));
  }
  cboMenuItem_ = new QComboBox(icons);
  cboMenuItem_->setObjectName(QStringLiteral("cboMenuItem"));
  cboMenuItem_->setMinimumWidth(220);
  txtModel1_ = AddModelBox(icons, topicBindings_, QStringLiteral("txtModel1"),
                           &ResearchTopicData::MenuModel1);
  txtModel2_ = AddModelBox(icons, topicBindings_, QStringLiteral("txtModel2"),
                           &ResearchTopicData::MenuModel2);
  grid->addWidget(MakeCaption(icons, QStringLiteral("Menu Icon:")), 2, 0);
  grid->addWidget(cboMenuKind_, 2, 1);
  grid->addWidget(cboMenuItem_, 3, 1);
  grid->addWidget(txtModel1_, 4, 1);
  grid->addWidget(txtModel2_, 5, 1);
  // The load step is empty because FillMenuIcon sets these two combos. This entry only colours
  // them against stock.
  topicBindings_.Add({[](const ResearchTopicData&) {},
                      [this](const ResearchTopicData& t, const ResearchTopicData& stock) {
                        ColourAgainstStock(cboMenuKind_, t.MenuIconKind == stock.MenuIconKind);
                        ColourAgainstStock(cboMenuItem_, t.MenuIconItem == stock.MenuIconItem);
                      }});
  // Any index change, including one made by code, reaches OnMenuKindChosen. FillMenuIcon blocks
  // the signal while it loads a topic.
  connect(cboMenuKind_, &QComboBox::currentIndexChanged, this, &ResearchEditor::OnMenuKindChosen);
  connect(cboMenuItem_, &QComboBox::activated, this, &ResearchEditor::OnMenuItemChosen);
  grid->addWidget(AddFlag(icons, topicBindings_, QStringLiteral("Major Research"),
                          QStringLiteral("chkMajor"), &ResearchTopicData::Major),
                  6, 1);
  grid->setColumnStretch(2, 1);
  layout->addWidget(icons);

  QGridLayout* messageGrid = nullptr;
  QGroupBox* message = MakeFrame(page, QStringLiteral("Completion Message:"), &messageGrid);
  cboMessage_ = new QComboBox(message);
  cboMessage_->setObjectName(QStringLiteral("cboMessage"));
  cboMessage_->setMinimumWidth(220);
  auto* edit = new QPushButton(QStringLiteral("Edit..."), message);
  edit->setObjectName(QStringLiteral("cmdEditMessage"));
  txtMessage_ = new QPlainTextEdit(message);
  txtMessage_->setObjectName(QStringLiteral("txtMessage"));
  txtMessage_->setReadOnly(true);
  txtMessage_->setMaximumHeight(80);
  messageGrid->addWidget(cboMessage_, 0, 0);
  messageGrid->addWidget(edit, 0, 1);
  messageGrid->addWidget(txtMessage_, 1, 0, 1, 3);
  messageGrid->setColumnStretch(2, 1);
  // As with the menu icon, the load step is empty because FillCompletionMessages fills and selects
  // the list. This entry only colours it and sets its default tag.
  topicBindings_.Add({[](const ResearchTopicData&) {},
                      [this](const ResearchTopicData& t, const ResearchTopicData& stock) {
                        ColourAgainstStock(cboMessage_,
                                           t.CompletionMessage == stock.CompletionMessage);
                        SetDefTag(cboMessage_, FromBytes(stock.CompletionMessage));
                      }});
  connect(cboMessage_, &QComboBox::activated, this, &ResearchEditor::OnCompletionChosen);
  connect(edit, &QPushButton::clicked, this, &ResearchEditor::EditCompletionMessage);
  layout->addWidget(message);
  layout->addStretch(1);
  NumberHelpIds(page, 301);
  return page;
}

// ---------------------------------------------------------------------------------------------
// The menu picture

void ResearchEditor::FillMenuIcon(const ResearchTopicData& topic) {
  // The blocker keeps setCurrentIndex from running OnMenuKindChosen, which would write to the
  // topic while it is only being shown.
  const QSignalBlocker blockKind(cboMenuKind_);
  // A kind outside 0 to kItemKindCount-1 is shown as kind 0.
  const int kind =
      topic.MenuIconKind >= 0 && topic.MenuIconKind < kItemKindCount ? topic.MenuIconKind : 0;
  cboMenuKind_->setCurrentIndex(kind);
  FillChoices(cboMenuItem_, ResultTypeChoices(Session(), kind));
  // Index 0 is set first, so the chooser starts from its first entry rather than the previous
  // topic's choice.
  cboMenuItem_->setCurrentIndex(0);
  SelectKey(cboMenuItem_, FromBytes(topic.MenuIconItem));
  // Kind 0 is edited through the two model file boxes, and every other kind through the item list.
  cboMenuItem_->setVisible(kind != 0);
  txtModel1_->setVisible(kind == 0);
  txtModel2_->setVisible(kind == 0);
}

void ResearchEditor::OnMenuKindChosen(int kind) {
  ResearchTopicData* topic = topicBindings_.Editable();
  // An index of -1 arrives when the combo is cleared. Like having no editable topic, it leaves the
  // topic as it is.
  if (!topic || kind < 0) return;
  topic->MenuIconKind = static_cast<std::int16_t>(kind);
  FillChoices(cboMenuItem_, ResultTypeChoices(Session(), kind));
  cboMenuItem_->setCurrentIndex(0);
  // If the topic's current item is not in the new kind's list, it is replaced. Kind 0 gets "0" and
  // any other kind gets the key of the first choice.
  if (!SelectKey(cboMenuItem_, FromBytes(topic->MenuIconItem))) {
    topic->MenuIconItem = kind == 0 ? "0" : ToBytes(cboMenuItem_->currentData().toString());
  }
  cboMenuItem_->setVisible(kind != 0);
  txtModel1_->setVisible(kind == 0);
  txtModel2_->setVisible(kind == 0);
  topicBindings_.Changed(1);
  ChangeDef();
}

void ResearchEditor::OnMenuItemChosen(int index) {
  ResearchTopicData* topic = topicBindings_.Editable();
  if (!topic || index < 0) return;
  // The kind is written again along with the item, so the stored pair always matches what the two
  // combos show.
  topic->MenuIconKind = static_cast<std::int16_t>(cboMenuKind_->currentIndex());
  // The item's data holds its key, which is stored; the displayed text is not.
  topic->MenuIconItem = ToBytes(cboMenuItem_->itemData(index).toString());
  topicBindings_.Changed(1);
  ChangeDef();
}

// ---------------------------------------------------------------------------------------------
// The completion message

void ResearchEditor::FillCompletionMessages(const ResearchTopicData& topic) {
  // The blocker keeps the clear and the refill from reaching OnCompletionChosen.
  const QSignalBlocker block(cboMessage_);
  cboMessage_->clear();
  for (const std::string& id : CompletionMessageChoices(Session())) {
    // Each entry's text and data are both the message ID, so OnCompletionChosen can read the ID
    // from itemText.
    cboMessage_->addItem(FromBytes(id), FromBytes(id));
  }
  // findData gives -1 for an ID that is not in the list, which leaves nothing selected.
  cboMessage_->setCurrentIndex(cboMessage_->findData(FromBytes(topic.CompletionMessage)));
  // The box is cleared first because ShowMessageText leaves it untouched when the ID is in neither
  // data set.
  txtMessage_->clear();
  ShowMessageText(topic.CompletionMessage);
}

void ResearchEditor::ShowMessageText(const std::string& id) {
  // "0" names no message, so the text box is emptied.
  if (id == "0") {
    txtMessage_->clear();
    return;
  }
  const tb::Session& session = Session();
  // The project set is searched before the standard set, so a project copy of a message is shown
  // ahead of the stock one.
  for (const DataSet* set : {&session.ProjectSet, &session.StandardSet}) {
    const int index = FindById(*set, ComponentKind::Message, id);
    // FindById results below 1 mean the ID is not in that set.
    if (index < 1) continue;
    txtMessage_->setPlainText(
        FromBytes(MessageBoxText(set->Messages.Items[static_cast<std::size_t>(index)])));
    return;
  }
}

void ResearchEditor::OnCompletionChosen(int index) {
  ResearchTopicData* topic = topicBindings_.Editable();
  if (!topic || index < 0) return;
  // The item text is the message ID, as set up in FillCompletionMessages.
  topic->CompletionMessage = ToBytes(cboMessage_->itemText(index));
  topicBindings_.Changed(1);
  ShowMessageText(topic->CompletionMessage);
  ChangeDef();
}

void ResearchEditor::EditCompletionMessage() {
  tb::Session& session = Session();
  const ResearchTopicData* topic = CurrentTopic();
  if (!topic) return;
  const std::string id = topic->CompletionMessage;
  // An ID that names no item, such as "0", cannot be edited.
  if (!NamesItem(id)) {
    SetStatus("4|No message template specified");
    return;
  }
  // Only a project copy can be edited. A message that exists only in the standard set must first
  // be copied into the project, with the user's consent.
  int element = FindById(session.ProjectSet, ComponentKind::Message, id);
  if (element < 1) {
    if (FindById(session.StandardSet, ComponentKind::Message, id) < 1) {
      QApplication::beep();
      SetStatus("5|Internal error: Could not locate this message template for editing.");
      return;
    }
    if (!AskYesNo(
            "This message type must be added to your project before it can be edited.  Would you "
            "like to do that now?")) {
      session.WriteLog("]Operation cancelled");
      return;
    }
    // A failed copy (element below 1) ends the edit without further notice.
    element = CopyStandardToProject(session, ComponentKind::Message, id);
    if (element < 1) return;
    MarkChanged(session, session.ProjectSet, 14, 2);
    // The message list is rebuilt and re-ghosted, so the new project copy appears there before it
    // is selected below.
    messages_->BuildProjectList();
    messages_->RefreshGhosting();
  }
  SetCurMesg(element);
  ChangeTab(6);
}

// ---------------------------------------------------------------------------------------------
// Prerequisites

void ResearchEditor::ListPrerequisites() {
  const ResearchTopicData* topic = CurrentTopic();
  // The blocker keeps the clear from firing itemSelectionChanged and so calling ShowPrerequisite.
  const QSignalBlocker block(lstPreReqs_);
  lstPreReqs_->clear();
  // Reloading the list drops any unsaved new row and any selection.
  MyPR = 0;
  newPreReq_ = false;
  preRow_->hide();
  if (!topic) return;
  for (std::size_t i = 0; i < topic->Prerequisites.size(); ++i) {
    // Each row is created empty and then named by its 1-based number.
    new QListWidgetItem(lstPreReqs_);
    ShowPrerequisiteName(static_cast<int>(i) + 1);
  }
}

void ResearchEditor::ShowPrerequisiteName(int n) {
  const ResearchTopicData* topic = CurrentTopic();
  QListWidgetItem* item = lstPreReqs_->item(n - 1);
  // n is 1-based. The unsaved new row (n equal to size+1) is rejected, so it keeps its "New
  // Prerequisite" text.
  if (!topic || !item || n > static_cast<int>(topic->Prerequisites.size())) return;
  const tb::Session& session = Session();
  const PrerequisiteEntry& entry = topic->Prerequisites[static_cast<std::size_t>(n - 1)];
  item->setText(FromBytes(PrerequisiteName(session, entry.Kind, entry.ID)));
  item->setIcon(IconSet::Shared().Component(PrerequisiteIcon(session, entry.Kind, entry.ID)));
}

bool ResearchEditor::NewPrerequisiteShown() const {
  const ResearchTopicData* topic = CurrentTopic();
  // The new row is always last. With 3 stored entries it is number 4, so this is true only while
  // row 4 is shown.
  return topic && newPreReq_ && MyPR == static_cast<int>(topic->Prerequisites.size()) + 1;
}

void ResearchEditor::FillPrerequisiteChooser() {
  const ResearchTopicData* topic = CurrentTopic();
  // Index 1 of the type combo asks for structures, and index 0 for research topics. The current
  // topic's own ID is passed, or an empty string when there is no topic.
  FillChoices(cboPreItem_, PrerequisiteChoices(Session(), cboPreType_->currentIndex() == 1,
                                               topic ? topic->ID : std::string()));
}

void ResearchEditor::ShowPrerequisite(int n) {
  const ResearchTopicData* topic = CurrentTopic();
  const int stored = topic ? static_cast<int>(topic->Prerequisites.size()) : 0;
  // Valid numbers run from 1 to the stored count, plus one more while a new row exists. With 2
  // stored and a new row, 3 is still accepted. Any other number clears MyPR and hides the entry
  // row.
  if (!topic || n < 1 || n > stored + (newPreReq_ ? 1 : 0)) {
    MyPR = 0;
    preRow_->hide();
    return;
  }
  MyPR = n;
  // The new row names nothing yet: a topic, "- None -".
  const PrerequisiteEntry entry =
      n > stored ? PrerequisiteEntry{} : topic->Prerequisites[static_cast<std::size_t>(n - 1)];
  const bool structure = entry.Kind != kPrerequisiteTopic;
  {
    // The blocker keeps the type handler from refilling and resetting the chooser, which happens
    // just below anyway.
    const QSignalBlocker block(cboPreType_);
    cboPreType_->setCurrentIndex(structure ? 1 : 0);
  }
  FillPrerequisiteChooser();
  cboPreItem_->setCurrentIndex(0);
  // Chooser keys are a two-character prefix followed by the ID. OnPrerequisiteChosen strips the
  // same two characters.
  SelectKey(cboPreItem_, FromBytes((structure ? "Sx" : "Rs") + entry.ID));
  preRow_->show();
}

void ResearchEditor::OnPrerequisiteChosen(int index) {
  ResearchTopicData* topic = Busy() ? nullptr : CurrentTopic();
  const bool added = NewPrerequisiteShown();
  // A stored row is edited only while its number is still within the list. The new row is let
  // through separately.
  if (!topic || MyPR < 1 || index < 0 ||
      (!added && MyPR > static_cast<int>(topic->Prerequisites.size()))) {
    return;
  }
  // This assumes every key carries the two-character prefix added in ShowPrerequisite.
  const std::string id = ToBytes(cboPreItem_->itemData(index).toString()).substr(2);
  const int kind = cboPreType_->currentIndex();
  // A topic naming itself is refused, and the row is redrawn from what is stored.
  if (kind == kPrerequisiteTopic && id == topic->ID) {
    SetStatus("4|A research topic cannot be its own prerequisite");
    ShowPrerequisite(MyPR);
    return;
  }
  if (added) {
    // The new row is stored once it names an item: an empty entry is never kept.
    if (!NamesItem(id)) return;
    // Before the push, MyPR is size+1, so after it MyPR-1 is the new last index. For example, 2
    // stored gives MyPR 3, size 3 after the push, and index 2.
    topic->Prerequisites.push_back({});
    newPreReq_ = false;
  }
  PrerequisiteEntry& entry = topic->Prerequisites[static_cast<std::size_t>(MyPR - 1)];
  entry.Kind = static_cast<std::int16_t>(kind);
  entry.ID = id;
  MarkTopic(1);
  // Naming the row replaces the "New Prerequisite" text with the chosen item's name and icon.
  ShowPrerequisiteName(MyPR);
}

void ResearchEditor::AddPrerequisite() {
  const ResearchTopicData* topic = Busy() ? nullptr : CurrentTopic();
  if (!topic) return;
  // A row of its own, selected at once so that the choosers below edit it; the topic keeps
  // it only when an item is chosen.
  if (!newPreReq_) {
    newPreReq_ = true;
    new QListWidgetItem(QStringLiteral("New Prerequisite"), lstPreReqs_);
  }
  // newPreReq_ must already be true here, or ShowPrerequisite would reject n as past the stored
  // entries.
  const int n = static_cast<int>(topic->Prerequisites.size()) + 1;
  {
    // The blocker stops the selection signal from running ShowPrerequisite a second time.
    const QSignalBlocker block(lstPreReqs_);
    lstPreReqs_->setCurrentRow(n - 1);
  }
  ShowPrerequisite(n);
  cboPreItem_->setFocus();
}

void ResearchEditor::RemovePrerequisite() {
  ResearchTopicData* topic = Busy() ? nullptr : CurrentTopic();
  if (!topic || MyPR < 1) return;
  // The unsaved row is removed without asking because the topic never held it.
  if (NewPrerequisiteShown()) {
    // The new row was never stored: it just goes.
    newPreReq_ = false;
    const QSignalBlocker block(lstPreReqs_);
    delete lstPreReqs_->takeItem(MyPR - 1);
    ShowPrerequisite(0);
    return;
  }
  // A selected row past the stored entries has nothing to remove.
  if (MyPR > static_cast<int>(topic->Prerequisites.size())) return;
  if (!AskYesNo("Remove this prerequisite?")) return;
  // The name is read before the erase, for the status message.
  const std::string text = ToBytes(lstPreReqs_->item(MyPR - 1)->text());
  topic->Prerequisites.erase(topic->Prerequisites.begin() + (MyPR - 1));
  MarkTopic(1);
  SetStatus("1|Removed the prerequisite \"" + text);
  {
    const QSignalBlocker block(lstPreReqs_);
    delete lstPreReqs_->takeItem(MyPR - 1);
    // The selection stays at the same position, which now holds the next entry. If the last entry
    // was removed, nothing is selected. For example, removing entry 3 of 3 leaves a count of 2,
    // and ShowPrerequisite(3) then hides the entry row.
    if (MyPR <= lstPreReqs_->count()) lstPreReqs_->setCurrentRow(MyPR - 1);
  }
  ShowPrerequisite(MyPR);
}

}  // namespace tb::app
