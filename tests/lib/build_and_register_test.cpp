// Building and registering through a stand-in archive tool (a small shell script), so that
// the tool's timing and results are under the test's control.

#include "companion/build_and_register.h"

#include <gtest/gtest.h>

#include <chrono>

#include "compiler/kva_archive.h"
#include "core/process.h"
#include "program_folder_fixture.h"

namespace tb::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A plain archive with one file and the verbose line that describes it.
std::string OneFileArchive() {
  // One STAT directory holding one entry, whose seven data bytes and two IDs are what kEntryLine
  // reports.
  Archive archive;
  archive.Header.InternalName = "Alpha";
  archive.Header.Priority = 20;
  ArchiveDirectory& stats = archive.Directories.emplace_back();
  stats.Tag = "STAT";
  ArchiveEntry& entry = stats.Entries.emplace_back();
  entry.IdA = 0xA0000001;
  entry.IdB = 0xB0000001;
  entry.Data = "weapons";
  return WriteArchive(archive).Bytes;
}

// The listing line the script prints for that entry. size=7 matches "weapons", and name and dir
// together give the registered path stats\Weapons.txt.
constexpr std::string_view kEntryLine =
    "0) offset=0 size=7 idA=A0000001 idB=B0000001 name=[Weapons.txt] dir=[stats\\] "
    "type=[WPNTAB]\n";

class BuildAndRegisterTest : public ProgramFolderTest {
 protected:
  // The stand-in tool: records its arguments, then runs `body` in the companion's folder.
  void Tool(const std::string& body) {
    const fs::path tool = In(ExecutableName(kShellToolName));
    // The script writes each argument on its own line to args.txt before running body, so the test
    // can compare the exact argument list.
    WriteFile(tool, "#!/bin/sh\nprintf '%s\\n' \"$@\" > args.txt\n" + body + "\n");
    // Without the execute bit the script could not be started as the tool.
    fs::permissions(tool, fs::perms::owner_exec, fs::perm_options::add);
  }

  // The idle callback only counts its calls, so a test can see that the wait kept calling it. The
  // default timeout is 10 s.
  BuildResult Build(std::chrono::milliseconds timeout = 10s) {
    return BuildAndRegister(
        folder_, options_, ui_, [this] { ++idles_; }, timeout);
  }

  std::string LastMessage() const {
    return ui_.Messages.empty() ? std::string() : ui_.Messages.back().Text;
  }

  ShellOptions options_;
  int idles_ = 0;
};

// The tool copies a ready archive to _temp.kva and prints its listing. Registration must leave
// Alpha.kva registered and remove _temp.kva.
TEST_F(BuildAndRegisterTest, TheToolGetsTheArgumentListAndItsArchiveIsRegistered) {
  WriteFile(In("ready.kva"), OneFileArchive());
  WriteFile(In("ready.txt"), "Directory STAT (1 files)\n" + std::string(kEntryLine));
  Tool("cp ready.kva _temp.kva\ncat ready.txt");
  options_.FileName = "Alpha.kva";
  options_.ExtraFiles = {"read me.txt"};
  ASSERT_EQ(Build(), BuildResult::Registered) << LastMessage();
  EXPECT_TRUE(ui_.Messages.empty());
  // Apart from FileName and ExtraFiles, every argument comes from a default ShellOptions. "read
  // me.txt" arrives as one argument despite its space.
  EXPECT_EQ(ReadFile(In("args.txt")),
            "-v\n-o\n_temp.kva\n-x\n700\nMyMod\n-s\n11\nnov\n-w\n*.kvr\n-a\nread me.txt\n");
  // The tool's printed output is kept in MakeKVA.txt.
  EXPECT_EQ(ReadFile(In("MakeKVA.txt")), ReadFile(In("ready.txt")));
  EXPECT_TRUE(fs::exists(In("ShellKVA.bat")));
  EXPECT_FALSE(fs::exists(In("_temp.kva")));
  const std::string bytes = ReadFile(In("Alpha.kva"));
  const ArchiveReadResult read = ReadArchive(bytes);
  ASSERT_TRUE(read.Ok()) << read.Message;
  EXPECT_TRUE(read.Value.Registered);
  EXPECT_EQ(read.Value.Directories[0].Entries[0].Path, "stats\\Weapons.txt");
}

