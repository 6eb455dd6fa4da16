// Registering an archive from the archive tool's verbose output.

#include "companion/archive_registration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

#include "compiler/kva_archive.h"
#include "core/text.h"
#include "program_folder_fixture.h"

namespace tb::test {
namespace {

namespace fs = std::filesystem;

// A packed file as the archive tool makes it and describes it in its verbose output.
struct Packed {
  // These are the directory tag, the two identifiers and the stored bytes, followed by the dir,
  // name and type fields the verbose line reports.
  std::string Tag;
  std::uint32_t IdA = 0;
  std::uint32_t IdB = 0;
  std::string Data;
  std::string Dir, Name, Type;
};

// Formats a value as eight upper-case hex digits, zero padded, as in the idA and idB fields;
// 0xA0000001 gives "A0000001". Nine chars leave room for the terminator.
std::string Hex(std::uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

// The plain archive of `files` (directories in order of first use) and its verbose lines.
std::pair<std::string, std::string> PlainArchive(const std::vector<Packed>& files,
                                                 int version = 5) {
  // The header is always internal name Alpha, priority 20, with prerequisite Base at 10.
  Archive archive;
  archive.Header.Version = version;
  archive.Header.InternalName = "Alpha";
  archive.Header.Priority = 20;
  archive.Header.Prerequisites = {{"Base", 10}};
  std::string verbose = "Tinkerbay archive tool (makekva) 2.16.128\r\n";
  for (const Packed& file : files) {
    auto directory = std::find_if(archive.Directories.begin(), archive.Directories.end(),
                                  [&](const auto& d) { return d.Tag == file.Tag; });
    // The first file with a new tag opens a new directory at the end, so directories keep the
    // order of first use.
    if (directory == archive.Directories.end()) {
      directory = archive.Directories.insert(archive.Directories.end(), ArchiveDirectory{});
      directory->Tag = file.Tag;
    }
    ArchiveEntry& entry = directory->Entries.emplace_back();
    entry.IdA = file.IdA;
    entry.IdB = file.IdB;
    // These fixed values let the test check that registration carries them over unchanged.
    entry.ByteA = 1;
    entry.ByteB = 2;
    entry.Word = 0x0304;
    entry.Data = file.Data;
    // The entry number restarts in each directory: the second STAT file gets "1) offset=0 size=4
    // idA=A0000002 …".
    verbose += std::to_string(directory->Entries.size() - 1) +
               ") offset=0 size=" + std::to_string(file.Data.size()) + " idA=" + Hex(file.IdA) +
               " idB=" + Hex(file.IdB) + " name=[" + file.Name + "] dir=[" + file.Dir + "] type=[" +
               file.Type + "]\r\n";
  }
  verbose += "Wrote _temp.kva\r\n";
  const ArchiveWriteResult written = WriteArchive(archive);
  EXPECT_TRUE(written.Ok()) << written.Message;
  return {written.Bytes, verbose};
}

// kFiles lists the STAT files before the MODL file, so walking the directories in order visits
// kFiles in order. Its entries cover a duplicate, an empty file, and data containing a zero byte,
// five bytes long.
const std::vector<Packed> kFiles = {
    {"STAT", 0xA0000001, 0xB0000001, "weapons", "stats\\", "Weapons.txt", "WPNTAB"},
    {"STAT", 0xA0000002, 0xB0000002, "body", "stats\\", "Body.txt", "BODY"},
    // The same file from a second resource list: same type and path, another entry.
    {"STAT", 0xA0000003, 0xB0000003, "weapons", "stats\\", "Weapons.txt", "WPNTAB"},
    {"STAT", 0xA0000004, 0xB0000004, "", "stats\\", "Empty.txt", "WPNSND"},
    {"MODL", 0xC0000001, 0xD0000001, std::string("m\0del", 5), "", "gun.kvm", "IMD"},
};

class ArchiveRegistrationTest : public ProgramFolderTest {
 protected:
  // The verbose output is written as MakeKVA.txt in the folder, where RegisterArchive looks for
  // it.
  void Prepare(const std::string& name, const std::vector<Packed>& files, int version = 5) {
    const auto [bytes, verbose] = PlainArchive(files, version);
    WriteFile(In(name), bytes);
    WriteFile(In("MakeKVA.txt"), verbose);
  }

  Archive ReadBack(const std::string& name) {
    // The bytes are kept because EntryData reads an entry's data from the raw file using the
    // positions in the entry.
    bytes_ = ReadFile(In(name));
    const ArchiveReadResult read = ReadArchive(bytes_);
    EXPECT_TRUE(read.Ok()) << read.Message;
    return read.Value;
  }

  std::string bytes_;
};

TEST_F(ArchiveRegistrationTest, EveryFileGetsItsTypeAndPathAndIdenticalOnesShareACopy) {
  Prepare("_temp.kva", kFiles);
  const RegisterResult result = RegisterArchive(folder_, "_temp.kva", "Alpha.kva");
  ASSERT_TRUE(result.Ok()) << result.Message;
  // The input archive is left in place after registration.
  EXPECT_TRUE(fs::exists(In("_temp.kva")));

  const Archive archive = ReadBack("Alpha.kva");
  EXPECT_TRUE(archive.Registered);
  EXPECT_EQ(archive.Header.Version, 5);
  EXPECT_EQ(archive.Header.InternalName, "Alpha");
  EXPECT_EQ(archive.Header.Priority, 20);
  ASSERT_EQ(archive.Header.Prerequisites.size(), 1u);
  EXPECT_EQ(archive.Header.Prerequisites[0].InternalName, "Base");
  ASSERT_EQ(archive.Directories.size(), 2u);
  std::size_t n = 0;
  for (const ArchiveDirectory& directory : archive.Directories) {
    EXPECT_EQ(directory.Name, "");
    for (const ArchiveEntry& entry : directory.Entries) {
      const Packed& file = kFiles[n++];
      EXPECT_EQ(directory.Tag, file.Tag);
      EXPECT_EQ(entry.IdA, file.IdA);
      EXPECT_EQ(entry.IdB, file.IdB);
      // An empty file stores nothing, not even its type and path.
      EXPECT_EQ(entry.Type, file.Data.empty() ? "" : file.Type);
      EXPECT_EQ(entry.Path, file.Data.empty() ? "" : file.Dir + file.Name);
      EXPECT_EQ(EntryData(bytes_, entry), file.Data);
      EXPECT_EQ(entry.ByteA, 1);
      EXPECT_EQ(entry.ByteB, 2);
      EXPECT_EQ(entry.Word, 0x0304);
    }
  }
  const auto& stats = archive.Directories[0].Entries;
  // The first and third STAT entries hold the same bytes under the same path, so both point to one
  // stored copy.
  EXPECT_EQ(stats[0].DataPosition, stats[2].DataPosition);
  EXPECT_EQ(stats[3].Offset, kArchiveEmptyOffset);
}

TEST_F(ArchiveRegistrationTest, AVersion4ArchiveBecomesVersion5UnderTheBaseName) {
  Prepare("base.kvi", {kFiles[0]}, 4);
  // An inactive name, registered in place.
  const RegisterResult result = RegisterArchive(folder_, In("base.kvi"), "base.kvi");
  ASSERT_TRUE(result.Ok()) << result.Message;
  const Archive archive = ReadBack("base.kvi");
  EXPECT_TRUE(archive.Registered);
  EXPECT_EQ(archive.Header.Version, 5);
  // A version 4 input is written as version 5 under the name "kervane", with priority 0 and no
  // prerequisites, whatever its own header held.
  EXPECT_EQ(archive.Header.InternalName, "kervane");
  EXPECT_EQ(archive.Header.Priority, 0);
  EXPECT_TRUE(archive.Header.Prerequisites.empty());
}

TEST_F(ArchiveRegistrationTest, EachFailureHasItsOwnResultAndWritesNothing) {
  const auto [bytes, verbose] = PlainArchive(kFiles);
  // This takes the "0) offset" line with its line break. Appending it again gives entry 0 two
  // lines.
  const std::size_t first = verbose.find("0) offset");
  const std::string firstLine = verbose.substr(first, verbose.find('\n', first) + 1 - first);
  // Each call returns a spoiler that rewrites MakeKVA.txt with one piece of text replaced.
  auto verboseWith = [this, text = verbose](std::string from, std::string to) {
    return [this, text, from, to] { WriteFile(In("MakeKVA.txt"), ReplaceAll(text, from, to)); };
  };
  struct Case {
    std::string Input;
    std::string Output;
    std::function<void()> Spoil;
    RegisterError Error;
    std::string Said;
  };
  const Case cases[] = {
      {"none.kva", "out.kva", [this] { fs::remove(In("none.kva")); }, RegisterError::InputMissing,
       "Could not find"},
      {"in.txt", "out.kva", {}, RegisterError::InputNotArchiveName, "the KVA file you wish"},
      {"in.kva", "out.txt", {}, RegisterError::OutputNotArchiveName, "a new file name"},
      {"in.kva", "out.kva", [this] { fs::remove(In("MakeKVA.txt")); },
       RegisterError::NoVerboseOutput, "Could not locate a MakeKVA verbose output"},
      {"in.kva", "out.kva", verboseWith("Wrote", "3) offset=x"),
       RegisterError::VerboseOutputDamaged, "broken entry line"},
      {"in.kva", "out.kva", [this] { WriteFile(In("in.kva"), "KVA5\x7f"); },
       RegisterError::InputDamaged, "in.kva: "},
      // Entry 2's line names another identifier A; entry 0's line is there twice.
      {"in.kva", "out.kva", verboseWith("idA=A0000003", "idA=A0000033"),
       RegisterError::EntryLineMissing, "no line for entry 2 of directory STAT"},
      {"in.kva", "out.kva",
       [this, text = verbose + firstLine] { WriteFile(In("MakeKVA.txt"), text); },
       RegisterError::EntryLineAmbiguous, "more than one line for entry 0 of directory STAT"},
      // A type the registered layout cannot hold (over 255 bytes).
      {"in.kva", "out.kva", verboseWith("type=[IMD]", "type=[" + std::string(300, 'T') + "]"),
       RegisterError::OutputNotWritten, "Could not make the registered archive"},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty folder with a good input and good verbose output, then spoils
    // one thing.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    WriteFile(In(c.Input), bytes);
    WriteFile(In("MakeKVA.txt"), verbose);
    if (c.Spoil) c.Spoil();
    const RegisterResult result = RegisterArchive(folder_, c.Input, c.Output);
    EXPECT_EQ(result.Error, c.Error) << c.Said;
    // Every failure reports a negative code as well as its own error value.
    EXPECT_LT(result.Code(), 0);
    EXPECT_NE(result.Message.find(c.Said), std::string::npos) << result.Message;
    // No case may leave an output file behind.
    EXPECT_FALSE(fs::exists(In(c.Output))) << c.Said;
  }
}

}  // namespace
}  // namespace tb::test
