#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tb::cli {

// Runs one kvtb command; returns the process exit status.
int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace tb::cli