// With no entry lines the archive cannot be registered. The output in out/ must still equal the
// tool's archive byte for byte, with exactly one message titled "Entry line missing".
TEST_F(BuildAndRegisterTest, AFailedRegistrationKeepsTheCompleteUnregisteredArchive) {
  WriteFile(In("ready.kva"), OneFileArchive());
  Tool("cp ready.kva _temp.kva\necho no entry lines");
  options_.FileName = In("out/Alpha.kva").string();
  fs::create_directories(In("out"));
  EXPECT_EQ(Build(), BuildResult::KeptUnregistered);
  ASSERT_EQ(ui_.Messages.size(), 1u);
  EXPECT_EQ(ui_.Messages[0].Title, "Entry line missing");
  EXPECT_EQ(LastMessage().rfind("Could not register this KVA.", 0), 0u) << LastMessage();
  EXPECT_EQ(ReadFile(In("out/Alpha.kva")), ReadFile(In("ready.kva")));
  EXPECT_FALSE(fs::exists(In("_temp.kva")));
}

TEST_F(BuildAndRegisterTest, ATimedOutToolIsEndedAndItsPartialArchiveDeleted) {
  WriteFile(In("Alpha.kva"), "the archive from before");
  // exec makes sleep take over the script's own process, so ending that process ends the wait
  // instead of leaving a sleeping child behind.
  Tool("printf KVA5half > _temp.kva\nexec sleep 30");
  options_.FileName = "Alpha.kva";
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Build(300ms), BuildResult::TimedOut);
  // Far below the tool's 30 s sleep, this shows the tool was ended at the 300 ms timeout rather
  // than waited for.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  EXPECT_GT(idles_, 0);
  EXPECT_EQ(LastMessage(), "MakeKVA timeout error.  The KVA may or may not have been compiled.");
  EXPECT_FALSE(fs::exists(In("_temp.kva")));
  // The archive from before is not replaced by the partial one.
  EXPECT_EQ(ReadFile(In("Alpha.kva")), "the archive from before");
}

TEST_F(BuildAndRegisterTest, NothingIsPlacedWhenTheToolCannotRunOrMakesNothing) {
  struct Case {
    std::string Tool;  // empty: no tool
    std::function<void(ShellOptions&)> Change;
    BuildResult Result;
    std::string Said;
  };
  const Case cases[] = {
      {"", {}, BuildResult::ToolMissing, "Unable to locate the MakeKVA program."},
      {"echo nothing\nexit 3", {}, BuildResult::NoArchive, "(status 3) without making the KVA"},
      {"touch _temp.kva", {}, BuildResult::NoArchive, "without making the KVA"},
      {"touch ran", [](ShellOptions& o) { o.ResourceLists = {"%x%.kvr"}; }, BuildResult::Refused,
       "The KVA was not built: \"%x%.kvr\" holds a character"},
      {"touch ran", [](ShellOptions& o) { o.FileName = "Alpha.txt"; }, BuildResult::Refused,
       "Please specify a new file name for the registered KVA."},
      {"touch ran", [](ShellOptions& o) { o.FileName = "_temp.kva"; }, BuildResult::Refused,
       "Please specify a new file name"},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty folder. An empty Tool string writes no script, which gives
    // ToolMissing.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    if (!c.Tool.empty()) Tool(c.Tool);
    options_ = ShellOptions();
    if (c.Change) c.Change(options_);
    EXPECT_EQ(Build(), c.Result) << c.Said;
    EXPECT_NE(LastMessage().find(c.Said), std::string::npos) << LastMessage();
    // The refused cases use a tool that would create "ran", so its absence shows the tool was
    // never started. No case may leave MyMod.kva behind.
    EXPECT_FALSE(fs::exists(In("ran"))) << c.Said;
    EXPECT_FALSE(fs::exists(In("MyMod.kva"))) << c.Said;
  }
}

}  // namespace
}  // namespace tb::test
