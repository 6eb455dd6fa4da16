#pragma once

#include "core/user_interaction.h"

namespace tb {

// Nobody is there: every question takes its preselected button, dialogs are cancelled, and
// nothing is shown. For the fuzzers, the benchmarks and other runs without a person.
class SilentInteraction final : public UserInteraction {
 public:
  Answer ShowMessage(const Message& message) override { return DefaultAnswer(message); }
  FileDialogResult ShowFileDialog(const FileDialogRequest&) override { return {}; }
  void SetStatus(const std::string&) override {}
  void DrawText(const std::string&) override {}
  void SetBusyPointer(bool) override {}
};

}  // namespace tb
