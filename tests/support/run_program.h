#pragma once

// Runs a program of ours (kvtb, makekva) as a separate process and collects what it printed.

#include <map>
#include <string>
#include <vector>

namespace tb::test {

struct ProgramRun {
  int Status = -1;
  std::string Out;
  std::string Err;
};

// `environment` entries are added to (or replace) this process's environment.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::map<std::string, std::string>& environment = {},
                      const std::string& workingFolder = {});

}  // namespace tb::test
