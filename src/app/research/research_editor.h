#pragma once

// The research editor ("Research Editor", module 10): research topics on tabs 1 to 4 and
// research messages on tabs 5 and 6, each family with its own pair of lists and current item.
// "&Edit" holds a topic's identity, cost and time, tech levels, flags and prerequisites;
// "&Menu Options" its icons, menu picture and completion message; "&Results" the items it
// makes available or obsolete and the upgrade function it applies. Topic changes are stamped
// on kind 13, message changes on kind 14.

#include <QPointer>
#include <string>
#include <vector>

#include "research/research_choices.h"
#include "research/research_message_data.h"
#include "research/research_topic_data.h"
#include "turrets/editor_window.h"
#include "turrets/record_bindings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace tb::app {

// Fills a chooser with entries (key in the item data) / selects the entry of a key (false and
// the selection unchanged when there is none).
void FillChoices(QComboBox* combo, const std::vector<ItemChoice>& choices);
bool SelectKey(QComboBox* combo, const QString& key);

class ResearchEditor final : public EditorWindow {
  Q_OBJECT

 public:
  explicit ResearchEditor(EditorHub& hub, QWidget* parent = nullptr);
  ~ResearchEditor() override;

  // The current message, the current prerequisite and result of the current topic (1-based,
  // 0 when none).
  int MyMesg = 0;
  int MyPR = 0;
  int MyResult = 0;

  ItemLists* Topics() const { return topics_; }
  ItemLists* Messages() const { return messages_; }
  int getCurData() const;
  void SetCurData(int element);
  int getCurMesg() const;
  void SetCurMesg(int element);

  void ChangeData() override;
  void ChangeDef() override;
  void ChangeMesgData();
  bool CurrentHasStock() const override;
  void LoadDefItems(bool force) override;
  // Every chooser follows the project: the items results, menu pictures and prerequisites can
  // name, the messages, the functions; the message page's topics.
  void FollowProject(const KindChanges& changes) override;

  // The research rate the time box uses (points per second) and the "Calibrate" entry ticked
  // (0 until one is chosen; the first then counts).
  int ResearchRate() const;
  void ChooseRate(int entry);

  // Tab 2: the prerequisites. "Add New" shows a new row (number count + 1) that the topic
  // keeps once an item is chosen for it.
  void ShowPrerequisite(int n);
  void AddPrerequisite();
  void RemovePrerequisite();
  // Tab 4: the results (a new row as with the prerequisites) and the upgrade function.
  void ShowResult(int n);
  void AddResult();
  void RemoveResult();
  void EditFunction();
  // Tab 3: the completion message opened on tab 6.
  void EditCompletionMessage();

 protected:
  void Build() override;
  void OnCurrentChanged(ItemLists& lists, int element) override;

 private:
  ResearchTopicData* CurrentTopic() const;
  ResearchMessageData* CurrentMessage() const;
  const ResearchTopicData& StockTopic() const;
  const ResearchMessageData& StockMessage() const;
  void MarkTopic(int mode);
  // A Yes/No question with the question icon; true for Yes.
  bool AskYesNo(const std::string& text);

  QWidget* BuildEditPage();
  QWidget* BuildMenuPage();
  QWidget* BuildResultsPage();
  QWidget* BuildMessagePage();
  void BuildMenus();

  void UpdateCostAndTime();
  void FillMenuIcon(const ResearchTopicData& topic);
  void OnMenuKindChosen(int kind);
  void OnMenuItemChosen(int index);
  void FillCompletionMessages(const ResearchTopicData& topic);
  void OnCompletionChosen(int index);
  void ShowMessageText(const std::string& id);

  // The choosers of the current topic filled again from the project, their choices kept.
  void RefreshChoosers();

  void ListPrerequisites();
  void ShowPrerequisiteName(int n);
  bool NewPrerequisiteShown() const;
  void FillPrerequisiteChooser();
  void OnPrerequisiteChosen(int index);

  void ListResults();
  bool NewResultShown() const;
  ResultEntry ShownResult() const;
  void OnResultTypeChosen(int kind);
  void OnResultItemChosen(bool newItem, int index);
  void ColourResultChooser(bool newItem);
  void FillFunctions(const ResearchTopicData& topic);
  void OnFunctionChosen(int index);
  void ShowFunctionDescription();

  void ListRefTopics(const std::string& messageId);

  ItemLists* topics_ = nullptr;
  ItemLists* messages_ = nullptr;
  RecordBindings<ResearchTopicData> topicBindings_;
  RecordBindings<ResearchMessageData> messageBindings_;
  int rateEntry_ = 0;
  QMenu* calibrateMenu_ = nullptr;
  bool newPreReq_ = false;  // the prerequisites list ends with a new row not stored yet
  bool newResult_ = false;  // the same for the results

  // Tab 2.
  QLineEdit* txtCost_ = nullptr;
  QLineEdit* txtLength_ = nullptr;
  QLineEdit* txtTime_ = nullptr;
  QListWidget* lstPreReqs_ = nullptr;
  QWidget* preRow_ = nullptr;
  QComboBox* cboPreType_ = nullptr;
  QComboBox* cboPreItem_ = nullptr;
  // Tab 3.
  QComboBox* cboMenuKind_ = nullptr;
  QComboBox* cboMenuItem_ = nullptr;
  QLineEdit* txtModel1_ = nullptr;
  QLineEdit* txtModel2_ = nullptr;
  QComboBox* cboMessage_ = nullptr;
  QPlainTextEdit* txtMessage_ = nullptr;
  // Tab 4.
  QListWidget* lstResults_ = nullptr;
  QWidget* resultRow_ = nullptr;
  QComboBox* cboResultType_ = nullptr;
  QComboBox* cboResultNew_ = nullptr;
  QComboBox* cboResultOld_ = nullptr;
  QComboBox* cboFunction_ = nullptr;
  QLabel* lblFuncTitle_ = nullptr;
  QLabel* lblFuncDetail_ = nullptr;
  // Tab 6.
  QComboBox* cboMovie_ = nullptr;
  std::array<QLineEdit*, 4> txtLines_{};
  QTreeWidget* lstMsgRefs_ = nullptr;
};

}  // namespace tb::app
