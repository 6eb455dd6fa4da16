// Runs the real makekva in a temporary build folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "compiler/kva_archive.h"
#include "program_folder_fixture.h"
#include "run_program.h"

namespace tb {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

// One line of the verbose output that describes a packed file.
struct EntryLine {
  // The fields follow the capture groups of EntryPattern in order: index, offset, size, the two
  // identifiers, then the bracketed name, folder and type.
  int Index = 0;
  long long Offset = 0;
  long long Size = 0;
  std::string IdA, IdB, Name, Dir, Type;
};

// Built once on first use. The offset may carry a minus sign, and each identifier is eight
// upper-case hex digits whose first digit is A to F. The bracketed fields cannot hold ']', which
// matches the tool refusing such names in the failure cases.
const std::regex& EntryPattern() {
  static const std::regex pattern(
      R"(^(\d+)\) offset=(-?\d+) size=(\d+) idA=([A-F][0-9A-F]{7}) idB=([A-F][0-9A-F]{7}) )"
      R"(name=\[([^\]]*)\] dir=\[([^\]]*)\] type=\[([^\]]*)\]$)");
  return pattern;
}

// getline splits on '\n' only, so a '\r' would stay at the end of its line and keep that line from
// matching EntryPattern. A final newline does not add an empty last line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The entry lines of an output; every line that starts like one must be one.
std::vector<EntryLine> EntryLines(const std::string& out) {
  std::vector<EntryLine> entries;
  // This loose prefix picks the candidate lines. A candidate that then fails the full pattern is
  // reported as a failure rather than skipped, so damaged entry lines cannot slip through.
  const std::regex start(R"(^\d+\) offset=)");
  const auto lines = Lines(out);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!std::regex_search(lines[i], start)) continue;
    // Some other line must come before the first entry line.
    EXPECT_GT(i, 0u) << "the first line is an entry line";
    std::smatch m;
    if (!std::regex_match(lines[i], m, EntryPattern())) {
      ADD_FAILURE() << "malformed entry line: " << lines[i];
      continue;
    }
    // The pattern guarantees digits here, so stoi and stoll throw only on values out of their
    // range.
    entries.push_back(
        {std::stoi(m[1]), std::stoll(m[2]), std::stoll(m[3]), m[4], m[5], m[6], m[7], m[8]});
  }
  return entries;
}

