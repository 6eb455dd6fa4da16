// kvtb: the command-line front end to the Tinkerbay library.

#include <iostream>
#include <string>
#include <vector>

#include "cli_commands.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return tb::cli::Run(arguments, std::cout, std::cerr);
}
