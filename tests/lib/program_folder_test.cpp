/*
 * Tests how the program finds and fills the folder it works in. SeedFolder copies the data files
 * of an install folder into a user folder, never overwriting a file already there and leaving the
 * program behind. ShippedDataFolderOf and ArchiveToolFolderOf find the data and archive-tool
 * folders that belong to a programs folder. ResolveProgramFolderFor chooses between the programs
 * folder and a seeded per-user folder under XDG_DATA_HOME, and TINKERBAY_HOME takes precedence
 * over both. ScopedEnv sets those variables for one test and puts them back afterwards.
 */
#include "core/program_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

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
  // The first seeding leaves the user's copy alone and does not copy the executable.
  EXPECT_EQ(ReadFile(In("user/standard.dtb")), "the user's own copy");  // never overwritten
  EXPECT_FALSE(fs::exists(In("user/tinkerbay")));

  // Once the user's copy is removed, the next seeding copies the shipped file in.
  fs::remove(In("user/standard.dtb"));
  ASSERT_TRUE(SeedFolder(In("install"), In("user")));
  EXPECT_EQ(ReadFile(In("user/standard.dtb")), "KVTB 2.0\r\n");
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  // An empty value unsets the variable rather than setting it empty; any earlier value is saved
  // for the destructor.
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* before = std::getenv(name)) saved_ = before;
    if (value.empty()) {
      unsetenv(name);
    } else {
      setenv(name, value.c_str(), 1);
    }
  }
  // Restores the saved value, or unsets the variable if it was not set before.
  ~ScopedEnv() {
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the object, as string literals do.
  const char* name_;
  std::optional<std::string> saved_;
};

TEST_F(ProgramFolderSeedTest, AnInstalledCopyWorksInAPerUserFolderFilledFromItsSharedData) {
  // Unset, so that the override variable cannot decide the folder.
  ScopedEnv home("TINKERBAY_HOME", "");
  ScopedEnv data("XDG_DATA_HOME", In("xdg").string());
  WriteFile(In("usr/bin/tinkerbay"), "program");
  chmod(In("usr/bin/tinkerbay").c_str(), 0755);
  WriteFile(In("usr/share/tinkerbay/standard.dtb"), "KVTB 2.0\r\n");
  WriteFile(In("usr/share/tinkerbay/splash/radar.dtb"), "script");
  WriteFile(In("usr/lib/tinkerbay/MakeKVA/MakeKVA"), "tool");

  // A usr/bin programs folder maps to usr/share/tinkerbay for its data and to
  // usr/lib/tinkerbay/MakeKVA for the tool.
  const fs::path programs = In("usr/bin");
  EXPECT_EQ(ShippedDataFolderOf(programs), In("usr/share/tinkerbay"));
  EXPECT_EQ(ArchiveToolFolderOf(programs), In("usr/lib/tinkerbay/MakeKVA"));
  // Even where the programs' folder can be written to (root), an installed copy keeps its
  // settings and builds out of it.
  EXPECT_EQ(ResolveProgramFolderFor(programs), In("xdg/tinkerbay"));
  // Resolving also seeds the per-user folder, subfolders included, but leaves out the program.
  EXPECT_EQ(ReadFile(In("xdg/tinkerbay/standard.dtb")), "KVTB 2.0\r\n");
  EXPECT_EQ(ReadFile(In("xdg/tinkerbay/splash/radar.dtb")), "script");
  EXPECT_FALSE(fs::exists(In("xdg/tinkerbay/tinkerbay")));
}

TEST_F(ProgramFolderSeedTest, TheBuildsLayoutIsItsOwnProgramFolder) {
  ScopedEnv home("TINKERBAY_HOME", "");
  ScopedEnv data("XDG_DATA_HOME", In("xdg").string());
  // A standard.dtb beside the programs makes that folder its own data and program folder, so no
  // per-user folder is created.
  WriteFile(In("bin/standard.dtb"), "KVTB 2.0\r\n");
  WriteFile(In("bin/MakeKVA/MakeKVA"), "tool");
  EXPECT_EQ(ShippedDataFolderOf(In("bin")), In("bin"));
  EXPECT_EQ(ArchiveToolFolderOf(In("bin")), In("bin/MakeKVA"));
  EXPECT_EQ(ResolveProgramFolderFor(In("bin")), In("bin"));
  EXPECT_FALSE(fs::exists(In("xdg")));
}

TEST_F(ProgramFolderSeedTest, TheEnvironmentVariableWins) {
  const char* before = std::getenv("TINKERBAY_HOME");
  const std::string saved = before ? before : "";
  // Set by hand and restored below; a failed EXPECT does not return early, so the restore still
  // runs.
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
