#pragma once

// The program's side of the user-interaction interface: Qt message boxes and file dialogs,
// the main window's status bar, the loading window and the compile's checklist window.

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>

#include "core/user_interaction.h"
#include "shell/qt_dialogs.h"

class QDialog;

namespace tb::app {

class LoadingWindow;

class QtInteraction final : public UserInteraction {
 public:
  QtInteraction();
  ~QtInteraction() override;

  Answer ShowMessage(const Message& message) override;
  FileDialogResult ShowFileDialog(const FileDialogRequest& request) override;
  void SetStatus(const std::string& status) override;
  // Prints into the open text window, else into the loading window.
  void DrawText(const std::string& text) override;
  // A loading-window style text window with this caption over the asking window (the main
  // window's status bar left in view), kept on top.
  void OpenTextWindow(const std::string& caption) override;
  // The window stays up until it has been shown for kLeastTextWindowTime.
  void CloseTextWindow() override;
  static constexpr qint64 kLeastTextWindowTime = 1500;  // milliseconds

  // The window message boxes and file dialogs open over: the active window, else the main one.
  QWidget* AskingWindow() const;
  void SetBusyPointer(bool busy) override;

  // The open text window (nullptr when none).
  LoadingWindow* TextWindow() const { return textWindow_.get(); }

  // Where status texts go (the main window's status bar once it exists).
  std::function<void(const std::string&)> StatusSink;
  LoadingWindow* Loading = nullptr;
  QWidget* DialogParent = nullptr;
  // When set, message boxes and file dialogs are answered by it instead (tests never block).
  UserInteraction* Script = nullptr;
  // When set, the program's own modal dialogs (standard, options) are handed to it instead of
  // being run: it drives the dialog and returns its result (tests never block).
  std::function<int(QDialog&)> DialogDriver;

 private:
  BusyPointer busy_;
  std::unique_ptr<LoadingWindow> textWindow_;
  QElapsedTimer textShown_;
};

// Runs one of the program's modal dialogs: through the interaction's driver when `ui` is the
// program's and has one, else with the dialog's own event loop. Returns the dialog's result.
int RunModalDialog(UserInteraction& ui, QDialog& dialog);

inline const QString kProgramTitle = QStringLiteral("Tinkerbay");

}  // namespace tb::app
