#pragma once

// The companion's command-line modes. `folder` is the companion's own folder, where the
// archive tool is found.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace tb::companion {

// Runs the archive tool with the same arguments in the current folder and returns its exit
// status (1 when it is missing or could not be started).
int RunPassThrough(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                   std::ostream& err);

// "-reg": parses the switches, builds and registers. 0 when the registered archive is in
// place, 1 when anything failed (the messages went to `err`), 2 for a wrong command line.
int RunRegister(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                std::ostream& err);

}  // namespace tb::companion
