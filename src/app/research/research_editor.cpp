/*
 * Edits two record kinds, research topics and research messages, each with its own stock/project
 * list pair and its own bindings. A selection in either list reaches OnCurrentChanged, which
 * stores the element and refills the matching pages. ChangeData fills every topic page under the
 * Busy flag and then recolours against stock through ChangeDef. FollowProject refreshes the topic
 * choosers when other kinds are relisted, and refreshes a message's list of referring topics when
 * topics change. A Calibrate menu picks a research rate, which turns a topic's points into a time
 * text shown next to its cost.
 */
#include "research/research_editor.h"

#include <QActionGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "core/session.h"
#include "data/data_set.h"
#include "data/icon_table.h"
#include "research/research_editing.h"
#include "shell/edit_helpers.h"
#include "shell/editor_hub.h"
#include "shell/icons.h"
#include "shell/text_codec.h"

namespace tb::app {

namespace {

// Kind 13 serves topics and kind 14 messages, both as change kinds and as icon kinds.
constexpr int kTopicKind = 13;
constexpr int kMessageKind = 14;
constexpr int kMinimumHeight = 380;  // 5700 twips

KindListSpec TopicListSpec() {
  KindListSpec spec = ListSpecOf(ComponentKind::Topic);
  spec.TypeDigits = 0;
  spec.BlankBeforeName = true;
  spec.HasSortByType = false;
  spec.StockListCaption = QStringLiteral("Default Research Topics:");
  spec.ProjectCaption = QStringLiteral("Custom Topics:");
  spec.NameMarkMode = 2;
  spec.LogName = "formResch";
  // Left empty here because the real IconOf needs the session, which Build supplies.
  spec.IconOf = nullptr;
  spec.AddCaption = QStringLiteral("<- Add Topic");
  spec.RemoveCaption = QStringLiteral("Remove Topic ->");
  spec.AlreadyUsedQuestion =
      "This research topic already exists in your mod.  Do you want to re-set it to its default "
      "values?";
  spec.AlreadyUsedIcon = MessageIcon::Question;
  spec.ReplacingStatus = "";
  spec.AddingStatus = "";
  spec.RemoveQuestion = "Remove this research topic from your mod?";
  spec.RemoveIcon = MessageIcon::Question;
  spec.NoDefaultText = "This research topic has no default data to reset to.";
  spec.ResetQuestion = "Re-set this research topic to its default values?";
  spec.DeleteAllQuestion =
      "Delete all customized research topics?  (Other data in this project will remain intact)";
  spec.DeletedAllStatus = "1|Deleted all customized research topics";
  spec.NewCaption = QStringLiteral("New Topic");
  spec.NewId = "R-New-Topic";
  spec.NewName = "New Research Topic";
  spec.DuplicateFullStatus = "5|Cannot add any more research topics to this project";
  spec.DefaultEntryError = "4|Internal error:  Could not load default entry for %1";
  spec.ListEntryError = "4|Internal error:  Could not load list entry for %1";
  spec.ListErrorsAsStatus = true;
  spec.ExportedStatus = "1|Exported research topics to disk";
  return spec;
}

KindListSpec MessageListSpec() {
  // The message spec starts from the topic spec. Whatever is not overridden below, such as
  // NameMarkMode 2, LogName, TypeDigits and ListErrorsAsStatus, is inherited.
  KindListSpec spec = TopicListSpec();
  spec.Kind = ComponentKind::Message;
  spec.ChangeKind = kMessageKind;
  spec.IconKind = kMessageKind;
  spec.KeyCode = "Ms";
  spec.BlankBeforeName = false;
  // The capacity comes from the message kind, not from the topic spec it was copied from.
  spec.Capacity = KindInfo(ComponentKind::Message).Capacity;
  spec.StockListCaption = QStringLiteral("Default Messages:");
  spec.ProjectCaption = QStringLiteral("Custom Messages:");
  spec.AddCaption = QStringLiteral("<- Add");
  spec.RemoveCaption = QStringLiteral("Remove ->");
  spec.AlreadyUsedQuestion =
      "This message type already exists in your mod.  Do you want to re-set it to its default "
      "values?";
  spec.RemoveQuestion = "Remove this message type from your mod?";
  spec.NoDefaultText = "This message type has no default data to reset to.";
  spec.ResetQuestion = "Re-set this message type to its default values?";
  spec.DeleteAllQuestion =
      "Delete all customized message types?  (Other data in this project will remain intact)";
  spec.DeletedAllStatus = "1|Deleted all customized message types";
  spec.NewCaption = QStringLiteral("New Message");
  spec.NewId = "RES_NEW_MSG";
  spec.NewName = "RES_NEW_MSG";
  spec.DuplicateFullStatus = "5|Cannot add any more message types to this project";
  spec.DefaultEntryError = "4|Internal error:  Could not load default message type %1";
  spec.ListEntryError = "4|Internal error:  Could not load message type %1";
  spec.ExportedStatus = "1|Exported message types to disk";
  return spec;
}

// Element 0 and any out-of-range element give nullptr, so slot 0 is never handed out. With 5
// items, elements 1 to 4 are valid.
template <class Record>
Record* ElementOf(std::vector<Record>& items, int element) {
  if (element < 1 || element >= static_cast<int>(items.size())) return nullptr;
  return &items[static_cast<std::size_t>(element)];
}

}  // namespace

// Signals are blocked while the combo is rebuilt, so clearing and refilling it run no handlers.
// Each item carries its Key as data for SelectKey.
void FillChoices(QComboBox* combo, const std::vector<ItemChoice>& choices) {
  const QSignalBlocker block(combo);
  combo->clear();
  for (const ItemChoice& choice : choices) {
    combo->addItem(IconSet::Shared().Component(choice.Icon), FromBytes(choice.Text),
                   FromBytes(choice.Key));
  }
}

// A missing key returns false and leaves the selection as it was. A found one is selected with
// signals blocked.
bool SelectKey(QComboBox* combo, const QString& key) {
  const int index = combo->findData(key);
  if (index < 0) return false;
  const QSignalBlocker block(combo);
  combo->setCurrentIndex(index);
  return true;
}

ResearchEditor::ResearchEditor(EditorHub& hub, QWidget* parent)
    : EditorWindow(hub, kModuleResearch, QStringLiteral("formResch"), QStringLiteral("Topics"),
                   parent),
      topicBindings_(this,
                     {[this] { return Busy() ? nullptr : CurrentTopic(); },
                      [this]() -> const ResearchTopicData& { return StockTopic(); },
                      [this](int mode) { MarkTopic(mode); }, [this] { UpdateCostAndTime(); }}),
      messageBindings_(this, {[this] { return Busy() ? nullptr : CurrentMessage(); },
                              [this]() -> const ResearchMessageData& { return StockMessage(); },
                              [this](int mode) {
                                MarkChanged(Session(), Session().ProjectSet, kMessageKind, mode);
                              },
                              {}}) {
  setWindowTitle(QStringLiteral("Research Editor"));
}

ResearchEditor::~ResearchEditor() = default;

void ResearchEditor::Build() {
  KindListSpec topicSpec = TopicListSpec();
  const tb::Session* session = &Session();
  // The icon comes from kind 13 with a variant taken from the topic name. The flagged form is used
  // only for project rows with Ignore set.
  topicSpec.IconOf = [session](const RecordSummary& row, bool custom) {
    return IconIndex(session->Master.Icons, kTopicKind, TopicIconVariant(row.Name),
                     custom && row.Ignore ? 1 : 0, 0);
  };
  topics_ = AddListPair(topicSpec);
  AddListTab(QStringLiteral("&Research"), topics_, 100);
  AddEditTab(QStringLiteral("&Edit"), BuildEditPage(), topics_, 200);
  AddEditTab(QStringLiteral("&Menu Options"), BuildMenuPage(), topics_, 300);
  AddEditTab(QStringLiteral("&Results"), BuildResultsPage(), topics_, 400);
  KindListSpec messageSpec = MessageListSpec();
  messageSpec.IconOf = [session](const RecordSummary& row, bool custom) {
    return IconIndex(session->Master.Icons, kMessageKind, 0, custom && row.Ignore ? 1 : 0, 0);
  };
  messages_ = AddListPair(messageSpec);
  AddListTab(QStringLiteral("&Messages"), messages_, 500);
  AddEditTab(QStringLiteral("Edit"), BuildMessagePage(), messages_, 600);
  // Tabs are numbered in the order added (Research, Edit, Menu Options, Results, Messages, Edit),
  // so 0 is the topic list and 4 is the message list.
  Tabs()->setTabIcon(0, IconSet::Shared().Component(84));
  Tabs()->setTabIcon(4, IconSet::Shared().Component(102));
  // The prerequisite and result choosers list the topics of the project.
  connect(topics_, &ItemLists::RecordsChanged, this, [this] {
    if (CurrentTopic()) ChangeData();
  });
  // A change in the message list also refills the current topic, because its completion-message
  // chooser lists messages.
  connect(messages_, &ItemLists::RecordsChanged, this, [this] {
    if (CurrentTopic()) ChangeData();
  });
  // A change in stock state only recolours and does not refill.
  connect(topics_, &ItemLists::StockStateChanged, this, [this] { ChangeDef(); });
  connect(messages_, &ItemLists::StockStateChanged, this, [this] { ChangeMesgData(); });
  BuildMenus();
  SetMinimumWindowHeight(kMinimumHeight);
  resize(820, 460);
}

void ResearchEditor::BuildMenus() {
  BuildFileMenu({{QStringLiteral("New Research Topics"), [this] { topics_->DeleteAll(); }},
                 {QStringLiteral("New Message Types"), [this] { messages_->DeleteAll(); }}},
                {QStringLiteral("Export Research Topics..."), [this] { topics_->Export(); }},
                QStringLiteral("New Project"));
  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  QMenu* duplicate = edit->addMenu(QStringLiteral("&Duplicate"));
  duplicate->addAction(QStringLiteral("Current Research Topic"), this,
                       [this] { topics_->DuplicateCurrent(); });
  duplicate->addAction(QStringLiteral("Current Message Type"), this,
                       [this] { messages_->DuplicateCurrent(); });
  calibrateMenu_ = edit->addMenu(QStringLiteral("Calibrate"));
  calibrateMenu_->setObjectName(QStringLiteral("mnuCalibrate"));
  auto* group = new QActionGroup(calibrateMenu_);
  // There is one checkable action per rate, exclusive within the group. Action i selects entry i +
  // 1.
  for (std::size_t i = 0; i < kResearchRates.size(); ++i) {
    QAction* action = calibrateMenu_->addAction(FromBytes(std::string(kResearchRates[i].Caption)));
    action->setCheckable(true);
    group->addAction(action);
    connect(action, &QAction::triggered, this, [this, i] { ChooseRate(static_cast<int>(i) + 1); });
  }
}

void ResearchEditor::LoadDefItems(bool force) {
  const std::int32_t stamp = Session().StandardInfo.LoadStamp;
  // A reload is skipped only when it is not forced and the stamp is unchanged and nonzero; a stamp
  // of 0 always reloads. The base class is then called with force set, so it does not check again.
  if (!force && LastSDB == stamp && LastSDB != 0) return;
  Session().WriteLog("formResch.LoadDef[");
  EditorWindow::LoadDefItems(true);
  Session().WriteLog("]Default list updated");
}

void ResearchEditor::FollowProject(const KindChanges& changes) {
  EditorWindow::FollowProject(changes);
  // The choosers list records of these kinds, so any relisting among them refills them for the
  // current topic.
  if (CurrentTopic() &&
      changes.Relisted({1, 2, 3, 4, 5, 6, 7, 8, 9, kTopicKind, kMessageKind, 15})) {
    RefreshChoosers();
  }
  // A topic change may change which topics refer to the current message, so that list is rebuilt.
  if (const ResearchMessageData* message = CurrentMessage();
      message && changes.Touches({kTopicKind})) {
    ListRefTopics(message->ID);
  }
}

void ResearchEditor::RefreshChoosers() {
  const ResearchTopicData* topic = CurrentTopic();
  if (!topic) return;
  const bool wasBusy = Busy();
  SetBusy(true);
  FillMenuIcon(*topic);
  FillCompletionMessages(*topic);
  FillFunctions(*topic);
  // Each prerequisite slot's name is shown again, counting from 1.
  for (int n = 1; n <= static_cast<int>(topic->Prerequisites.size()); ++n) ShowPrerequisiteName(n);
  // Only a selected prerequisite or result, one above 0, gets its detail shown again.
  if (MyPR > 0) ShowPrerequisite(MyPR);
  if (MyResult > 0) ShowResult(MyResult);
  SetBusy(wasBusy);
}

// ---------------------------------------------------------------------------------------------
// The current items

int ResearchEditor::getCurData() const {
  // Before Build creates the lists there is no current element, so 0 is returned.
  return topics_ ? topics_->Current() : 0;
}

void ResearchEditor::SetCurData(int element) {
  if (topics_) topics_->SetCurrent(element);
}

int ResearchEditor::getCurMesg() const {
  return messages_ ? messages_->Current() : 0;
}

void ResearchEditor::SetCurMesg(int element) {
  if (messages_) messages_->SetCurrent(element);
}

ResearchTopicData* ResearchEditor::CurrentTopic() const {
  return ElementOf(Session().ProjectSet.Topics.Items, getCurData());
}

ResearchMessageData* ResearchEditor::CurrentMessage() const {
  return ElementOf(Session().ProjectSet.Messages.Items, getCurMesg());
}

// The stock version of the current topic; the topic itself when it has none.
const ResearchTopicData& ResearchEditor::StockTopic() const {
  const ResearchTopicData* topic = CurrentTopic();
  const int stock = topic ? FindById(Session().StandardSet, ComponentKind::Topic, topic->ID) : -1;
  if (stock >= 1) return Session().StandardSet.Topics.Items[static_cast<std::size_t>(stock)];
  // ChangeDef and the bindings reach this only with a current topic. With no stock record, the
  // topic is its own stock.
  return *topic;
}

const ResearchMessageData& ResearchEditor::StockMessage() const {
  const ResearchMessageData* message = CurrentMessage();
  const int stock =
      message ? FindById(Session().StandardSet, ComponentKind::Message, message->ID) : -1;
  if (stock >= 1) return Session().StandardSet.Messages.Items[static_cast<std::size_t>(stock)];
  return *message;
}

// Uses the same rule as StockTopic: an index of 1 or more means a stock record exists.
bool ResearchEditor::CurrentHasStock() const {
  const ResearchTopicData* topic = CurrentTopic();
  return topic && FindById(Session().StandardSet, ComponentKind::Topic, topic->ID) >= 1;
}

void ResearchEditor::MarkTopic(int mode) {
  MarkChanged(Session(), Session().ProjectSet, kTopicKind, mode);
}

bool ResearchEditor::AskYesNo(const std::string& text) {
  Message question;
  question.Text = text;
  question.Buttons = MessageButtons::YesNo;
  question.Icon = MessageIcon::Question;
  // Only Yes gives true. Any other answer counts as No.
  return Session().Ui.ShowMessage(question) == Answer::Yes;
}

void ResearchEditor::OnCurrentChanged(ItemLists& lists, int element) {
  if (&lists == topics_) {
    // The element is stored even when it is 0, but pages are refilled only for a real element.
    MyData = element;
    if (element > 0) ChangeData();
  } else if (&lists == messages_) {
    MyMesg = element;
    if (element > 0) ChangeMesgData();
  }
}

// ---------------------------------------------------------------------------------------------
// Filling the topic pages

void ResearchEditor::ChangeData() {
  tb::Session& session = Session();
  session.WriteLog("formResch.ChangeData[");
  const ResearchTopicData* topic = CurrentTopic();
  if (!topic) {
    session.WriteLog("]{\\cf12 Must first select a research topic to edit}");
    return;
  }
  const bool wasBusy = Busy();
  SetBusy(true);
  topicBindings_.Fill(*topic);
  FillMenuIcon(*topic);
  FillCompletionMessages(*topic);
  ListPrerequisites();
  FillFunctions(*topic);
  ListResults();
  // Colouring runs after every fill so it sees the filled controls. Cost and time are computed
  // last, from the loaded points.
  ChangeDef();
  UpdateCostAndTime();
  SetBusy(wasBusy);
  session.WriteLog("]Now editing research topic {\\cf3 " + topic->Name + "}");
}

void ResearchEditor::ChangeDef() {
  const ResearchTopicData* topic = CurrentTopic();
  if (!topic) return;
  const bool wasBusy = Busy();
  SetBusy(true);
  topicBindings_.Colour(*topic, StockTopic());
  SetBusy(wasBusy);
}

void ResearchEditor::UpdateCostAndTime() {
  const ResearchTopicData* topic = CurrentTopic();
  if (!topic) return;
  // The cost depends only on the points. The time also depends on the chosen rate.
  txtCost_->setText(QString::number(ResearchCost(topic->ResearchPoints)));
  txtTime_->setText(FromBytes(ResearchTimeText(topic->ResearchPoints, ResearchRate())));
}

int ResearchEditor::ResearchRate() const {
  // Before any rate is chosen, rateEntry_ is 0 and the first table entry is used,
  // kResearchRates[0].
  const int entry = rateEntry_ < 1 ? 1 : rateEntry_;
  return kResearchRates[static_cast<std::size_t>(entry - 1)].PointsPerSecond;
}

void ResearchEditor::ChooseRate(int entry) {
  // Entries outside the table are ignored, which leaves both the rate and the checked action
  // unchanged.
  if (entry < 1 || entry > static_cast<int>(kResearchRates.size())) return;
  rateEntry_ = entry;
  // The menu's actions follow the table order, so entry n checks action n - 1.
  if (calibrateMenu_) calibrateMenu_->actions().at(entry - 1)->setChecked(true);
  UpdateCostAndTime();
}

// ---------------------------------------------------------------------------------------------
// The message page

void ResearchEditor::ChangeMesgData() {
  const ResearchMessageData* message = CurrentMessage();
  if (!message) return;
  const bool wasBusy = Busy();
  SetBusy(true);
  messageBindings_.Fill(*message);
  // Fields are filled before being coloured against the stock message.
  messageBindings_.Colour(*message, StockMessage());
  ListRefTopics(message->ID);
  SetBusy(wasBusy);
}

void ResearchEditor::ListRefTopics(const std::string& messageId) {
  lstMsgRefs_->clear();
  const tb::Session& session = Session();
  auto add = [this, &session](const ResearchTopicData& topic, bool stock) {
    auto* item = new QTreeWidgetItem(lstMsgRefs_, {FromBytes(topic.Name)});
    item->setData(0, kKeyRole, FromBytes("Rs" + topic.ID));
    item->setIcon(0, IconSet::Shared().Component(IconIndex(session.Master.Icons, kTopicKind,
                                                           TopicIconVariant(topic.Name),
                                                           !stock && topic.Ignore ? 1 : 0, 0)));
    // Stock topics are drawn in grey to set them apart from project topics.
    if (stock) item->setForeground(0, kGhostGrey);
  };
  const auto& project = session.ProjectSet.Topics.Items;
  // Slot 0 is skipped, as in ElementOf.
  for (std::size_t i = 1; i < project.size(); ++i) {
    if (project[i].CompletionMessage == messageId) add(project[i], false);
  }
  const auto& stock = session.StandardSet.Topics.Items;
  for (std::size_t i = 1; i < stock.size(); ++i) {
    // A stock topic is listed only when the project has no topic with its ID, so a topic that is
    // in both lists appears once, in its project version.
    if (stock[i].CompletionMessage == messageId &&
        FindById(session.ProjectSet, ComponentKind::Topic, stock[i].ID) < 0) {
      add(stock[i], true);
    }
  }
  // A placeholder line without a key fills an otherwise empty list.
  if (lstMsgRefs_->topLevelItemCount() == 0) {
    auto* item =
        new QTreeWidgetItem(lstMsgRefs_, {QStringLiteral("This message type is not used.")});
    item->setForeground(0, kGhostGrey);
  }
}

}  // namespace tb::app
