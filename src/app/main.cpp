// tinkerbay: the program's entry point.

#include <QApplication>
#include <string>
#include <vector>

#include "core/command_line.h"
#include "core/program_folder.h"
#include "shell/program.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tinkerbay"));
  // Desktops match the windows to the installed desktop entry (its icon, its name).
  QGuiApplication::setDesktopFileName(QStringLiteral("tinkerbay"));
  // Qt has taken its own switches out of argv by now.
  const QStringList qtArguments = QApplication::arguments();
  std::vector<std::string> arguments;
  for (qsizetype i = 1; i < qtArguments.size(); ++i) {
    arguments.push_back(qtArguments[i].toLocal8Bit().toStdString());
  }
  tb::SystemClock clock;
  tb::app::Program program(clock);
  if (program.Start(tb::ResolveProgramFolder(), tb::JoinArguments(arguments)) ==
      tb::StartupResult::Exit) {
    return 1;
  }
  return QApplication::exec();
}
