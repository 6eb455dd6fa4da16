#pragma once

// kvtb run as a modder's script runs it: a program folder of its own with the shipped data and
// the archive tool, exit codes, stdout, stderr.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program_folder_fixture.h"
#include "run_program.h"

namespace tb::test {

class KvtbFixture : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    CopyShippedData();
    std::filesystem::create_directories(In("MakeKVA"));
    std::filesystem::copy_file(MAKEKVA_PATH, In("MakeKVA/MakeKVA"));
  }

  ProgramRun Kvtb(const std::vector<std::string>& arguments) {
    return RunProgram(KVTB_PATH, arguments, {{"TINKERBAY_HOME", folder_.string()}},
                      folder_.string());
  }
};

}  // namespace tb::test
