// makekva: packs a build folder into a mod archive.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "archiver.h"

int main(int argc, char** argv) {
  // The program name is dropped.
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::error_code ec;
  // This overload does not throw; if the folder cannot be determined the tool exits with 1 before
  // the arguments are looked at.
  const std::filesystem::path folder = std::filesystem::current_path(ec);
  if (ec) {
    std::cerr << "makekva: cannot determine the current folder\n";
    return 1;
  }
  return tb::archiver::RunArchiver(arguments, folder, std::cout, std::cerr);
}
