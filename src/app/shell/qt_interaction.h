#pragma once

// The program's side of the user-interaction interface: Qt message boxes and file dialogs,
// the main window's status bar, the loading window and the compile's checklist window.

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
  QtInteraction();
  ~QtInteraction() override;

  Answer ShowMessage(const Message& message) override;
  FileDialogResult ShowFileDialog(const FileDialogRequest& request) override;
  void SetStatus(const std::string& status) override;
  // Prints into the open text window, else into the loading window.
  void DrawText(const std::string& text) override;
  // A loading-window style text window with this caption at the top-left corner, kept on top.
  void OpenTextWindow(const std::string& caption) override;
  void CloseTextWindow() override;
  void SetBusyPointer(bool busy) override;

  // The open text window (nullptr when none).
  LoadingWindow* TextWindow() const { return textWindow_.get(); }

  // Where status texts go (the main window's status bar once it exists).
  std::function<void(const std::string&)> StatusSink;
  LoadingWindow* Loading = nullptr;
  QWidget* DialogParent = nullptr;
  // When set, message boxes and file dialogs are answered by it instead (tests never block).
  UserInteraction* Script = nullptr;

 private:
  int busyDepth_ = 0;
  std::unique_ptr<LoadingWindow> textWindow_;
};

inline const QString kProgramTitle = QStringLiteral("Tinkerbay");

}  // namespace tb::app
