#pragma once

// The standard selection dialog "Change KVTB Standard": the standard definitions of the
// program folder with the name and notes of the one selected. In new-project mode it picks the
// standard of a new project ("Create New"); in change mode it switches the project to another
// standard ("Convert").

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace tb {
struct Session;
}

namespace tb::app {

class StandardDialog final : public QDialog {
  Q_OBJECT

 public:
  enum class Mode { NewProject, Change };

  StandardDialog(tb::Session& session, Mode mode, QWidget* parent = nullptr);

  // The OK button: loads the selected standard into the project and closes the dialog;
  // nothing happens without a selection or when the switch is refused.
  void Confirm();

  QListWidget* List() const { return lstModes_; }
  QLabel* Explanation() const { return label1_; }
  QLabel* ModeName() const { return lblModeName_; }
  QLabel* Notes() const { return lblNotes_; }
  QPushButton* OkButton() const { return cmdOkay_; }
  QPushButton* CancelButton() const { return cmdCancel_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowDetails();

  tb::Session& session_;
  QLabel* label1_ = nullptr;
  QListWidget* lstModes_ = nullptr;
  QLabel* lblModeName_ = nullptr;
  QLabel* lblNotes_ = nullptr;
  QPushButton* cmdOkay_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  bool placed_ = false;
};

class EditorHub;

// Shows the dialog modally over the main window; true when the project now has the chosen
// standard. After a switch the open editors go over to the new standard.
bool ChooseStandard(EditorHub& hub, StandardDialog::Mode mode);

}  // namespace tb::app
