#pragma once

// The program's side of the user-interaction interface: Qt message boxes and file dialogs,
// the main window's status bar and the loading window.

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "core/user_interaction.h"

namespace tb::app {

class LoadingWindow;

// A message box made from the library's message, not yet shown.
std::unique_ptr<QMessageBox> BuildMessageBox(const Message& message, QWidget* parent = nullptr);
Answer AnswerOf(int standardButton);

// "Description|*.ext|..." as Qt's name filters ("Description (*.ext)").
QStringList QtNameFilters(std::string_view filter);

class QtInteraction final : public UserInteraction {
 public:
  Answer ShowMessage(const Message& message) override;
  FileDialogResult ShowFileDialog(const FileDialogRequest& request) override;
  void SetStatus(const std::string& status) override;
  void DrawText(const std::string& text) override;
  void SetBusyPointer(bool busy) override;

  // Where status texts go (the main window's status bar once it exists).
  std::function<void(const std::string&)> StatusSink;
  LoadingWindow* Loading = nullptr;
  QWidget* DialogParent = nullptr;
  // When set, message boxes and file dialogs are answered by it instead (tests never block).
  UserInteraction* Script = nullptr;

 private:
  int busyDepth_ = 0;
};

inline const QString kProgramTitle = QStringLiteral("Tinkerbay");

}  // namespace tb::app
