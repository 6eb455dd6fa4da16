#include "shell/qt_interaction.h"

#include <QApplication>
#include <QTimer>
#include <QDialog>

#include "shell/edit_helpers.h"
#include "shell/loading_window.h"
#include "shell/qt_dialogs.h"
#include "shell/text_codec.h"

namespace tb::app {

QWidget* QtInteraction::AskingWindow() const {
  // The window that asks is the one the user works in: the box opens centred over it, and
  // closing it gives that window the focus back (the main window is not raised over it).
  for (QWidget* window : {QApplication::activeModalWidget(), QApplication::activeWindow()}) {
    if (window && window->isVisible() && window != textWindow_.get() && window != Loading) {
      return window;
    }
  }
  return DialogParent;
}

Answer QtInteraction::ShowMessage(const Message& message) {
  if (Script) return Script->ShowMessage(message);
  auto box = BuildMessageBox(message, AskingWindow(), kProgramTitle);
  return AnswerOf(box->exec());
}

FileDialogResult QtInteraction::ShowFileDialog(const FileDialogRequest& request) {
  if (Script) return Script->ShowFileDialog(request);
  return RunFileDialog(request, AskingWindow());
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
  // Over the window that asked for it (the compile wizard), the main window's status bar left
  // in view.
  if (QWidget* parent = AskingWindow()) PlaceOverParent(textWindow_.get(), parent, DialogParent);
  textWindow_->show();
  textWindow_->raise();
  textShown_.start();
}

void QtInteraction::CloseTextWindow() {
  if (!textWindow_) return;
  // A compile that takes a moment still shows its checklist long enough to be read.
  const qint64 left = kLeastTextWindowTime - textShown_.elapsed();
  if (left <= 0 || Script) {
    textWindow_.reset();
    return;
  }
  LoadingWindow* window = textWindow_.release();
  QTimer::singleShot(left, window, &QObject::deleteLater);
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
