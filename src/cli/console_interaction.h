#pragma once

#include <filesystem>

#include "core/user_interaction.h"

namespace tb {

// kvtb's side of the user-interaction interface: nobody is there to answer, so every question
// takes its preselected button; messages and status lines go to the error stream.
class ConsoleInteraction final : public UserInteraction {
 public:
  bool Quiet = false;  // status and progress lines are not printed
  // When set, a file dialog picks the file it asks for from this folder (letter case ignored)
  // instead of being cancelled.
  std::filesystem::path AnswerFolder;

  Answer ShowMessage(const Message& message) override;
  FileDialogResult ShowFileDialog(const FileDialogRequest& request) override;
  void SetStatus(const std::string& status) override;
  void DrawText(const std::string& text) override;
  void SetBusyPointer(bool) override {}
};

}  // namespace tb
