// What kvtb says when something cannot be done, and that it says it from the outside: every
// command's usage, a header without its [Info] section, a project with nothing to compile, an
// archive tool that fails with its own reason, tools that are links, a companion that hangs,
// and the turret systems in `diff`.

#include <gtest/gtest.h>

#include "compiler/kva_archive.h"
#include "kvtb_fixture.h"

namespace tb::test {
namespace {

class KvtbFailuresTest : public KvtbFixture {};

// Each command answers --help and -h with its usage on stdout, exit 0, and does nothing else
// (no file called "--help" is loaded or written).
TEST_F(KvtbFailuresTest, EveryCommandAnswersHelpWithItsUsage) {
  const std::vector<std::vector<std::string>> commands{
      {"standard"},   {"identify"},           {"dump", "--json"}, {"pack", "x.json", "-o"},
      {"diff"},       {"export-text"},        {"verify"},         {"compile", "--register"},
      {"archive"},    {"archive", "extract"}, {"import-stats"},   {"db"},
      {"db", "save"}, {"db", "compact"},      {"db", "compare"}};
  for (const std::vector<std::string>& command : commands) {
    for (const std::string flag : {"--help", "-h"}) {
      std::vector<std::string> arguments = command;
      arguments.push_back(flag);
      const ProgramRun run = Kvtb(arguments);
      const std::string shown = command[0] + " " + flag;
      EXPECT_EQ(run.Status, 0) << shown << run.Err;
      EXPECT_EQ(run.Out.rfind("Usage: kvtb " + command[0], 0), 0u) << shown << run.Out;
      EXPECT_TRUE(run.Err.empty()) << shown << run.Err;
    }
  }
  // A subcommand's own usage, not its siblings'.
  const ProgramRun compact = Kvtb({"db", "compact", "-h"});
  EXPECT_EQ(compact.Out, "Usage: kvtb db compact FILE.dtb [--base BASIC.dtb]\n");
  EXPECT_FALSE(fs::exists(In("--help.kvp")));
  EXPECT_NE(Kvtb({"--help"}).Out.find("COMMAND --help"), std::string::npos);
}

// Every save writes "[Info]" first: a header without it is damage, whether records follow or
// not.
TEST_F(KvtbFailuresTest, AHeaderWithoutItsInfoSectionIsDamage) {
  PackCompilable();
  const std::string whole = ReadFile(In("mod.kvp"));
  ASSERT_EQ(whole.substr(17, 6), "[Info]");
  std::uint32_t infoLength = 0;
  for (int i = 3; i >= 0; --i) {
    infoLength =
        (infoLength << 8) | static_cast<unsigned char>(whole[25 + static_cast<unsigned>(i)]);
  }
  const std::string header = whole.substr(0, 17);
  const std::string records = whole.substr(17 + 12 + infoLength);
  ASSERT_EQ(records.substr(0, 6), "[Wepn]");
  for (const std::string& bytes : {header, header + records}) {
    WriteFile(In("noinfo.kvp"), bytes);
    const std::string path = In("noinfo.kvp").string();
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"dump", "--json", path}, {"verify", path}, {"compile", path}}) {
      const ProgramRun run = Kvtb(command);
      EXPECT_EQ(run.Status, 2) << command[0] << run.Err;
      EXPECT_NE(run.Err.find("\n  - the project header has no [Info] section"), std::string::npos)
          << command[0] << run.Err;
      EXPECT_TRUE(run.Out.empty()) << command[0] << run.Out;
    }
  }
  EXPECT_FALSE(fs::exists(In("Alpha.kva")));
}

