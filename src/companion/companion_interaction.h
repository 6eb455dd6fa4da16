#pragma once

// The companion's window side of the user-interaction interface: Qt message boxes, the file
// dialog and the hourglass pointer. Tests hand the window a scripted interaction instead, so
// no box ever blocks them.

#include <QString>

#include "core/user_interaction.h"
#include "shell/qt_dialogs.h"

class QWidget;

namespace tb::companion {

inline const QString kShellTitle = QStringLiteral("Shell KVA");

// Message texts carry CR LF line breaks; Qt shows "\n".
QString MessageQText(const std::string& text);

class CompanionInteraction final : public UserInteraction {
 public:
  Answer ShowMessage(const Message& message) override;
  FileDialogResult ShowFileDialog(const FileDialogRequest& request) override;
  void SetStatus(const std::string&) override {}
  void DrawText(const std::string&) override {}
  void SetBusyPointer(bool busy) override;

  QWidget* Parent = nullptr;  // boxes and dialogs open over it

 private:
  app::BusyPointer busy_;
};

}  // namespace tb::companion
