#pragma once

// Qt's message boxes and file dialogs for the library's messages and file requests. Shared by
// the program and the companion, each with its own window title.

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <memory>
#include <string_view>

#include "core/user_interaction.h"

namespace tb::app {

// A message box made from the library's message, not yet shown; `defaultTitle` when the
// message has none.
std::unique_ptr<QMessageBox> BuildMessageBox(const Message& message, QWidget* parent,
                                             const QString& defaultTitle);
Answer AnswerOf(int standardButton);

// "Description|*.ext|..." as Qt's name filters ("Description (*.ext)").
QStringList QtNameFilters(std::string_view filter);

// Shows the file dialog the request describes and waits for it.
FileDialogResult RunFileDialog(const FileDialogRequest& request, QWidget* parent);

// The hourglass pointer, counted so that nested users restore it once.
class BusyPointer {
 public:
  void Set(bool busy);

 private:
  int depth_ = 0;
};

}  // namespace tb::app
