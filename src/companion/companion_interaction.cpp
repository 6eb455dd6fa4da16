/*
 * Forwards the window's interaction calls to the shared Qt helpers. Message boxes and file dialogs
 * open over Parent, and message boxes carry the shell's title.
 */
#include "companion_interaction.h"

#include "shell/qt_dialogs.h"
#include "shell/text_codec.h"

namespace tb::companion {

QString MessageQText(const std::string& text) {
  return app::FromMessageText(text);
}

Answer CompanionInteraction::ShowMessage(const Message& message) {
  auto box = app::BuildMessageBox(message, Parent, kShellTitle);
  return app::AnswerOf(box->exec());
}

FileDialogResult CompanionInteraction::ShowFileDialog(const FileDialogRequest& request) {
  return app::RunFileDialog(request, Parent);
}

void CompanionInteraction::SetBusyPointer(bool busy) {
  busy_.Set(busy);
}

}  // namespace tb::companion
