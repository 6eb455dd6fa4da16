/*
 * Turns the library's interface-neutral messages and file requests into Qt widgets and back.
 * BuildMessageBox maps a Message's icon, buttons and default answer onto a QMessageBox through the
 * local ButtonOf and IconOf tables, and AnswerOf turns the code the box returns back into an
 * Answer. RunFileDialog converts the pipe-separated filter with QtNameFilters, runs a QFileDialog
 * modally and reports the chosen path with a one-based filter index. BusyPointer keeps a depth
 * count so that its pushes and pops of Qt's override cursor stay paired.
 */
#include "shell/qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>

#include "core/text.h"
#include "shell/text_codec.h"

namespace tb::app {

namespace {

// A value outside the listed enumerators falls through to Ok, so the box always gets a real
// button.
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

// MessageIcon::None and any unlisted value both end at NoIcon.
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

std::unique_ptr<QMessageBox> BuildMessageBox(const Message& message, QWidget* parent,
                                             const QString& defaultTitle) {
  auto box = std::make_unique<QMessageBox>(parent);
  box->setIcon(IconOf(message.Icon));
  // An empty title takes the caller's default, so the program and the companion each keep their
  // own caption.
  box->setWindowTitle(message.Title.empty() ? defaultTitle : FromBytes(message.Title));
  box->setText(FromMessageText(message.Text));
  // Plain text keeps angle brackets or ampersands in a message from being read as rich text.
  box->setTextFormat(Qt::PlainText);
  QMessageBox::StandardButtons buttons;
  const int count = ButtonCount(message.Buttons);
  // The buttons are ORed into one flag set, so a Yes/No/Cancel message yields Yes|No|Cancel.
  for (int i = 0; i < count; ++i) buttons |= ButtonOf(ButtonAnswer(message.Buttons, i));
  box->setStandardButtons(buttons);
  const QMessageBox::StandardButton preselected = ButtonOf(DefaultAnswer(message));
  box->setDefaultButton(preselected);
  // Closing the box with Escape or its close button means the safest answer.
  if (buttons.testFlag(QMessageBox::Cancel)) {
    // Yes/No/Cancel escapes to Cancel, Yes/No to No, and sets with neither, such as a lone Ok or
    // Abort/Retry/Ignore, to the preselected button.
    box->setEscapeButton(QMessageBox::Cancel);
  } else if (buttons.testFlag(QMessageBox::No)) {
    box->setEscapeButton(QMessageBox::No);
  } else {
    box->setEscapeButton(preselected);
  }
  return box;
}

// Ok and any code without an Answer of its own come back as Ok.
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

// Parts pair as description then patterns, and the i + 1 bound drops a trailing description with
// no pattern. Example: "Binary (*.kvp)|*.kvp|All files|*.*" gives "Binary (*.kvp)" unchanged,
// since it already holds "(*.kvp)", and "All files (*.*)".
QStringList QtNameFilters(std::string_view filter) {
  QStringList filters;
  const auto parts = Split(filter, '|');
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    const QString description = FromBytes(parts[i]);
    QString patterns = FromBytes(parts[i + 1]);
    // Qt separates patterns with spaces, so "*.a;*.b" becomes "*.a *.b".
    patterns.replace(';', ' ');
    if (description.contains('(' + patterns + ')')) {
      filters << description;
    } else {
      filters << description + " (" + patterns + ")";
    }
  }
  return filters;
}

FileDialogResult RunFileDialog(const FileDialogRequest& request, QWidget* parent) {
  QFileDialog dialog(parent, FromBytes(request.Title), FromPath(request.InitialFolder));
  const bool save = request.Kind == FileDialogKind::Save;
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // An open request whose file need not exist accepts any typed name, as a save does.
  dialog.setFileMode(save || !request.MustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (save && !request.OverwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  const QStringList filters = QtNameFilters(request.Filter);
  dialog.setNameFilters(filters);
  // FilterIndex is one-based; 0 or an index past the list leaves Qt's own selection.
  if (request.FilterIndex >= 1 && request.FilterIndex <= filters.size()) {
    dialog.selectNameFilter(filters[request.FilterIndex - 1]);
  }
  if (!request.FileName.empty()) dialog.selectFile(FromPath(request.FileName));
  FileDialogResult result;
  // A cancelled dialog, or an accept with no file, returns the default result with Accepted false.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return result;
  result.Accepted = true;
  result.Path = PathBytes(dialog.selectedFiles().first());
  // indexOf gives -1 for a filter not in the list, which becomes 0 here and is raised to 1 below.
  result.FilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  if (result.FilterIndex < 1) result.FilterIndex = 1;
  return result;
}

// Set(false) with nothing pushed does nothing, so restores never outnumber this object's
// overrides; two Set(true) calls need two Set(false) calls before the pointer is back.
void BusyPointer::Set(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(Qt::BusyCursor);
    ++depth_;
  } else if (depth_ > 0) {
    QApplication::restoreOverrideCursor();
    --depth_;
  }
}

}  // namespace tb::app
