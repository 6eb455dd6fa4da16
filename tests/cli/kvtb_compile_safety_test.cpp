// A compile never costs the modder the last good archive: failures while writing, an archive
// tool that hangs or makes a damaged archive, a killed compile's leftovers, two compiles at
// once, a cut-short copy of the tool, a failed registration, and the backup's own name.

#include <gtest/gtest.h>

#include <future>

#include "compiler/kva_archive.h"
#include "core/file_lock.h"
#include "kvtb_fixture.h"

namespace tb::test {
namespace {

class KvtbCompileSafetyTest : public KvtbFixture {
 protected:
  // Compiles the project twice, so that both the archive and its backup exist; returns the
  // archive's bytes.
  std::string CompileTwice() {
    PackCompilable();
    EXPECT_EQ(Kvtb({"compile", In("mod.kvp").string()}).Status, 0);
    EXPECT_EQ(Kvtb({"compile", In("mod.kvp").string()}).Status, 0);
    EXPECT_TRUE(fs::exists(In("ZareroZar_old.kva")));
    return ReadFile(In("Alpha.kva"));
  }

  // No temporary file of the compile is left in the program folder or the build folder.
  void ExpectNoLeftovers() {
    for (const std::string& name : FilesInProgramFolder()) {
      EXPECT_EQ(name.find("ZareroZar_new"), std::string::npos) << name;
      EXPECT_EQ(name.find(".~"), std::string::npos) << name;
    }
    for (const auto& entry : fs::recursive_directory_iterator(In("MakeKVA"))) {
      EXPECT_EQ(entry.path().filename().string().find(".~"), std::string::npos) << entry.path();
    }
  }
};

TEST_F(KvtbCompileSafetyTest, AFailureWhileWritingKeepsTheArchiveAndItsBackup) {
  const std::string archive = CompileTwice();
  const std::string backup = ReadFile(In("ZareroZar_old.kva"));
  // A stats file that cannot be replaced.
  fs::remove(In("MakeKVA/stats/Weapons.txt"));
  fs::create_directories(In("MakeKVA/stats/Weapons.txt"));
  const ProgramRun run = Kvtb({"compile", In("mod.kvp").string()});
  EXPECT_EQ(run.Status, 2);
  // The step and its number as always, then the file and the system's reason.
  EXPECT_NE(run.Err.find("Internal Error #"), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find(" in CompileKVA: Weapon Data"), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find(In("MakeKVA/stats/Weapons.txt").string() + ": Is a directory"),
            std::string::npos)
      << run.Err;
  EXPECT_EQ(ReadFile(In("Alpha.kva")), archive);
  EXPECT_EQ(ReadFile(In("ZareroZar_old.kva")), backup);
  ExpectNoLeftovers();
}

TEST_F(KvtbCompileSafetyTest, ADamagedNewArchiveNeverReplacesTheOld) {
  const std::string archive = CompileTwice();
  InstallKvtbInProgramFolder();
  // Writes a KVA5 signature and nothing that reads as an archive to the -o path.
  FakeTool("MakeKVA", "while [ \"$1\" != -o ]; do shift; done\nprintf 'KVA5 cut short' > \"$2\"");
  const ProgramRun run = Kvtb({"compile", In("mod.kvp").string()});
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Err.find("the archive tool made a damaged KVA"), std::string::npos) << run.Err;
  EXPECT_EQ(ReadFile(In("Alpha.kva")), archive);
  ExpectNoLeftovers();
}

TEST_F(KvtbCompileSafetyTest, AnArchiveToolThatHangsIsStoppedAndNamedWithItsTime) {
  PackCompilable();
  WriteFile(In("Alpha.kva"), "KVA5 the last good archive");
  InstallKvtbInProgramFolder();
  FakeTool("MakeKVA", "exec sleep 60");
  const ProgramRun run = Kvtb({"compile", In("mod.kvp").string()});
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Err.find("[Archive tool timed out] Internal Error #57 in CompileKVA: Running "
                         "MakeKVA"),
            std::string::npos)
      << run.Err;
  EXPECT_NE(run.Err.find("The archive tool MakeKVA did not finish within 11 seconds; it was "
                         "stopped and the previous KVA kept."),
            std::string::npos)
      << run.Err;
  EXPECT_EQ(ReadFile(In("Alpha.kva")), "KVA5 the last good archive");
}

TEST_F(KvtbCompileSafetyTest, TheNextCompileRemovesWhatAKilledOneLeft) {
  PackCompilable();
  const std::vector<std::string> leftovers{"ZareroZar_new.kva", ".ZareroZar_old.kva.~new",
                                           ".ZareroZar_new.kva.~00C0DE.tmp", "MakeKVA/_temp.kva",
                                           "MakeKVA/stats/.Weapons.txt.~ABCDEF.tmp"};
  for (const std::string& name : leftovers) WriteFile(In(name), "half");
  WriteFile(In("MakeKVA/Gun.kvm"), "a modder's model");
  WriteFile(In("notes.tmp"), "a modder's file");
  ASSERT_EQ(Kvtb({"compile", In("mod.kvp").string()}).Status, 0);
  for (const std::string& name : leftovers) EXPECT_FALSE(fs::exists(In(name))) << name;
  EXPECT_EQ(ReadFile(In("MakeKVA/Gun.kvm")), "a modder's model");
  EXPECT_EQ(ReadFile(In("notes.tmp")), "a modder's file");
  EXPECT_TRUE(ReadArchiveHeader(In("Alpha.kva")).Ok());
}

