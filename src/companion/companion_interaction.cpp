#include "companion_interaction.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "core/text.h"

namespace tb::companion {

namespace {

QMessageBox::StandardButton ButtonOf(Answer answer) {
  switch (answer) {
    case Answer::Ok:
      return QMessageBox::Ok;
    case Answer::Cancel:
      return QMessageBox::Cancel;
    case Answer::Yes:
      return QMessageBox::Yes;
    case Answer::No:
      return QMessageBox::No;
    case Answer::Retry:
      return QMessageBox::Retry;
    case Answer::Abort:
      return QMessageBox::Abort;
    case Answer::Ignore:
      return QMessageBox::Ignore;
  }
  return QMessageBox::Ok;
}

Answer AnswerOf(int button) {
  for (Answer answer : {Answer::Ok, Answer::Cancel, Answer::Yes, Answer::No, Answer::Retry,
                        Answer::Abort, Answer::Ignore}) {
    if (ButtonOf(answer) == button) return answer;
  }
  return Answer::Ok;
}

QMessageBox::Icon IconOf(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Critical:
      return QMessageBox::Critical;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

QString MessageQText(const std::string& text) {
  return QString::fromStdString(ReplaceAll(text, kCrLf, "\n"));
}

Answer CompanionInteraction::ShowMessage(const Message& message) {
  QMessageBox box(Parent);
  box.setIcon(IconOf(message.Icon));
  box.setWindowTitle(message.Title.empty() ? kShellTitle : QString::fromStdString(message.Title));
  box.setTextFormat(Qt::PlainText);
  box.setText(MessageQText(message.Text));
  QMessageBox::StandardButtons buttons;
  for (int i = 0; i < ButtonCount(message.Buttons); ++i) {
    buttons |= ButtonOf(ButtonAnswer(message.Buttons, i));
  }
  box.setStandardButtons(buttons);
  box.setDefaultButton(ButtonOf(DefaultAnswer(message)));
  return AnswerOf(box.exec());
}

FileDialogResult CompanionInteraction::ShowFileDialog(const FileDialogRequest& request) {
  // "Description|pattern" as Qt's "Description (pattern)".
  QStringList filters;
  const auto parts = Split(request.Filter, '|');
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    filters << QString::fromStdString(parts[i] + " (" + parts[i + 1] + ")");
  }
  QFileDialog dialog(Parent, QString::fromStdString(request.Title),
                     QString::fromStdString(request.InitialFolder));
  const bool save = request.Kind == FileDialogKind::Save;
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(!save && request.MustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setNameFilters(filters);
  FileDialogResult result;
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return result;
  result.Accepted = true;
  result.Path = dialog.selectedFiles().first().toStdString();
  return result;
}

void CompanionInteraction::SetBusyPointer(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++busyDepth_;
  } else if (busyDepth_ > 0) {
    QApplication::restoreOverrideCursor();
    --busyDepth_;
  }
}

}  // namespace tb::companion
