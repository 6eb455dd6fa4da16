#pragma once

// "Import Saved Data": reads another saved file into a set of its own and moves chosen items of
// it into the project. The left list holds what the file has, the right one what will be
// imported; "Import Data" copies the right list (asking about IDs the project uses already).

#include <QDialog>
#include <functional>
#include <vector>

#include "data/data_set.h"
#include "data/project_import.h"

class QLabel;
class QPushButton;
class QTabBar;
class QTreeWidget;

namespace tb::app {

class EditorHub;

class ImportDialog final : public QDialog {
  Q_OBJECT

 public:
  ImportDialog(tb::Session& session, QWidget* parent = nullptr);

  // "Browse File...": chooses a file and lists its items. False when no file was chosen (the
  // lists stay as they were).
  bool Browse();
  // "Add ->" / "<- Skip" (side 0 from the left list, 1 from the right).
  void MoveSelected(int side);
  // "Add All ->" / "<- Skip All": every row of the selected row's kind.
  void MoveAllOfKind(int side);
  // "Import Data": copies the right list into the project and closes; stays open on a Cancel.
  void ImportChosen();

  QTreeWidget* List(int side) const { return lists_[side]; }
  QLabel* FoundCaption() const { return lblFound_; }
  QTabBar* Tabs() const { return tabs_; }
  QPushButton* MoveButton(int side) const { return cmdMove_[side]; }
  QPushButton* MoveAllButton(int side) const { return cmdMoveAll_[side]; }
  QPushButton* ImportButton() const { return cmdAddWeps_; }
  QPushButton* BrowseButton() const { return cmdImport_; }

  // Set around the copy, so that open editors do not react to each change on its own.
  std::function<void(bool)> SetBusy;

 private:
  void Clicked(int side);
  void MoveRow(int side, int row);
  void UpdateButtonsAfterMove(int side);

  tb::Session& session_;
  DataSet importSet_;
  std::vector<ImportRow> rows_;
  std::string folder_;
  QTabBar* tabs_ = nullptr;
  QLabel* lblFound_ = nullptr;
  QTreeWidget* lists_[2] = {};
  QPushButton* cmdImport_ = nullptr;
  QPushButton* cmdMove_[2] = {};
  QPushButton* cmdMoveAll_[2] = {};
  QPushButton* cmdAddWeps_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
};

// Tools > "Import Data...": the dialog, modally over the main window, when a file was chosen;
// then the open editors reload the project.
void ImportFromSavedFile(EditorHub& hub);

}  // namespace tb::app
