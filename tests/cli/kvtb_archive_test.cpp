// Archives from elsewhere, listed and extracted: overlapping tables and data are refused, each
// path is written once, nothing lands outside the folder or through a link, bad entries are
// reported while the others are written, and the output has a size limit.

#include <gtest/gtest.h>

#include "compiler/kva_archive.h"
#include "kvtb_fixture.h"

namespace tb::test {
namespace {

// Builds one DATA entry; IdA takes the path's length, so "a.txt" gets 5 and every entry with the
// same path gets the same IdA.
ArchiveEntry File(std::string path, std::string data) {
  ArchiveEntry entry;
  entry.IdA = static_cast<std::uint32_t>(path.size());
  entry.Type = "DATA";
  entry.Path = std::move(path);
  entry.Data = std::move(data);
  return entry;
}

// Wraps the entries in a single FILE directory of a registered archive, so each test archive has
// exactly one directory unless a test adds more.
Archive Registered(std::vector<ArchiveEntry> entries) {
  Archive archive;
  archive.Header.InternalName = "Foreign";
  archive.Header.Priority = 300;
  archive.Registered = true;
  ArchiveDirectory directory;
  directory.Tag = "FILE";
  directory.Entries = std::move(entries);
  archive.Directories.push_back(std::move(directory));
  return archive;
}

class KvtbArchiveTest : public KvtbFixture {
 protected:
  // Serializes the archive, fails the test with the writer's message if writing did not succeed,
  // and returns the written file's full path for the command line.
  std::string Write(const std::string& name, const Archive& archive) {
    const ArchiveWriteResult written = WriteArchive(archive);
    EXPECT_TRUE(written.Ok()) << written.Message;
    WriteFile(In(name), written.Bytes);
    return In(name).string();
  }
};

// One entry table read by many directories: refused before anything is made of it.
TEST_F(KvtbArchiveTest, DirectoriesSharingATableAreRefused) {
  Archive archive = Registered({File("a.txt", "alpha"), File("b.txt", "bravo")});
  // The copy has the same entries; giving it its own tag leaves the shared table as the only thing
  // that makes the two directories clash.
  archive.Directories.push_back(archive.Directories[0]);
  archive.Directories[1].Tag = "MORE";
  std::string bytes = WriteArchive(archive).Bytes;
  // Directory headers start at 32 (no prerequisites): tag, table position, entry count.
  const std::size_t second = 32 + 12;
  // Each header is 12 bytes, so the second starts at 44; copying bytes 36 to 43 onto 48 to 55
  // gives it the first directory's table position and entry count.
  for (int i = 0; i < 8; ++i)
    bytes[second + 4 + static_cast<std::size_t>(i)] = bytes[32 + 4 + static_cast<std::size_t>(i)];
  WriteFile(In("shared.kva"), bytes);
  // Both commands must refuse the archive; only extract takes an output folder as its last
  // argument.
  for (const char* command : {"list", "extract"}) {
    std::vector<std::string> arguments{"archive", command, In("shared.kva").string()};
    if (std::string(command) == "extract") arguments.push_back(In("out").string());
    const ProgramRun run = Kvtb(arguments);
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("directory 1's entry table overlaps directory 0's"), std::string::npos)
        << run.Err;
  }
}

// Seven entries reduce to six files, because the identical duplicate of dir/a.txt counts once; the
// differing duplicate, the NUL name and the ../ path are refused, leaving 3 written.
TEST_F(KvtbArchiveTest, ExtractionWritesEachPathOnceAndReportsBadEntries) {
  const std::string longName(250, 'n');
  const std::string archive =
      Write("in.kva", Registered({File("dir/a.txt", "alpha"), File("dir/a.txt", "alpha"),
                                  File("dir/a.txt", "other"), File(std::string("\0evil", 5), "x"),
                                  File("../up.txt", "up"), File("dir/" + longName, "long"),
                                  File("b.txt", "bravo")}));
  ProgramRun listed = Kvtb({"archive", "list", archive});
  EXPECT_EQ(listed.Status, 0);
  // Listing does not fail on the bad name and shows its NUL byte as <NUL>.
  EXPECT_NE(listed.Out.find("path=[<NUL>evil]"), std::string::npos) << listed.Out;

  const ProgramRun run = Kvtb({"archive", "extract", archive, In("out").string()});
  // Status 1 means some entries were refused even though the others were still written.
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(ReadFile(In("out/dir/a.txt")), "alpha");
  EXPECT_EQ(ReadFile(In("out/dir/" + longName)), "long");
  EXPECT_EQ(ReadFile(In("out/b.txt")), "bravo");
  // "../up.txt" resolved against out would land beside it, so that is where its absence is
  // checked.
  EXPECT_FALSE(fs::exists(In("up.txt")));
  EXPECT_NE(run.Err.find("an earlier entry with other data has this path"), std::string::npos)
      << run.Err;
  EXPECT_NE(run.Err.find("(\"<NUL>evil\"): skipped, it holds a control character"),
            std::string::npos)
      << run.Err;
  EXPECT_NE(run.Err.find("it leads outside the folder"), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("3 of 6 files extracted"), std::string::npos) << run.Err;
}

TEST_F(KvtbArchiveTest, ExtractionNeverFollowsALink) {
  const std::string archive =
      Write("in.kva", Registered({File("inside/escape.txt", "x"), File("ok.txt", "ok")}));
  fs::create_directories(In("elsewhere"));
  fs::create_directories(In("out"));
  // out/inside points at a folder outside out, so writing inside/escape.txt through it would
  // escape the output folder.
  fs::create_directory_symlink(In("elsewhere"), In("out/inside"));
  const ProgramRun run = Kvtb({"archive", "extract", archive, In("out").string()});
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Err.find("inside is a symbolic link or a file"), std::string::npos) << run.Err;
  EXPECT_FALSE(fs::exists(In("elsewhere/escape.txt")));
  // Refusing the linked path does not stop the other entry from being written.
  EXPECT_EQ(ReadFile(In("out/ok.txt")), "ok");
}

TEST_F(KvtbArchiveTest, ExtractionStopsBeforeTheSizeLimit) {
  const std::string archive = Write(
      "in.kva", Registered({File("a", std::string(3000, 'a')), File("b", std::string(3000, 'b'))}));
  // "5K" is read as 5120 bytes, so 6000 exceeds it.
  ProgramRun run = Kvtb({"archive", "extract", "--max-size", "5K", archive, In("out").string()});
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Err.find("would take 6000 bytes, more than the limit of 5120 (--max-size); "
                         "nothing was extracted"),
            std::string::npos)
      << run.Err;
  EXPECT_FALSE(fs::exists(In("out/a")));
  // A limit exactly equal to the total of 6000 is accepted.
  run = Kvtb({"archive", "extract", "--max-size", "6000", archive, In("out").string()});
  EXPECT_EQ(run.Status, 0) << run.Err;
  // A size that is not a number is refused with status 2 rather than 1.
  run = Kvtb({"archive", "extract", "--max-size", "lots", archive, In("out").string()});
  EXPECT_EQ(run.Status, 2);
}

}  // namespace
}  // namespace tb::test
