// Runs the real ShellKVA beside the real makekva in a temporary build folder, and kvtb's
// compile through it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "compiler/kva_archive.h"
#include "core/text.h"
#include "program_folder_fixture.h"
#include "run_program.h"


namespace tb::test {
namespace {

namespace fs = std::filesystem;

class ShellKvaTest : public ProgramFolderTest {
 protected:
  // The test is skipped when no companion was built. Both programs are copied under these names
  // into the build folder, where the second test later swaps MakeKVA for a wrapper script.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    if (ShellKvaPath().empty()) GTEST_SKIP() << "the companion is built with the Qt program";
    build_ = In("MakeKVA");
    fs::create_directories(build_);
    fs::copy_file(MakeKvaPath(), build_ / "MakeKVA");
    fs::copy_file(ShellKvaPath(), build_ / "ShellKVA");
  }

  // Runs the companion from the build folder, as the compile does.
  ProgramRun Shell(const std::vector<std::string>& arguments) {
    // The build folder is the current folder.
    return RunProgram((build_ / "ShellKVA").string(), arguments, {}, build_.string());
  }

  // Two resource lists that both name the weapons file, and an extra file.
  void FillBuildFolder() {
    // These lists separate their fields with blanks, where the makekva tests use tabs.
    WriteFile(build_ / "stats.kvr",
              CrLf({"directory \"stats\"", "file WPNTAB \"Weapons.txt\"", "file BODY \"Body.txt\"",
                    "directory \"Components\"", "file IMD \"gun1.kvm\""}));
    WriteFile(build_ / "more.kvr", CrLf({"directory \"stats\"", "file WPNTAB \"Weapons.txt\""}));
    WriteFile(build_ / "stats/Weapons.txt", "Weapon,1,2,3\r\n");
    WriteFile(build_ / "stats/Body.txt", "Body,4\r\n");
    WriteFile(build_ / "Components/gun1.kvm", std::string("model\0bytes", 11));
    WriteFile(build_ / "read me.txt", "extra");
  }

  // The registered archive read back; every packed file equals the file of its path in the
  // build folder, and files with the same type and path share one copy.
  Archive ReadRegistered(const fs::path& path) {
    // Kept in a member because EntryData reads entry contents from these bytes. The first entry of
    // each type and path records its data position, and each later one must equal it.
    bytes_ = ReadFile(path);
    const ArchiveReadResult read = ReadArchive(bytes_);
    EXPECT_TRUE(read.Ok()) << read.Message;
    EXPECT_TRUE(read.Value.Registered);
    std::map<std::string, std::size_t> copies;
    for (const ArchiveDirectory& directory : read.Value.Directories) {
      for (const ArchiveEntry& entry : directory.Entries) {
        // Archive paths use '\', while the disk uses '/'.
        EXPECT_EQ(EntryData(bytes_, entry), ReadFile(build_ / ReplaceAll(entry.Path, "\\", "/")))
            << entry.Path;
        const auto [copy, added] =
            copies.emplace(entry.Type + "|" + entry.Path, entry.DataPosition);
        EXPECT_EQ(copy->second, entry.DataPosition) << entry.Path;
      }
    }
    return read.Value;
  }

