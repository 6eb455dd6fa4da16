#pragma once

// "Options / Configuration": edits a copy of the settings on its "Environment" and
// "Utilities" pages, with the versions of the program's formats and of the project
// ("Versions"). "Accept & Save" puts the copy in place and writes user.cfg. The about box is a
// dialog of its own (about_dialog.h).

#include <QDialog>
#include <array>

#include "core/settings.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace tb::app {

class EditorHub;

class OptionsDialog final : public QDialog {
  Q_OBJECT

 public:
  // `showFrame` 1 opens the "Environment" page, 2 "Utilities", 3 "Versions".
  OptionsDialog(EditorHub& hub, int showFrame, QWidget* parent = nullptr);

  const tb::Settings& WorkingCopy() const { return copy_; }

  // The three buttons.
  void AcceptAndSave();
  void UndoChanges();
  // "Browse..." of the game (0), the archive browser (1) or the model slicer (2).
  void Browse(int index);

  // Widgets the tests look at.
  QTabWidget* Pages() const { return tabs_; }
  QRadioButton* AdvancedOption() const { return optAdvanced_; }
  QCheckBox* ShowNullBox() const { return chkShowNull_; }
  QCheckBox* KeepLogBox() const { return chkKeepLog_; }
  QCheckBox* AutoSaveBox() const { return chkAutoSave_; }
  QLineEdit* AutoSaveMinutes() const { return txtAutoSave_; }
  QLineEdit* RecentFileCount() const { return txtMaxFiles_; }
  QLineEdit* ToolFolder(int index) const { return txtFolders_[static_cast<std::size_t>(index)]; }
  QLabel* CompanionState() const { return lblShellKva_; }
  QPlainTextEdit* ProjectInformation() const { return txtProject_; }
  QPushButton* AcceptButton() const { return cmdAccept_; }
  QPushButton* UndoButton() const { return cmdUndo_; }
  QPushButton* CancelButton() const { return cmdCancel_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* BuildEnvironmentPage();
  QWidget* BuildUtilitiesPage();
  QWidget* BuildVersionsPage();
  // The controls from the working copy.
  void ShowControls();
  void ShowAutoSaveBox();
  void ShowProjectInformation();

  EditorHub& hub_;
  tb::Settings copy_;
  bool filling_ = false;
  bool placed_ = false;
  QTabWidget* tabs_ = nullptr;
  QRadioButton* optSimple_ = nullptr;
  QRadioButton* optAdvanced_ = nullptr;
  QCheckBox* chkShowNull_ = nullptr;
  QCheckBox* chkKeepLog_ = nullptr;
  QCheckBox* chkAutoSave_ = nullptr;
  QLineEdit* txtAutoSave_ = nullptr;
  QLineEdit* txtMaxFiles_ = nullptr;
  std::array<QLineEdit*, 3> txtFolders_{};
  QLabel* lblShellKva_ = nullptr;
  QPlainTextEdit* txtProject_ = nullptr;
  QPushButton* cmdAccept_ = nullptr;
  QPushButton* cmdUndo_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
};

// Shows the dialog modally over the main window on page `showFrame` (1 "Environment").
void ShowOptions(EditorHub& hub, int showFrame);

}  // namespace tb::app