// A project that holds nothing is not compiled: no archive, not even an empty one.
TEST_F(KvtbFailuresTest, AProjectWithNothingToCompileMakesNoArchive) {
  Pack("empty.kvp",
       {{"header", {{"InternalName", "Alpha"}, {"Priority", 120}, {"ArchiveFile", "Alpha.kva"}}}});
  const ProgramRun run = Kvtb({"compile", In("empty.kvp").string()});
  EXPECT_EQ(run.Status, 1) << run.Out << run.Err;
  EXPECT_NE(run.Err.find("The project holds nothing to compile"), std::string::npos) << run.Err;
  EXPECT_EQ(run.Err.find("The compile failed"), std::string::npos) << run.Err;
  EXPECT_FALSE(fs::exists(In("Alpha.kva")));
  EXPECT_FALSE(fs::exists(In("ZareroZar.kva")));
  EXPECT_FALSE(fs::exists(In("MakeKVA/stats")));
}

// The archive tool's own reason line, with its path, under "Archive tool failed"; a full disk
// in the tool is a full disk.
TEST_F(KvtbFailuresTest, AFailingArchiveToolIsShownWithItsOwnReason) {
  PackCompilable();
  WriteFile(In("Alpha.kva"), "KVA5 the last good archive");
  const std::string made = In("ZareroZar_new.kva").string();
  {
    // The tool itself, unable to write where it should.
    fs::create_directory(In("ZareroZar_new.kva"));
    const ProgramRun run = Kvtb({"compile", In("mod.kvp").string()});
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("[Archive tool failed] The archive tool MakeKVA failed: cannot write " +
                           made + ": Is a directory"),
              std::string::npos)
        << run.Err;
    EXPECT_EQ(run.Err.find("Internal Error"), std::string::npos) << run.Err;
    fs::remove_all(In("ZareroZar_new.kva"));
  }
  InstallKvtbInProgramFolder();
  FakeTool("MakeKVA",
           "echo 'packing...'\necho \"makekva: cannot write " + made + ": Disk full\" >&2\nexit 1");
  const ProgramRun run = Kvtb({"compile", In("mod.kvp").string()});
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Err.find("[Archive tool failed] The archive tool MakeKVA failed: cannot write " +
                         made + ": Disk full"),
            std::string::npos)
      << run.Err;
  EXPECT_NE(
      run.Err.find("kvtb: The compile failed: The archive tool MakeKVA failed: cannot write " +
                   made + ": Disk full\n"),
      std::string::npos)
      << run.Err;
  EXPECT_EQ(ReadFile(In("Alpha.kva")), "KVA5 the last good archive");

  // Through the companion: its words when it made the archive but could not register it.
  FakeTool("ShellKVA",
           "shift\n./MakeKVA \"$@\" >/dev/null\necho 'ShellKVA: the verbose output is cut short' "
           ">&2\nexit 1");
  fs::remove(In("MakeKVA/MakeKVA"));
  fs::copy_file(MakeKvaPath(), In("MakeKVA/MakeKVA"));
  const ProgramRun registered = Kvtb({"compile", "--register", In("mod.kvp").string()});
  EXPECT_EQ(registered.Status, 3);
  EXPECT_NE(registered.Err.find("ShellKVA could not register it: the verbose output is cut short"),
            std::string::npos)
      << registered.Err;
}

