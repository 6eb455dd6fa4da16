// ShellKVA: the companion program beside the archive tool.

#include <QApplication>
#include <iostream>
#include <string>
#include <vector>

#include "companion/shell_options.h"
#include "companion_interaction.h"
#include "core/program_folder.h"
#include "shell_commands.h"
#include "shell_window.h"

// The two command-line modes return before QApplication is constructed, so they need no display;
// only the window mode reaches the Qt event loop.
int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const std::filesystem::path folder = tb::ExecutableFolder();
  switch (tb::ShellModeOf(arguments)) {
    case tb::ShellMode::PassThrough:
      return tb::companion::RunPassThrough(folder, arguments, std::cerr);
    case tb::ShellMode::Register:
      return tb::companion::RunRegister(folder, arguments, std::cerr);
    case tb::ShellMode::Window:
      break;
  }
  QApplication app(argc, argv);
  tb::companion::CompanionInteraction ui;
  tb::companion::ShellWindow window(folder, ui);
  // Parent is set only after the window exists, so boxes shown while the window is still being
  // built have no parent.
  ui.Parent = &window;
  window.show();
  return app.exec();
}
