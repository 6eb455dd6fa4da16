#include "shell/qt_interaction.h"

#include <QDialog>

#include "shell/loading_window.h"
#include "shell/qt_dialogs.h"
#include "shell/text_codec.h"

namespace tb::app {

Answer QtInteraction::ShowMessage(const Message& message) {
  if (Script) return Script->ShowMessage(message);
  auto box = BuildMessageBox(message, DialogParent, kProgramTitle);
  return AnswerOf(box->exec());
}

FileDialogResult QtInteraction::ShowFileDialog(const FileDialogRequest& request) {
  if (Script) return Script->ShowFileDialog(request);
  return RunFileDialog(request, DialogParent);
}

void QtInteraction::SetStatus(const std::string& status) {
  if (StatusSink) StatusSink(status);
}

QtInteraction::QtInteraction() = default;
QtInteraction::~QtInteraction() = default;

void QtInteraction::DrawText(const std::string& text) {
  if (textWindow_) {
    textWindow_->DrawText(FromMessageText(text));
  } else if (Loading) {
    Loading->DrawText(FromMessageText(text));
  }
}

void QtInteraction::OpenTextWindow(const std::string& caption) {
  textWindow_ = std::make_unique<LoadingWindow>();
  textWindow_->setObjectName(QStringLiteral("ChecklistWindow"));
  textWindow_->setWindowTitle(FromBytes(caption));
  textWindow_->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  textWindow_->show();
  textWindow_->raise();
}

void QtInteraction::CloseTextWindow() {
  textWindow_.reset();
}

void QtInteraction::SetBusyPointer(bool busy) {
  busy_.Set(busy);
}

int RunModalDialog(UserInteraction& ui, QDialog& dialog) {
  if (auto* program = dynamic_cast<QtInteraction*>(&ui); program && program->DialogDriver) {
    return program->DialogDriver(dialog);
  }
  return dialog.exec();
}

}  // namespace tb::app
