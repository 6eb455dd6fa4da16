#pragma once

// The tests' side of the user-interaction interface: answers come from a queue, and every
// message, dialog, status and loading-window text is recorded for the assertions.

#include <deque>
#include <string>
#include <vector>

#include "core/user_interaction.h"

namespace tb::test {

class ScriptedInteraction final : public UserInteraction {
 public:
  // Answers for the next message boxes, in order; when none is queued the preselected
  // button is taken.
  std::deque<Answer> Answers;
  // Results for the next file dialogs; when none is queued the dialog is cancelled.
  std::deque<FileDialogResult> FileResults;

  std::vector<Message> Messages;
  std::vector<FileDialogRequest> FileDialogs;
  std::vector<std::string> Statuses;
  std::string Drawn;
  int BusyChanges = 0;

  Answer ShowMessage(const Message& message) override {
    Messages.push_back(message);
    if (Answers.empty()) return DefaultAnswer(message);
    const Answer answer = Answers.front();
    Answers.pop_front();
    return answer;
  }
  FileDialogResult ShowFileDialog(const FileDialogRequest& request) override {
    FileDialogs.push_back(request);
    if (FileResults.empty()) return {};
    FileDialogResult result = FileResults.front();
    FileResults.pop_front();
    return result;
  }
  void SetStatus(const std::string& status) override { Statuses.push_back(status); }
  void DrawText(const std::string& text) override { Drawn += text; }
  void SetBusyPointer(bool) override { ++BusyChanges; }

  // The texts of every message shown so far.
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& message : Messages) texts.push_back(message.Text);
    return texts;
  }
};

}  // namespace tb::test