// Nine bytes hold eight digits and the terminating NUL. The value is zero-padded upper-case hex to
// match the idA/idB text, e.g. 0xA0000001 gives "A0000001".
std::string Hex(std::uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

class MakeKva : public ::testing::Test {
 protected:
  // The two random numbers keep parallel runs apart. The build folder sits one level below root_,
  // so an output named "../Mod.kva" still lands inside root_ and is removed at teardown.
  void SetUp() override {
    std::random_device random;
    root_ = fs::temp_directory_path() /
            ("tinkerbay-makekva-" + std::to_string(random()) + "-" + std::to_string(random()));
    build_ = root_ / "MakeKVA";
    fs::create_directories(build_);
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload keeps teardown from throwing when removal fails.
    fs::remove_all(root_, ec);
  }

  // Runs makekva with the build folder as current folder; no shell involved.
  test::ProgramRun RunTool(const std::vector<std::string>& arguments) {
    // The empty braces add no environment entries.
    return test::RunProgram(test::MakeKvaPath(), arguments, {}, build_.string());
  }

  void Put(const std::string& relative, const std::string& bytes) {
    WriteFile(build_ / relative, bytes);
  }

  // Names in the build folder (recursively), to see that nothing was left behind.
  std::set<std::string> Contents() const {
    std::set<std::string> names;
    // Folders are listed as well as files, and names are made relative so that snapshots taken
    // before and after a run compare equal.
    for (const auto& entry : fs::recursive_directory_iterator(build_)) {
      names.insert(fs::relative(entry.path(), build_).string());
    }
    return names;
  }

  // The bytes are handed back because EntryData later cuts entry contents out of them.
  ArchiveReadResult ReadBack(const std::string& name, std::string& bytes) const {
    bytes = ReadFile(build_ / name);
    return ReadArchive(bytes);
  }

  // A build folder as a compile leaves it: lists with folders, present and missing files, and
  // names on disk whose letter case differs from the lists.
  void FillBuildFolder() {
    Put("stats.kvr",
        test::CrLf({"", "directory\t\"\"", "directory\t\"Components\"", "file\tIMD\t\"gun1.kvm\"",
                    "", "directory\t\"\"", "", "directory\t\"stats\"",
                    "file\tWPNTAB\t\"Weapons.txt\"", "file\tWPNSND\t\"WeaponSounds.txt\"",
                    "file\tNAMETAB\t\"Names.txt\"", "file\tSCRIPT\t\"AutoEnable.slo\""}));
    Put("Cam1.kvr", test::CrLf({"", "directory\t\"stats\"", "file\tRESTAB\t\"Research.txt\"",
                                "file\tWPNTAB\t\"Weapons.txt\""}));
    // The disk spelling differs in case from the list's "stats\Weapons.txt". The same holds for
    // AutoEnable.SLO and components/Gun1.kvm.
    Put("STATS/weapons.TXT", "Weapon,1,2,3\r\n");
    Put("stats/Names.txt", "Names\r\n");
    Put("stats/AutoEnable.SLO", "script");
    // An empty file, so one entry has size 0.
    Put("stats/Research.txt", "");
    // The explicit length keeps the embedded NUL byte, which a C string would cut off.
    Put("components/Gun1.kvm", std::string("model\0bytes", 11));
    // This file is named by no list; only -a packs it.
    Put("notes.txt", "extra");
  }

  fs::path root_;
  fs::path build_;
};

TEST_F(MakeKva, PacksListedFilesSkipsMissingOnesAndListsEveryEntryVerbosely) {
  FillBuildFolder();
  // The output goes one folder up. -x gives the archive's own priority and name, each -s adds a
  // prerequisite, -w names the lists, -a adds an extra file and -v prints the entry lines.
  const test::ProgramRun run =
      RunTool({"-o", "../Mod.kva", "-x", "20", "Alpha", "-s", "10", "Base", "-s", "11",
               "kvupdate111", "-w", "*.kvr", "-a", "notes.txt", "-v"});
  ASSERT_EQ(run.Status, 0) << run.Out << run.Err;
  EXPECT_NE(run.Out.find("Warning: stats.kvr, line 10: \"stats\\WeaponSounds.txt\" not found"),
            std::string::npos)
      << run.Out;

  std::string bytes;
  const auto read = ReadBack("../Mod.kva", bytes);
  ASSERT_TRUE(read.Ok()) << read.Message;
  const Archive& archive = read.Value;
  EXPECT_FALSE(archive.Registered);
  // The four magic bytes. Plain makekva leaves the archive unregistered.
  EXPECT_EQ(bytes.substr(0, 4), "KVA5");
  EXPECT_EQ(archive.Header.InternalName, "Alpha");
  EXPECT_EQ(archive.Header.Priority, 20);
  ASSERT_EQ(archive.Header.Prerequisites.size(), 2u);
  EXPECT_EQ(archive.Header.Prerequisites[0].InternalName, "Base");
  EXPECT_EQ(archive.Header.Prerequisites[0].Priority, 10);
  EXPECT_EQ(archive.Header.Prerequisites[1].InternalName, "kvupdate111");

  // Each entry line matches its entry exactly, and names the file whose bytes were packed.
  const std::vector<EntryLine> lines = EntryLines(run.Out);
  // Both maps are keyed by the 16 hex characters of IdA+IdB, the same text an entry line gives.
  // indexOf holds the position within the entry's own directory, so Index counts per directory.
  std::map<std::string, const ArchiveEntry*> byIds;
  std::map<std::string, int> indexOf;
  std::set<std::string> tags;
  std::set<std::uint32_t> identifiers;
  std::size_t entries = 0;
  for (const ArchiveDirectory& directory : archive.Directories) {
    tags.insert(directory.Tag);
    for (std::size_t j = 0; j < directory.Entries.size(); ++j) {
      const ArchiveEntry& entry = directory.Entries[j];
      byIds[Hex(entry.IdA) + Hex(entry.IdB)] = &entry;
      indexOf[Hex(entry.IdA) + Hex(entry.IdB)] = static_cast<int>(j);
      identifiers.insert(entry.IdA);
      identifiers.insert(entry.IdB);
      ++entries;
    }
  }
  // Each entry adds two identifiers, so the count comes to 2 * entries only if no identifier
  // repeats anywhere, IdA against IdB included.
  EXPECT_EQ(identifiers.size(), 2 * entries) << "identifiers are not unique";
  EXPECT_EQ(tags, (std::set<std::string>{"STAT", "SCRP", "MODL", "MISC"}));
  // The keys use the list's spelling and the values use the disk's spelling, so a match proves the
  // lookup ignores letter case.
  const std::map<std::string, std::string> expected = {
      {"stats\\Weapons.txt|WPNTAB", "STATS/weapons.TXT"},
      {"stats\\Names.txt|NAMETAB", "stats/Names.txt"},
      {"stats\\AutoEnable.slo|SCRIPT", "stats/AutoEnable.SLO"},
      {"Components\\gun1.kvm|IMD", "components/Gun1.kvm"},
      {"stats\\Research.txt|RESTAB", "stats/Research.txt"},
      {"notes.txt|MISC", "notes.txt"}};
  std::multiset<std::string> seen;
  // Exactly one entry line per archive entry.
  ASSERT_EQ(lines.size(), entries);
  for (const EntryLine& line : lines) {
    SCOPED_TRACE(line.Dir + line.Name);
    const auto found = byIds.find(line.IdA + line.IdB);
    ASSERT_NE(found, byIds.end());
    const ArchiveEntry& entry = *found->second;
    EXPECT_EQ(line.Index, indexOf[line.IdA + line.IdB]);
    EXPECT_EQ(line.Offset, entry.Offset);
    EXPECT_EQ(line.Size, entry.Size);
    const std::string key = line.Dir + line.Name + "|" + line.Type;
    seen.insert(key);
    ASSERT_TRUE(expected.count(key)) << key;
    // The packed bytes must equal the file on disk.
    EXPECT_EQ(EntryData(bytes, entry), ReadFile(build_ / expected.at(key)));
  }
  // Weapons.txt is listed by both lists: two entries.
  EXPECT_EQ(seen.count("stats\\Weapons.txt|WPNTAB"), 2u);
  // 7 entries: four from stats.kvr (the missing WeaponSounds.txt is dropped), two from Cam1.kvr
  // and notes.txt, with Weapons.txt counted twice.
  EXPECT_EQ(seen.size(), 7u);

  // The same folder gives the same bytes.
  ASSERT_EQ(RunTool({"-o", "again.kva", "-x", "20", "Alpha", "-s", "10", "Base", "-s", "11",
                     "kvupdate111", "-w", "*.kvr", "-a", "notes.txt"})
                .Status,
            0);
  // The second run drops -v and writes inside the build folder. Equal bytes show the output is
  // repeatable and that verbose mode does not change the archive.
  EXPECT_EQ(ReadFile(build_ / "again.kva"), bytes);
}

TEST_F(MakeKva, ResourceListPatternsExpandTheirOwnWildcards) {
  Put("a.kvr", "file\tT\t\"one.txt\"\r\n");
  Put("B.KVR", "file\tT\t\"two.txt\"\r\n");
  Put("c.kvr.bak", "file\tT\t\"three.txt\"\r\n");
  Put("lists/Extra.kvr", "file\tT\t\"three.txt\"\r\n");
  Put("one.txt", "1");
  Put("two.txt", "2");
  Put("three.txt", "3");
  struct Case {
    std::vector<std::string> Patterns;
    std::set<std::string> Names;
  };
  // Matching ignores letter case, '?' stands for one character, folders may be written with '\',
  // and c.kvr.bak and lists/Extra.kvr stay outside "*.kvr". Names are compared as a multiset, so a
  // list read twice would show up as a duplicate.
  const Case cases[] = {
      {{"*.kvr"}, {"one.txt", "two.txt"}},
      {{"?.KvR"}, {"one.txt", "two.txt"}},
      {{"b*"}, {"two.txt"}},
      {{"LISTS\\*.kvr", "a.kvr"}, {"one.txt", "three.txt"}},
      {{"*.kvr", "A.kvr"}, {"one.txt", "two.txt"}},  // a list met twice is read once
      {{"none*.kvr"}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"-o", "w.kva", "-x", "1", "W", "-v"};
    for (const std::string& pattern : c.Patterns) {
      arguments.push_back("-w");
      arguments.push_back(pattern);
    }
    // The last argument is the last pattern.
    SCOPED_TRACE(arguments.back());
    const test::ProgramRun run = RunTool(arguments);
    ASSERT_EQ(run.Status, 0) << run.Err;
    std::multiset<std::string> names;
    for (const EntryLine& line : EntryLines(run.Out)) names.insert(line.Name);
    EXPECT_EQ(names, (std::multiset<std::string>(c.Names.begin(), c.Names.end())));
    // A pattern that matches nothing warns, yet the run still succeeds with status 0.
    if (c.Names.empty()) {
      EXPECT_NE(run.Out.find("Warning: no resource list matches"), std::string::npos);
    }
  }
}

TEST_F(MakeKva, FailuresLeaveNoArchiveAndSayWhy) {
  Put("good.kvr", "file\tT\t\"one.txt\"\r\n");
  Put("one.txt", "1");
  // A folder with a file in it, used both as a target and as a list that are folders rather than
  // files.
  Put("folder.kva/keep", "");
  struct Case {
    const char* What;
    std::string List;  // written as bad.kvr when not empty
    std::vector<std::string> Arguments;
    int Status;
    const char* Says;
  };
  // Status 1 is a failure while packing and 2 is a command-line error. A folder of 250 bytes, plus
  // '\' and "one.txt", makes 258 bytes. "seventeen-bytes!!" is 17 bytes, and 2147483648 is one
  // past the largest 32-bit signed value.
  const Case cases[] = {
      {"target folder missing", "", {"-o", "no/such/out.kva", "-w", "good.kvr"}, 1, "cannot write"},
      {"target is a folder", "", {"-o", "folder.kva", "-w", "good.kvr"}, 1, "cannot write"},
      {"named list missing", "", {"-o", "out.kva", "-w", "missing.kvr"}, 1, "missing.kvr"},
      {"list is a folder", "", {"-o", "out.kva", "-w", "folder.kva"}, 1, "folder.kva"},
      {"unknown line",
       "file\tT\t\"one.txt\"\r\nfiel\tT\t\"x\"\r\n",
       {"-o", "out.kva", "-w", "bad.kvr"},
       1,
       "line 2"},
      {"open quote", "file\tT\t\"one.txt\r\n", {"-o", "out.kva", "-w", "bad.kvr"}, 1, "line 1"},
      {"leaves the folder",
       "directory\t\"..\\secret\"\r\n",
       {"-o", "out.kva", "-w", "bad.kvr"},
       1,
       "leaves the build folder"},
      {"absolute folder", "directory\t\"/etc\"\r\n", {"-o", "out.kva", "-w", "bad.kvr"}, 1, "root"},
      {"bracket in a name", "file\tT\t\"a]b.txt\"\r\n", {"-o", "out.kva", "-w", "bad.kvr"}, 1, "]"},
      {"path over 255 bytes",
       "directory\t\"" + std::string(250, 'd') + "\"\r\nfile\tT\t\"one.txt\"\r\n",
       {"-o", "out.kva", "-w", "bad.kvr"},
       1,
       "255"},
      {"extra file missing",
       "",
       {"-o", "out.kva", "-w", "good.kvr", "-a", "nothing.txt"},
       1,
       "nothing.txt"},
      {"priority not a number", "", {"-o", "out.kva", "-x", "2x", "N"}, 2, "2x"},
      {"priority past 32 bits", "", {"-o", "out.kva", "-x", "2147483648", "N"}, 2, "2147483648"},
      {"name over 16 bytes",
       "",
       {"-o", "out.kva", "-x", "1", "seventeen-bytes!!"},
       2,
       "internal name"},
      {"name with a blank", "", {"-o", "out.kva", "-s", "1", "a b"}, 2, "internal name"},
      {"-s without a name", "", {"-o", "out.kva", "-s", "1"}, 2, "-s"},
      {"no -o", "", {"-w", "good.kvr"}, 2, "-o"},
      {"unknown switch", "", {"-o", "out.kva", "-q"}, 2, "-q"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    std::vector<std::string> arguments = c.Arguments;
    // A valid header is prepended unless the case brings its own -x, so each case fails only for
    // its own reason.
    const bool hasHeader = std::find(arguments.begin(), arguments.end(), "-x") != arguments.end();
    if (!hasHeader) arguments.insert(arguments.begin(), {"-x", "5", "Mod"});
    if (!c.List.empty()) Put("bad.kvr", c.List);
    // Taken after bad.kvr is written, so the comparison covers only what the run itself made.
    const auto before = Contents();
    const test::ProgramRun run = RunTool(arguments);
    EXPECT_EQ(run.Status, c.Status) << run.Out << run.Err;
    EXPECT_NE(run.Err.find(c.Says), std::string::npos) << run.Err;
    EXPECT_EQ(Contents(), before) << "something was left behind";
    // Removed so a later case without a list does not find a stale bad.kvr. Removing a missing
    // file does not throw.
    fs::remove(build_ / "bad.kvr");
  }
}

TEST_F(MakeKva, ExistingArchiveIsReplacedWhole) {
  Put("list.kvr", "file\tT\t\"one.txt\"\r\n");
  Put("one.txt", "1");
  // A 5000-byte old file. The new archive is under 200 bytes, so it cannot have been written over
  // the old one in place.
  Put("out.kva", std::string(5000, 'x'));
  // A quoted name, as a command line text would give it, names the file inside the quotes.
  ASSERT_EQ(RunTool({"-o", "\"out.kva\"", "-x", "7", "Seven", "-w", "\"list.kvr\""}).Status, 0);
  std::string bytes;
  const auto read = ReadBack("out.kva", bytes);
  ASSERT_TRUE(read.Ok()) << read.Message;
  EXPECT_EQ(read.Value.Header.InternalName, "Seven");
  EXPECT_LT(bytes.size(), 200u);
  // No temporary file stays behind.
  EXPECT_EQ(Contents(), (std::set<std::string>{"list.kvr", "one.txt", "out.kva"}));
}

}  // namespace
}  // namespace tb
