// The program's start-up, as tinkerbay runs it, on the program folder given as the first
// argument (the rest is the command line); ends as soon as the main window is up.

#include <QApplication>
#include <QTimer>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/command_line.h"
#include "shell/program.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc < 2) return 2;
  std::vector<std::string> arguments(argv + 2, argv + argc);
  tb::SystemClock clock;
  tb::app::Program program(clock);
  if (program.Start(argv[1], tb::JoinArguments(arguments)) != tb::StartupResult::Ready) return 1;
  // exit(), not quit(): quit() would close the windows first, and the main window asks.
  QTimer::singleShot(0, &application, [] { QCoreApplication::exit(0); });
  return QApplication::exec();
}
