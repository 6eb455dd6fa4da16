#pragma once

// The compile wizard's first step, "Project Options": the archive's file name with Active /
// Inactive, the internal name, the priority, the standard compiled for, the required archives,
// the model files, the research check depth and the compile flags. Every edit goes into the
// project through the library as it is made.

#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace tb {
struct Session;
}

namespace tb::app {

class ProjectOptionsPage final : public QWidget {
  Q_OBJECT

 public:
  explicit ProjectOptionsPage(tb::Session& session, QWidget* parent = nullptr);

  // Fills every control from the project's fields (the wizard opens, a project was loaded).
  // The auto-complete box starts unticked; the register box shows its bit only while the
  // companion program is there.
  void UpdateData();
  // The boxes, the standard and the lists from the project again, the compile-flag boxes as the
  // user left them (the wizard comes back to the front). A box keeps its text, and its caret,
  // when it already says the same.
  void Refresh();
  // Rebuilds the required-archive and model-file lists, keeping their selections.
  void RefreshLists();
  // Shows the current standard's name.
  void ShowStandard();

  // A priority box left holding something that is not a priority shows the stored one again.
  void CommitPriority();
  // The "Check Research:  Lv." value (0 to 9).
  int ResearchDepth() const;

  // Opens the standard selection; empty while the program has none (the button is disabled).
  std::function<void()> ChangeStandard;

  QLineEdit* FileNameBox() const { return txtFileName_; }
  QRadioButton* ActiveOption() const { return optActive_; }
  QRadioButton* InactiveOption() const { return optInactive_; }
  QLineEdit* InternalNameBox() const { return txtInterName_; }
  QLineEdit* PriorityBox() const { return txtPriority_; }
  QCheckBox* AutoPriorityBox() const { return chkAuto_; }
  QLineEdit* StandardBox() const { return txtStandard_; }
  QPushButton* ChangeButton() const { return cmdChange_; }
  QListWidget* CorequisiteList() const { return lstCoreq_; }
  QPushButton* AddCorequisiteButton() const { return cmdAddCoreq_; }
  QPushButton* RemoveCorequisiteButton() const { return cmdRemoveCoreq_; }
  QLabel* CorequisiteInfoBox() const { return lblCoreqInfo_; }
  QListWidget* ModelList() const { return lstModels_; }
  QPushButton* AddModelButton() const { return cmdAddModel_; }
  QPushButton* RemoveModelButton() const { return cmdRemoveModel_; }
  QLineEdit* ModelBox() const { return txtModel_; }
  QLineEdit* ResearchLevelBox() const { return txtResearchLevel_; }
  QCheckBox* AutoCompleteBox() const { return chkAutoComplete_; }
  QCheckBox* RegisterBox() const { return chkRegister_; }
  QCheckBox* SortedFunctionsBox() const { return chkSortedFunctions_; }
  QCheckBox* FortressFixBox() const { return chkFortressFix_; }

 private:
  QWidget* BuildArchiveColumn();
  QWidget* BuildListColumn();
  void ShowActivity();
  void OnFileNameEdited(const QString& text);
  void OnActivityChosen(bool active);
  void OnInternalNameEdited(const QString& text);
  void OnCorequisiteSelected();
  void OnAddCorequisite();
  void OnRemoveCorequisite();
  void OnModelSelected();
  void OnModelEdited(const QString& text);
  void OnAddModel();
  void OnRemoveModel();
  void OnFlagClicked(int bit, bool on);
  void OnAutoCompleteClicked(bool on);
  void SelectCorequisite(int row);
  void SelectModel(int row);

  tb::Session& session_;
  bool filling_ = false;

  QLineEdit* txtFileName_ = nullptr;
  QRadioButton* optActive_ = nullptr;
  QRadioButton* optInactive_ = nullptr;
  QLineEdit* txtInterName_ = nullptr;
  QLineEdit* txtPriority_ = nullptr;
  QCheckBox* chkAuto_ = nullptr;
  QLineEdit* txtStandard_ = nullptr;
  QPushButton* cmdChange_ = nullptr;
  QListWidget* lstCoreq_ = nullptr;
  QPushButton* cmdAddCoreq_ = nullptr;
  QPushButton* cmdRemoveCoreq_ = nullptr;
  QLabel* lblCoreqInfo_ = nullptr;
  QListWidget* lstModels_ = nullptr;
  QPushButton* cmdAddModel_ = nullptr;
  QPushButton* cmdRemoveModel_ = nullptr;
  QLineEdit* txtModel_ = nullptr;
  QLineEdit* txtResearchLevel_ = nullptr;
  QCheckBox* chkAutoComplete_ = nullptr;
  QCheckBox* chkRegister_ = nullptr;
  QCheckBox* chkSortedFunctions_ = nullptr;
  QCheckBox* chkFortressFix_ = nullptr;
};

}  // namespace tb::app
