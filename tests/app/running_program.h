#pragma once

// A started program on a temporary copy of the shipped data, with scripted answers, and the
// small helpers the GUI tests use to click list items.

#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTreeWidget>
#include <string>

#include "core/clock.h"
#include "core/session.h"
#include "gui_fixture.h"
#include "scripted_interaction.h"
#include "shell/editor_hub.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "shell/standard_dialog.h"

namespace tb::test {

class RunningProgram {
 public:
  explicit RunningProgram(const std::string& commandLine = "") {
    program_.Interaction().Script = &Script;
    program_.Interaction().DialogDriver = [this](QDialog& dialog) { return TakeDefaults(dialog); };
    Started = program_.Start(Folder.Path(), commandLine) == StartupResult::Ready;
  }

  tb::Session& Session() { return program_.Session(); }
  app::MainWindow& Main() { return *program_.Main(); }
  app::EditorHub& Editors() { return *program_.Editors(); }
  app::Program& Program() { return program_; }
  std::string In(const std::string& name) const { return Folder.In(name).string(); }

  // Answers for the next boxes and dialogs.
  void Answer(tb::Answer answer) { Script.Answers.push_back(answer); }
  void ChooseFile(const std::string& path, int filterIndex = 1) {
    Script.FileResults.push_back({true, path, filterIndex});
  }
  // What a modal dialog does unless a test drives it itself: the standard dialog keeps the
  // project's standard, every other dialog is cancelled.
  int TakeDefaults(QDialog& dialog) {
    if (auto* standard = dynamic_cast<app::StandardDialog*>(&dialog)) {
      const auto found = standard->List()->findItems(
          QString::fromStdString(Session().ProjectSet.Standard), Qt::MatchFixedString);
      if (!found.isEmpty()) standard->List()->setCurrentItem(found.first());
      standard->Confirm();
    }
    return dialog.result();
  }

  std::string LastMessage() const {
    return Script.Messages.empty() ? std::string() : Script.Messages.back().Text;
  }

  TempProgramFolder Folder;
  FixedClock Clock;
  ScriptedInteraction Script;
  bool Started = false;

 private:
  app::Program program_{Clock};  // last: its windows go before the script and the clock
};

// The item of a menu of the window's menu bar, by captions; nullptr when there is none.
inline QAction* MenuAction(QMainWindow& window, const QString& menu, const QString& caption) {
  for (QAction* top : window.menuBar()->actions()) {
    if (top->text() != menu || !top->menu()) continue;
    for (QAction* action : top->menu()->actions()) {
      if (action->text() == caption) return action;
    }
  }
  return nullptr;
}

inline void ClickItem(QTreeWidget* list, QTreeWidgetItem* item) {
  list->scrollToItem(item);
  const QRect rect = list->visualItemRect(item);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// The texts of one column of a list, top to bottom.
inline QStringList ColumnTexts(const QTreeWidget* list, int column) {
  QStringList texts;
  for (int i = 0; i < list->topLevelItemCount(); ++i) texts << list->topLevelItem(i)->text(column);
  return texts;
}

}  // namespace tb::test