// One compile at a time in a build folder: the second waits for the first, and gives up with
// a message when the folder stays busy.
TEST_F(KvtbCompileSafetyTest, CompilesInOneProgramFolderTakeTurns) {
  PackCompilable("a.kvp", "ModA.kva");
  Pack("b.kvp",
       {{"header", {{"InternalName", "Beta"}, {"Priority", 130}, {"ArchiveFile", "ModB.kva"}}},
        {"weapons", {Weapon("B1"), Weapon("B2")}}});
  for (int round = 0; round < 3; ++round) {
    auto first = std::async(std::launch::async, [&] {
      return Kvtb({"compile", In("a.kvp").string()});
    });
    auto second = std::async(std::launch::async, [&] {
      return Kvtb({"compile", In("b.kvp").string()});
    });
    ASSERT_EQ(first.get().Status, 0);
    ASSERT_EQ(second.get().Status, 0);
    EXPECT_EQ(ReadArchiveHeader(In("ModA.kva")).Header.InternalName, "Alpha");
    EXPECT_EQ(ReadArchiveHeader(In("ModB.kva")).Header.InternalName, "Beta");
  }

  int error = 0;
  auto lock = FileLock::Acquire(In("MakeKVA/compile.lock"), std::chrono::seconds(1), {}, error);
  ASSERT_TRUE(lock.has_value());
  const std::string before = ReadFile(In("ModA.kva"));
  const ProgramRun busy = Kvtb({"compile", In("a.kvp").string()});
  EXPECT_EQ(busy.Status, 4);
  EXPECT_NE(busy.Err.find("Another compile is using the build folder " + In("MakeKVA").string() +
                          " and did not finish within 10 seconds."),
            std::string::npos)
      << busy.Err;
  EXPECT_EQ(ReadFile(In("ModA.kva")), before);
}

// A copy of the archive tool that differs from the installed one (cut short by a full disk)
// is replaced before it is used.
TEST_F(KvtbCompileSafetyTest, ACutShortCopyOfTheToolIsReplaced) {
  const fs::path installed = fs::path(KvtbPath()).parent_path() / "MakeKVA" / "MakeKVA";
  ASSERT_TRUE(fs::exists(installed));
  PackCompilable();
  fs::remove(In("MakeKVA/MakeKVA"));
  WriteFile(In("MakeKVA/MakeKVA"), ReadFile(installed).substr(0, 4096));
  fs::permissions(In("MakeKVA/MakeKVA"), fs::perms::owner_all);
  const ProgramRun run = Kvtb({"compile", In("mod.kvp").string()});
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(ReadFile(In("MakeKVA/MakeKVA")), ReadFile(installed));
  EXPECT_TRUE(ReadArchiveHeader(In("Alpha.kva")).Ok());
}

TEST_F(KvtbCompileSafetyTest, AFailedRegistrationHasItsOwnExitStatus) {
  PackCompilable();
  InstallKvtbInProgramFolder();
  // A companion that makes the archive through the tool but cannot register it.
  FakeTool("ShellKVA",
           "shift\n./MakeKVA \"$@\" >/dev/null\necho 'Could not register this KVA.' >&2\nexit 1");
  const ProgramRun run = Kvtb({"compile", "--register", In("mod.kvp").string()});
  EXPECT_EQ(run.Status, 3) << run.Err;
  EXPECT_NE(run.Err.find("Could not register this KVA."), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("was made but not registered: ShellKVA could not register it"),
            std::string::npos)
      << run.Err;
  const auto header = ReadArchiveHeader(In("Alpha.kva"));
  EXPECT_TRUE(header.Ok());

  // Without a companion the archive is made by the tool alone: not registered either.
  fs::remove(In("MakeKVA/ShellKVA"));
  const ProgramRun alone = Kvtb({"compile", "--register", In("mod.kvp").string()});
  EXPECT_EQ(alone.Status, 3);
  EXPECT_NE(alone.Err.find("ShellKVA is not in the build folder"), std::string::npos) << alone.Err;
}

TEST_F(KvtbCompileSafetyTest, TheBackupsNameIsNoArchiveName) {
  const std::string archive = CompileTwice();
  const std::string backup = ReadFile(In("ZareroZar_old.kva"));
  PackCompilable("old.kvp", "ZareroZar_old.kva");
  const ProgramRun run = Kvtb({"compile", In("old.kvp").string()});
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Out.find("Reserved KVA file name (1)"), std::string::npos) << run.Out;
  EXPECT_EQ(ReadFile(In("ZareroZar_old.kva")), backup);
  EXPECT_EQ(ReadFile(In("Alpha.kva")), archive);
}

}  // namespace
}  // namespace tb::test
