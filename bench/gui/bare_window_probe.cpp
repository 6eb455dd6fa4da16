// The yardstick of the start-up benchmark: a bare Qt program that shows one main window and
// ends as soon as the window is up.

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Bare window"));
  window.resize(680, 200);
  window.show();
  // Ends the way the program's probe does (exit() closes no windows).
  QTimer::singleShot(0, &application, [] { QCoreApplication::exit(0); });
  return QApplication::exec();
}
