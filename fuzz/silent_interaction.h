#pragma once

#include "core/user_interaction.h"

namespace tb::fuzz {

// Nobody answers: every question takes its preselected button.
class SilentInteraction final : public UserInteraction {
 public:
  Answer ShowMessage(const Message& message) override { return DefaultAnswer(message); }
  FileDialogResult ShowFileDialog(const FileDialogRequest&) override { return {}; }
  void SetStatus(const std::string&) override {}
  void DrawText(const std::string&) override {}
  void SetBusyPointer(bool) override {}
};

}  // namespace tb::fuzz