// The tools run only as regular files of this build folder: a link to another folder's tool is
// replaced by a copy of the installed one before it is used.
TEST_F(KvtbFailuresTest, ToolsThatAreLinksAreReplacedByTheInstalledOnes) {
  if (ShellKvaPath().empty()) GTEST_SKIP() << "the companion is not built";
  PackCompilable();
  // Another program folder's build folder, with a tool that packs nothing of ours.
  fs::create_directories(In("other/MakeKVA"));
  WriteFile(In("other/MakeKVA/MakeKVA"),
            "#!/bin/sh\nwhile [ \"$1\" != -o ]; do shift; done\nprintf 'KVA5 other' > \"$2\"\n");
  fs::permissions(In("other/MakeKVA/MakeKVA"), fs::perms::owner_all);
  fs::copy_file(ShellKvaPath(), In("other/MakeKVA/ShellKVA"));
  for (const std::string tool : {"MakeKVA", "ShellKVA"}) {
    fs::remove(In("MakeKVA/" + tool));
    fs::create_symlink(In("other/MakeKVA/" + tool), In("MakeKVA/" + tool));
  }
  const ProgramRun run = Kvtb({"compile", "--register", In("mod.kvp").string()});
  ASSERT_EQ(run.Status, 0) << run.Err;
  const fs::path installed = fs::path(KvtbPath()).parent_path() / "MakeKVA";
  for (const std::string tool : {"MakeKVA", "ShellKVA"}) {
    EXPECT_FALSE(fs::is_symlink(In("MakeKVA/" + tool))) << tool;
    EXPECT_EQ(ReadFile(In("MakeKVA/" + tool)), ReadFile(installed / tool)) << tool;
  }
  const auto archive = ReadArchive(ReadFile(In("Alpha.kva")));
  ASSERT_TRUE(archive.Ok()) << archive.Message;
  EXPECT_TRUE(archive.Value.Registered);
  EXPECT_EQ(archive.Value.Header.InternalName, "Alpha");
  // Nothing was made in the other folder.
  EXPECT_FALSE(fs::exists(In("other/MakeKVA/_temp.kva")));
  EXPECT_FALSE(fs::exists(In("other/MakeKVA/MakeKVA.txt")));
}

// A companion that hangs is stopped, and what it had begun of "_temp.kva" goes with it.
TEST_F(KvtbFailuresTest, AHangingCompanionLeavesNoPartialArchive) {
  PackCompilable();
  WriteFile(In("Alpha.kva"), "KVA5 the last good archive");
  InstallKvtbInProgramFolder();
  FakeTool("ShellKVA", "printf 'KVA5 half' > _temp.kva\nexec sleep 60");
  const ProgramRun run = Kvtb({"compile", "--register", In("mod.kvp").string()});
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Err.find("[Archive tool timed out]"), std::string::npos) << run.Err;
  EXPECT_FALSE(fs::exists(In("MakeKVA/_temp.kva")));
  EXPECT_EQ(ReadFile(In("Alpha.kva")), "KVA5 the last good archive");
}

// Commanders, sensors, ECM, construction and repair systems are listed too, each under its own
// kind, against the stock data and between two projects.
TEST_F(KvtbFailuresTest, DiffListsEveryTurretKind) {
  const nlohmann::json first = {
      {"commanders", {{{"ID", "Cmdr-X"}, {"Name", "Commander X"}, {"Cost", 90}}}},
      {"sensors",
       {{{"ID", "Radar-X"}, {"Name", "Radar X"}, {"Kind", 0}, {"Range", 2048}},
        {{"ID", "Jam-X"}, {"Name", "Jammer X"}, {"Kind", 1}, {"Power", 900}}}},
      {"maintenance",
       {{{"ID", "Dig-X"}, {"Name", "Digger X"}, {"Kind", 0}},
        {{"ID", "Fix-X"}, {"Name", "Fixer X"}, {"Kind", 1}}}}};
  Pack("a.kvp", first);
  ProgramRun run = Kvtb({"diff", In("a.kvp").string()});
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out,
            "commanders Cmdr-X (Commander X): new\n"
            "sensors Radar-X (Radar X): new\n"
            "ECM Jam-X (Jammer X): new\n"
            "construction Dig-X (Digger X): new\n"
            "repair Fix-X (Fixer X): new\n");

  nlohmann::json second = first;
  second["commanders"][0]["Cost"] = 95;
  second["sensors"][1]["Power"] = 950;
  second["maintenance"].erase(0);
  Pack("b.kvp", second);
  run = Kvtb({"diff", In("a.kvp").string(), In("b.kvp").string()});
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out,
            "commanders Cmdr-X (Commander X): Cost 90 -> 95\n"
            "ECM Jam-X (Jammer X): Power 900 -> 950\n"
            "construction Dig-X (Digger X): removed\n");
}

}  // namespace
}  // namespace tb::test
