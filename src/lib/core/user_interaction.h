#pragma once

// Everything the library shows to a person goes through this interface: the program answers
// with Qt dialogs, kvtb with the preselected button, tests with scripted answers.

#include <string>

namespace tb {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MessageIcon { None, Critical, Question, Warning, Information };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct Message {
  std::string Text;
  std::string Title;  // empty: the program's own name
  MessageButtons Buttons = MessageButtons::Ok;
  MessageIcon Icon = MessageIcon::None;
  int DefaultButton = 0;  // 0 the first button, 1 the second, 2 the third
};

// The answer of the preselected button.
Answer DefaultAnswer(const Message& message);
// The answers a box offers, in button order.
int ButtonCount(MessageButtons buttons);
Answer ButtonAnswer(MessageButtons buttons, int index);

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
  FileDialogKind Kind = FileDialogKind::Open;
  std::string Title;
  std::string Filter;  // "Description|pattern|Description|pattern"
  std::string InitialFolder;
  std::string FileName;
  int FilterIndex = 1;  // 1-based, as the filters are numbered in messages
  bool MustExist = false;
  bool OverwritePrompt = false;
};

struct FileDialogResult {
  bool Accepted = false;
  std::string Path;
  int FilterIndex = 1;
};

class UserInteraction {
 public:
  virtual ~UserInteraction() = default;
  virtual Answer ShowMessage(const Message& message) = 0;
  virtual FileDialogResult ShowFileDialog(const FileDialogRequest& request) = 0;
  // "<icon digit>|<text>[|<seconds>]" as the status bar takes it.
  virtual void SetStatus(const std::string& status) = 0;
  // Text printed into the open text window: the loading window at start-up, the compile's
  // checklist later (it carries its own line breaks).
  virtual void DrawText(const std::string& text) = 0;
  // A small text window that grows as it is printed into, captioned `caption`, at the top-left
  // corner and kept on top (the compile's checklist); DrawText prints into it until it closes.
  virtual void OpenTextWindow(const std::string& /*caption*/) {}
  virtual void CloseTextWindow() {}
  // The hourglass pointer during long operations.
  virtual void SetBusyPointer(bool busy) = 0;
};

// Convenience for the common one-button box.
Answer ShowInfo(UserInteraction& ui, const std::string& text, const std::string& title = {},
                MessageIcon icon = MessageIcon::Information);

}  // namespace tb