  fs::path build_;
  std::string bytes_;
};

TEST_F(ShellKvaTest, RegistersTheArchiveAtTheQuotedFullPath) {
  FillBuildFolder();
  const fs::path target = In("my mods/Alpha.kva");
  fs::create_directories(target.parent_path());
  const ProgramRun run = Shell({"-reg", "-o", "\"" + target.string() + "\"", "-x", "20", "Alpha",
                                "-w", "*.kvr", "-a", "read me.txt"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "");
  // The batch file drops -reg, adds -v, writes to _temp.kva and sends the listing to MakeKVA.txt.
  // The name with a blank stays quoted.
  EXPECT_EQ(ReadFile(build_ / "ShellKVA.bat"),
            "makeKVA -v -o _temp.kva -x 20 Alpha -w *.kvr -a \"read me.txt\" >MakeKVA.txt");
  // The temporary archive is gone after registering.
  EXPECT_FALSE(fs::exists(build_ / "_temp.kva"));

  const Archive archive = ReadRegistered(target);
  EXPECT_EQ(archive.Header.InternalName, "Alpha");
  EXPECT_EQ(archive.Header.Priority, 20);
  EXPECT_TRUE(archive.Header.Prerequisites.empty());
  std::vector<std::string> paths;
  for (const auto& directory : archive.Directories) {
    for (const auto& entry : directory.Entries) paths.push_back(entry.Type + " " + entry.Path);
  }
  // Weapons.txt, listed in both lists, gives two entries.
  EXPECT_EQ(paths, (std::vector<std::string>{"WPNTAB stats\\Weapons.txt",
                                             "WPNTAB stats\\Weapons.txt", "BODY stats\\Body.txt",
                                             "IMD Components\\gun1.kvm", "MISC read me.txt"}));
}

TEST_F(ShellKvaTest, AVerboseOutputThatDoesNotFitKeepsTheUnregisteredArchive) {
  FillBuildFolder();
  // The archive tool behind a filter that spoils its verbose output.
  fs::rename(build_ / "MakeKVA", build_ / "makekva.bin");
  const std::pair<std::string, std::string> cases[] = {
      {"sed '/^1) offset=/d'", "Entry line missing"},
      {"sed 's/^\\(1) offset=.*\\)$/\\1\\n\\1/'", "Entry line ambiguous"},
      {"sed 's/^1) offset=\\([0-9]*\\) .*/1) offset=\\1 cut short/'", "Damaged verbose output"},
  };
  for (const auto& [filter, title] : cases) {
    WriteFile(build_ / "MakeKVA", "#!/bin/sh\n./makekva.bin \"$@\" | " + filter + "\n");
    // The shell needs execute permission to run the script.
    fs::permissions(build_ / "MakeKVA", fs::perms::owner_exec, fs::perm_options::add);
    // Removed so each case's read shows an archive that this run wrote. Removing a missing file
    // does not throw.
    fs::remove(In("Alpha.kva"));
    const ProgramRun run =
        Shell({"-reg", "-o", In("Alpha.kva").string(), "-x", "20", "Alpha", "-w", "*.kvr"});
    EXPECT_EQ(run.Status, 1) << title;
    EXPECT_NE(run.Err.find(title + ": Could not register this KVA."), std::string::npos) << run.Err;
    // The unregistered archive still stands at the target after the failure.
    const std::string bytes = ReadFile(In("Alpha.kva"));
    const ArchiveReadResult read = ReadArchive(bytes);
    ASSERT_TRUE(read.Ok()) << title << ": " << read.Message;
    EXPECT_FALSE(read.Value.Registered) << title;
    EXPECT_EQ(read.Value.Header.InternalName, "Alpha");
  }
}

TEST_F(ShellKvaTest, CommandLinesWithoutRegPassThroughToTheTool) {
  FillBuildFolder();
  struct Case {
    std::vector<std::string> Arguments;
    int Status;
    std::string Said;  // in standard output or standard error
  };
  // Without -reg the tool's own status and text come through. With -reg the companion checks its
  // arguments first and reports its own errors.
  const Case cases[] = {
      {{"-o", "plain.kva", "-x", "5", "Beta", "-w", "*.kvr", "-v"}, 0, "idA="},
      {{"-o", "plain.kva"}, 2, "no priority and internal name"},  // the tool's own status
      {{"-reg", "-x", "5"}, 2, "-x needs a priority and a name"},
      {{"-reg", "-x", "5", "Beta", "-w", "100%.kvr"}, 1, "holds a character that cannot stand"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = Shell(c.Arguments);
    EXPECT_EQ(run.Status, c.Status) << c.Said << run.Err;
    EXPECT_NE((run.Out + run.Err).find(c.Said), std::string::npos) << run.Out << run.Err;
  }
  const ArchiveReadResult plain = ReadArchive(ReadFile(build_ / "plain.kva"));
  ASSERT_TRUE(plain.Ok()) << plain.Message;
  EXPECT_FALSE(plain.Value.Registered);
  EXPECT_FALSE(fs::exists(build_ / "MyMod.kva"));
}

TEST_F(ShellKvaTest, KvtbCompileRegisterGoesThroughTheCompanion) {
  // kvtb is pointed at the test folder through TINKERBAY_HOME and runs from there.
  CopyShippedData();
  fs::copy_file(SourceFolder() / "examples/demo.kvp", In("demo.kvp"));
  const std::string project = ReadFile(In("demo.kvp"));
  auto kvtb = [&](std::vector<std::string> arguments) {
    return RunProgram(KvtbPath(), arguments, {{"TINKERBAY_HOME", folder_.string()}},
                      folder_.string());
  };
  ProgramRun run = kvtb({"compile", "--register", In("demo.kvp").string()});
  ASSERT_EQ(run.Status, 0) << run.Out << run.Err;
  // The compile leaves a registered archive and the batch file behind.
  ReadRegistered(In("DemoMod.kva"));
  EXPECT_TRUE(fs::exists(build_ / "ShellKVA.bat"));
  EXPECT_EQ(ReadFile(In("demo.kvp")), project);  // the flag holds for that compile only

  // Without --register the same target is rewritten unregistered.
  run = kvtb({"compile", In("demo.kvp").string()});
  ASSERT_EQ(run.Status, 0) << run.Out << run.Err;
  const ArchiveReadResult plain = ReadArchive(ReadFile(In("DemoMod.kva")));
  ASSERT_TRUE(plain.Ok()) << plain.Message;
  EXPECT_FALSE(plain.Value.Registered);
}

}  // namespace
}  // namespace tb::test

