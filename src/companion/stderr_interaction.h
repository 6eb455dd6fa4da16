#pragma once

#include <ostream>

#include "core/user_interaction.h"

namespace tb::companion {

// The companion without a window ("-reg"): nobody is there to answer, so every box takes its
// preselected button and its text goes to the error stream. Nothing goes to standard output,
// which a caller may have pointed at the archive tool's verbose output file.
class StderrInteraction final : public UserInteraction {
 public:
  explicit StderrInteraction(std::ostream& err) : err_(err) {}

  Answer ShowMessage(const Message& message) override;
  FileDialogResult ShowFileDialog(const FileDialogRequest&) override { return {}; }
  void SetStatus(const std::string&) override {}
  void DrawText(const std::string&) override {}
  void SetBusyPointer(bool) override {}

 private:
  std::ostream& err_;
};

}  // namespace tb::companion
