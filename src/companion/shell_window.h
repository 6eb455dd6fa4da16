#pragma once

// The window "Shell KVA": build and register an archive by hand ("Create a KVA"), or register
// an archive made earlier ("Utilities").

#include <QWidget>
#include <filesystem>

#include "companion/shell_options.h"
#include "core/user_interaction.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace tb::companion {

class EntryListBox;

// The options box text of "Options...".
extern const char* const kToolOptionsText;

// What a name box keeps of a typed text: a blank becomes "_", characters an internal name
// cannot hold are dropped, at most 13 characters.
QString NameBoxText(const QString& typed);

class ShellWindow : public QWidget {
  Q_OBJECT

 public:
  // `folder` is the companion's own folder (the archive tool beside it, the verbose output and
  // the scratch files in it).
  ShellWindow(std::filesystem::path folder, UserInteraction& ui, QWidget* parent = nullptr);

  const ShellOptions& Options() const { return options_; }

  QRadioButton* OptCreate = nullptr;
  QRadioButton* OptUtilities = nullptr;
  QStackedWidget* Pages = nullptr;
  QLineEdit* TxtFileName = nullptr;
  QLineEdit* TxtInterName = nullptr;
  QLineEdit* TxtPriority = nullptr;
  EntryListBox* Corequisites = nullptr;
  EntryListBox* ResourceLists = nullptr;
  EntryListBox* ExtraFiles = nullptr;
  QPushButton* CmdOptions = nullptr;
  QLineEdit* TxtInput = nullptr;
  QPushButton* CmdOpen = nullptr;
  QLineEdit* TxtOutput = nullptr;
  QPushButton* CmdCreate = nullptr;
  QPushButton* CmdExit = nullptr;
  QLabel* LblVersion = nullptr;

 private:
  QWidget* MakeCreatePage();
  QWidget* MakeUtilitiesPage();
  void ShowToolOptions();
  void OpenInput();
  void Create();
  void CreateArchive();
  void RegisterInput();

  std::filesystem::path folder_;
  UserInteraction& ui_;
  ShellOptions options_;
};

}  // namespace tb::companion
