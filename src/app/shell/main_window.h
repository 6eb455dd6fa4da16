#pragma once

// The main window: a strip at the top-left corner with the menus, the module bar, the help
// panel and the status bar. It owns the project commands (new, load, save, save as, recent
// files, exit), the auto-save count-down, the log flush and the help tracker.

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <string>
#include <vector>

#include "core/help_texts.h"
#include "core/session.h"
#include "data/database_dumps.h"
#include "data/stats_import.h"
#include "shell/changes_window.h"

namespace tb::app {

class EditorHub;
class StatusPanel;

// A button of the module bar: its key, the editor's module number and its tool tip.
struct ModuleButton {
  QString Key;
  int Module;
  int IconKind;
  int IconValue;
  QString ToolTip;
};

// The module bar's buttons in order (a separator follows "Sensors").
const std::vector<ModuleButton>& ModuleButtons();

class MainWindow final : public QMainWindow {
  Q_OBJECT

 public:
  MainWindow(Session& session, EditorHub& editors, QWidget* parent = nullptr);
  ~MainWindow() override;

  // "<icon digit>|<text>[|<seconds>]" into the "Msg" panel; refreshes "File" and "Mode".
  void SetStatus(const std::string& message);
  // Starts the help tracker and the log flush (the end of start-up).
  void StartTimers();

  // Project commands. Save returns true when the project was written.
  void NewProject();
  void LoadProject();
  bool SaveProject(bool saveAs);
  bool SaveProjectAsText(std::string name);
  void OpenRecentFile(int number);  // 1-based position in the recent-file list
  void ExitProgram();               // the "E&xit KVTB 2.0" question, then close
  // Rebuilds the recent-file items of the File menu.
  void ShowRecentFiles();
  // The "File" and "Mode" panels show the project's file name and standard.
  void RefreshPanels();

  // A change was stamped: the auto-save count-down starts again.
  void ProjectChanged();
  // One tick of the auto-save timer (every 5 seconds).
  void AutoSaveTick();
  float SaveDelay = 0;

  // "Import TXT Data" > "Weapons...", "Chassis..." ... (into the project) and "Rebuild
  // Database" > "Weapon Data..." ... (into the standard): the game's files of a kind into the
  // set.
  void ImportStats(bool intoStandard, ComponentKind kind = ComponentKind::Weapon);
  // "Save Database": writes the merged rows of a kind into the program folder (the file
  // "<file words> - <standard ID>.dtb"); an item whose rows are part of another file says so.
  void SaveDatabase(const DatabaseDump& item);
  // Debug > "Compact database..." and "Compare Data...".
  void CompactDatabase();
  void CompareData();

  // Tools > "Changes...": the window that lists what the project changes against stock.
  void ShowChanges();
  ChangesWindow* Changes() const { return changes_; }

  // A click on a module button.
  void ModuleClicked(int module);
  // Tools > "&Editors": opens the module's editor, or brings it to the front.
  void ShowEditor(int module);
  // One tick of the help tracker: the help text of the active editor's focused control (when
  // another control is focused), the idle fade, and the "Default Setting:" label.
  void HelpTick();
  // Puts the help text of the window's control `number` into the help panel (only when it
  // differs from what is shown).
  void ShowHelp(const std::string& window, int number);

  // The standard dialog in new-project mode (false when cancelled) and in change mode (also
  // the Mode panel's double click and the compile wizard's "Change..."). Tests may put their
  // own in; empty: the command goes on without the dialog.
  std::function<bool()> ChooseStandardForNewProject;
  std::function<void()> ChangeStandard;

  // Widgets the tests look at.
  StatusPanel* MessagePanel() const { return msgPanel_; }
  QLabel* FilePanel() const { return filePanel_; }
  QLabel* ModePanel() const { return modePanel_; }
  QLabel* VersionPanel() const { return verPanel_; }
  QTextEdit* HelpPanel() const { return txtHelp_; }
  QLabel* DefaultLabel() const { return lblDefV_; }
  unsigned HelpColour() const { return helpColour_; }  // 0xRRGGBB of the help text
  QToolBar* ModuleBar() const { return barModules_; }
  QToolButton* ModuleButtonOf(const QString& key) const;
  QPushButton* CompileButton() const { return cmdModMake_; }
  QMenu* FileMenu() const { return fileMenu_; }
  QMenu* DebugMenu() const { return debugMenu_; }
  QList<QAction*> RecentFileActions() const { return recentActions_; }
  QTimer& LogTimer() { return logTimer_; }
  QTimer& SaveTimer() { return saveTimer_; }
  QTimer& HelpTimer() { return helpTimer_; }
  EditorHub& Editors() const { return editors_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void BuildModuleBar();
  void BuildHelpPanel();
  void BuildStatusBar();
  void UpdateModuleButton(int module);
  void SetHelpColour(unsigned rgb);
  // Asks about unsaved changes; false when the command must stop.
  bool AskSaveFirst(const std::string& question);

  Session& session_;
  EditorHub& editors_;
  SourceFileDialog importDialog_;  // keeps the folder of the last import
  QToolBar* barModules_ = nullptr;
  QPushButton* cmdModMake_ = nullptr;
  QTextEdit* txtHelp_ = nullptr;
  QLabel* lblDefV_ = nullptr;
  StatusPanel* msgPanel_ = nullptr;
  QLabel* filePanel_ = nullptr;
  QLabel* modePanel_ = nullptr;
  QLabel* verPanel_ = nullptr;
  QMenu* fileMenu_ = nullptr;
  QMenu* debugMenu_ = nullptr;
  QPointer<ChangesWindow> changes_;
  QAction* recentSeparator_ = nullptr;
  QAction* exitAction_ = nullptr;
  QList<QAction*> recentActions_;
  QTimer saveTimer_;
  QTimer logTimer_;
  QTimer helpTimer_;
  std::string dialogFolder_;
  std::string dialogFileName_;
  std::string exportFolder_;  // the folder of the last database tool's file
  HelpDatabase helpTexts_;
  QString lastHelpForm_;
  int lastHelpId_ = 0;
  int helpIdle_ = 0;
  unsigned helpColour_ = 0;
  bool modeClicked_ = false;
  bool closing_ = false;
  bool wasMinimized_ = false;
  bool shownBefore_ = false;
};

}  // namespace tb::app
