#include "shell/qt_interaction.h"

#include <QApplication>
#include <QFileDialog>
#include <QPushButton>

#include "core/text.h"
#include "shell/loading_window.h"
#include "shell/text_codec.h"

namespace tb::app {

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

std::unique_ptr<QMessageBox> BuildMessageBox(const Message& message, QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(parent);
  box->setIcon(IconOf(message.Icon));
  box->setWindowTitle(message.Title.empty() ? kProgramTitle : FromBytes(message.Title));
  box->setText(FromMessageText(message.Text));
  box->setTextFormat(Qt::PlainText);
  QMessageBox::StandardButtons buttons;
  const int count = ButtonCount(message.Buttons);
  for (int i = 0; i < count; ++i) buttons |= ButtonOf(ButtonAnswer(message.Buttons, i));
  box->setStandardButtons(buttons);
  const QMessageBox::StandardButton preselected = ButtonOf(DefaultAnswer(message));
  box->setDefaultButton(preselected);
  // Closing the box with Escape or its close button means the safest answer.
  if (buttons.testFlag(QMessageBox::Cancel)) {
    box->setEscapeButton(QMessageBox::Cancel);
  } else if (buttons.testFlag(QMessageBox::No)) {
    box->setEscapeButton(QMessageBox::No);
  } else {
    box->setEscapeButton(preselected);
  }
  return box;
}

Answer AnswerOf(int standardButton) {
  switch (standardButton) {
    case QMessageBox::Cancel:
      return Answer::Cancel;
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    case QMessageBox::Retry:
      return Answer::Retry;
    case QMessageBox::Abort:
      return Answer::Abort;
    case QMessageBox::Ignore:
      return Answer::Ignore;
    default:
      return Answer::Ok;
  }
}

QStringList QtNameFilters(std::string_view filter) {
  QStringList filters;
  const auto parts = Split(filter, '|');
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    const QString description = FromBytes(parts[i]);
    QString patterns = FromBytes(parts[i + 1]);
    patterns.replace(';', ' ');
    if (description.contains('(' + patterns + ')')) {
      filters << description;
    } else {
      filters << description + " (" + patterns + ")";
    }
  }
  return filters;
}

Answer QtInteraction::ShowMessage(const Message& message) {
  if (Script) return Script->ShowMessage(message);
  auto box = BuildMessageBox(message, DialogParent);
  return AnswerOf(box->exec());
}

FileDialogResult QtInteraction::ShowFileDialog(const FileDialogRequest& request) {
  if (Script) return Script->ShowFileDialog(request);
  QFileDialog dialog(DialogParent, FromBytes(request.Title), FromPath(request.InitialFolder));
  const bool save = request.Kind == FileDialogKind::Save;
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save || !request.MustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (save && !request.OverwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  const QStringList filters = QtNameFilters(request.Filter);
  dialog.setNameFilters(filters);
  if (request.FilterIndex >= 1 && request.FilterIndex <= filters.size()) {
    dialog.selectNameFilter(filters[request.FilterIndex - 1]);
  }
  if (!request.FileName.empty()) dialog.selectFile(FromPath(request.FileName));
  FileDialogResult result;
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return result;
  result.Accepted = true;
  result.Path = PathBytes(dialog.selectedFiles().first());
  result.FilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  if (result.FilterIndex < 1) result.FilterIndex = 1;
  return result;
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
  if (busy) {
    QApplication::setOverrideCursor(Qt::BusyCursor);
    ++busyDepth_;
  } else if (busyDepth_ > 0) {
    QApplication::restoreOverrideCursor();
    --busyDepth_;
  }
}

}  // namespace tb::app
