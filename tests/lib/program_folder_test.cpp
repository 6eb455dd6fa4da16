#include "core/program_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "program_folder_fixture.h"

namespace tb::test {
namespace {

namespace fs = std::filesystem;

class ProgramFolderSeedTest : public ProgramFolderTest {};

TEST_F(ProgramFolderSeedTest, SeedingCopiesTheDataFilesButNotThePrograms) {
  WriteFile(In("install/standard.dtb"), "KVTB 2.0\r\n");
  WriteFile(In("install/tinkerbay"), "program");
  chmod(In("install/tinkerbay").c_str(), 0755);
  WriteFile(In("user/standard.dtb"), "the user's own copy");

  ASSERT_TRUE(SeedFolder(In("install"), In("user")));
  EXPECT_EQ(ReadFile(In("user/standard.dtb")), "the user's own copy");  // never overwritten
  EXPECT_FALSE(fs::exists(In("user/tinkerbay")));

  fs::remove(In("user/standard.dtb"));
  ASSERT_TRUE(SeedFolder(In("install"), In("user")));
  EXPECT_EQ(ReadFile(In("user/standard.dtb")), "KVTB 2.0\r\n");
}

TEST_F(ProgramFolderSeedTest, TheEnvironmentVariableWins) {
  const char* before = std::getenv("TINKERBAY_HOME");
  const std::string saved = before ? before : "";
  setenv("TINKERBAY_HOME", folder_.c_str(), 1);
  EXPECT_EQ(ResolveProgramFolder(), folder_);
  if (before) {
    setenv("TINKERBAY_HOME", saved.c_str(), 1);
  } else {
    unsetenv("TINKERBAY_HOME");
  }
}

}  // namespace
}  // namespace tb::test
