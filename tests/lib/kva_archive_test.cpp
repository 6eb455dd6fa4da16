/*
 * Round-trips archives through WriteArchive and ReadArchive and checks the byte layout that other
 * readers rely on. A version 5 file has a 32-byte header with the directory count at 4, the
 * internal name at 8, the priority at 24 and the prerequisite count at 28. Then come 20-byte
 * prerequisites, 12-byte directory headers, and for each directory a table of 20-byte entries
 * followed by its data. Registered archives put a directory name before each table and surround
 * each file's data with its type, path and their length bytes. Hand-damaged byte strings check
 * that each bad layout reads as an error with a message and no directories, and the writer is
 * checked for refusing values that the layout cannot hold.
 */
#include "compiler/kva_archive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>

#include "program_folder_fixture.h"

namespace tb {

// Lets gtest print an ArchiveError by its name in failed comparisons. It sits in namespace tb so
// that argument-dependent lookup finds it.
void PrintTo(ArchiveError error, std::ostream* out) {
  *out << ArchiveErrorName(error);
}

namespace {

// The single bytes and the word get fixed non-zero values so that a round trip shows they were
// stored, not just left at zero. Type and path stay empty unless given; only registered archives
// store them.
ArchiveEntry Entry(std::uint32_t a, std::uint32_t b, std::string data, std::string type = {},
                   std::string path = {}) {
  ArchiveEntry entry;
  entry.IdA = a;
  entry.IdB = b;
  entry.ByteA = 7;
  entry.ByteB = 9;
  entry.Word = 0xBEEF;
  entry.Data = std::move(data);
  entry.Type = std::move(type);
  entry.Path = std::move(path);
  return entry;
}

// STAT holds three entries: the first and third have identical data, type and path, and the middle
// one is empty. MODL holds one entry whose data contains a zero byte. The second prerequisite name
// fills all 16 bytes of its field, leaving no room for a terminating zero.
Archive TwoDirectories(bool registered) {
  Archive archive;
  archive.Registered = registered;
  archive.Header.InternalName = "Alpha";
  archive.Header.Priority = -20;
  archive.Header.Prerequisites = {{"kvbase", 100}, {"exactly16bytes!!", 110}};
  ArchiveDirectory stats;
  stats.Tag = "STAT";
  stats.Entries.push_back(Entry(0xA0000001, 0xB0000001, "weapons", "WPNTAB", "stats\\Weapons.txt"));
  stats.Entries.push_back(Entry(0xA0000002, 0xB0000002, "", "WPNSND", "stats\\Empty.txt"));
  stats.Entries.push_back(Entry(0xA0000003, 0xB0000003, "weapons", "WPNTAB", "stats\\Weapons.txt"));
  ArchiveDirectory models;
  models.Tag = "MODL";
  // The explicit length keeps the zero byte; built from the literal alone, the string would stop
  // at "m".
  models.Entries.push_back(
      Entry(0xC0000001, 0xD0000001, std::string("m\0del", 5), "IMD", "gun.kvm"));
  archive.Directories = {stats, models};
  return archive;
}

// Reads four bytes at pos as an unsigned integer; the caller must keep pos + 4 within the string.
std::uint32_t U32(const std::string& bytes, std::size_t pos) {
  std::uint32_t value = 0;
  std::memcpy(&value, bytes.data() + pos, 4);  // the test machines are little-endian
  return value;
}

// Overwrites four bytes in place without growing the string, so every position used lies inside
// the bytes being damaged.
void PutI32(std::string& bytes, std::size_t pos, std::int32_t value) {
  std::memcpy(bytes.data() + pos, &value, 4);
}

// Compares every header and entry field of the written archive with the read one. It also checks
// where each entry's bytes lie: empty data must carry kArchiveEmptyOffset, and non-empty data sits
// right after the directory's table.
void ExpectSameLayout(const Archive& written, const Archive& read, const std::string& bytes) {
  EXPECT_EQ(read.Header.Version, 5);
  EXPECT_EQ(read.Header.InternalName, written.Header.InternalName);
  EXPECT_EQ(read.Header.Priority, written.Header.Priority);
  ASSERT_EQ(read.Header.Prerequisites.size(), written.Header.Prerequisites.size());
  for (std::size_t i = 0; i < read.Header.Prerequisites.size(); ++i) {
    EXPECT_EQ(read.Header.Prerequisites[i].InternalName,
              written.Header.Prerequisites[i].InternalName);
    EXPECT_EQ(read.Header.Prerequisites[i].Priority, written.Header.Prerequisites[i].Priority);
  }
  ASSERT_EQ(read.Directories.size(), written.Directories.size());
  for (std::size_t d = 0; d < read.Directories.size(); ++d) {
    const auto& in = written.Directories[d];
    const auto& out = read.Directories[d];
    EXPECT_EQ(out.Tag, in.Tag);
    ASSERT_EQ(out.Entries.size(), in.Entries.size());
    for (std::size_t e = 0; e < out.Entries.size(); ++e) {
      SCOPED_TRACE("directory " + std::to_string(d) + " entry " + std::to_string(e));
      const auto& x = in.Entries[e];
      const auto& y = out.Entries[e];
      EXPECT_EQ(y.IdA, x.IdA);
      EXPECT_EQ(y.IdB, x.IdB);
      EXPECT_EQ(y.ByteA, x.ByteA);
      EXPECT_EQ(y.ByteB, x.ByteB);
      EXPECT_EQ(y.Word, x.Word);
      EXPECT_EQ(y.Size, static_cast<std::int32_t>(x.Data.size()));
      EXPECT_EQ(EntryData(bytes, y), x.Data);
      if (x.Data.empty()) {
        EXPECT_EQ(y.Offset, kArchiveEmptyOffset);
      } else {  // data sits at the directory's data base plus the offset
        EXPECT_EQ(y.DataPosition,
                  out.TablePosition + out.Entries.size() * kArchiveEntrySize + y.Offset);
      }
    }
  }
}

TEST(KvaArchive, PlainRoundTripKeepsEveryFieldAndTheHeaderPositionsCallersRead) {
  const Archive archive = TwoDirectories(false);
  const auto written = WriteArchive(archive);
  ASSERT_TRUE(written.Ok()) << written.Message;
  const std::string& bytes = written.Bytes;

  // What other programs read without our reader: signature, name at 8, priority at 24.
  EXPECT_EQ(bytes.substr(0, 4), "KVA5");
  EXPECT_EQ(bytes.substr(8, 16), std::string("Alpha\0\0\0\0\0\0\0\0\0\0\0", 16));
  EXPECT_EQ(static_cast<std::int32_t>(U32(bytes, 24)), -20);
  // A plain archive's first entry table follows the directory headers directly.
  const std::size_t headersEnd = 32 + 2 * 20 + 2 * 12;
  // Directory 0's header starts at 72 (32 + 2 * 20); its table position is at 72 + 4, after the
  // 4-byte tag. It must equal 96, the end of both directory headers.
  EXPECT_EQ(U32(bytes, 32 + 40 + 4), headersEnd);

  const auto read = ReadArchive(bytes);
  ASSERT_TRUE(read.Ok()) << read.Message;
  EXPECT_FALSE(read.Value.Registered);
  ExpectSameLayout(archive, read.Value, bytes);
  // Identical data in one directory is stored once.
  const auto& stats = read.Value.Directories[0].Entries;
  EXPECT_EQ(stats[0].DataPosition, stats[2].DataPosition);
  // The total is 96 + 60 for the STAT table + 7 for "weapons" stored once (the empty entry takes
  // no bytes) + 20 for the MODL table + 5 for its data, which is 188.
  EXPECT_EQ(bytes.size(), headersEnd + 3 * 20 + 7 + 20 + 5);
}

TEST(KvaArchive, RegisteredRoundTripKeepsTypesPathsAndStoresEachFileOnce) {
  Archive archive = TwoDirectories(true);
  archive.Directories[1].Name = "models";
  const auto written = WriteArchive(archive);
  ASSERT_TRUE(written.Ok()) << written.Message;
  const std::string& bytes = written.Bytes;
  const auto read = ReadArchive(bytes);
  ASSERT_TRUE(read.Ok()) << read.Message;
  EXPECT_TRUE(read.Value.Registered);
  ExpectSameLayout(archive, read.Value, bytes);
  EXPECT_EQ(read.Value.Directories[0].Name, "");
  EXPECT_EQ(read.Value.Directories[1].Name, "models");

  const auto& stats = read.Value.Directories[0].Entries;
  EXPECT_EQ(stats[0].Type, "WPNTAB");
  EXPECT_EQ(stats[0].Path, "stats\\Weapons.txt");
  // The two identical files share one stored copy here too, type and path included.
  EXPECT_EQ(stats[0].DataPosition, stats[2].DataPosition);
  EXPECT_EQ(read.Value.Directories[1].Entries[0].Path, "gun.kvm");
  // The empty directory name is one byte 0 right before the first table; each file is
  // type, length, path, length, data, 0.
  const std::size_t firstTable = read.Value.Directories[0].TablePosition;
  // The name byte pushes the first table one byte past the plain layout's 96, to 97.
  EXPECT_EQ(firstTable, 32u + 40 + 24 + 1);
  EXPECT_EQ(bytes[firstTable - 1], '\0');
  const std::size_t data = stats[0].DataPosition;
  // The 25 bytes before the data are "WPNTAB" (6), its length 6, the 17-byte path, then its length
  // 0x11 = 17. Each length follows its string.
  EXPECT_EQ(bytes.substr(data - 25, 25), std::string("WPNTAB\x06stats\\Weapons.txt\x11", 25));
  // The trailing zero comes right after the 7 bytes of "weapons".
  EXPECT_EQ(bytes[data + 7], '\0');
}

// A version 4 archive carries no name, priority or prerequisites. Its header is only the signature
// and the directory count, and reading it yields the fixed name "kervane" with priority 0.
TEST(KvaArchive, VersionFourCountsAsTheBaseArchive) {
  Archive archive;
  archive.Header.Version = 4;
  archive.Header.InternalName = "ignored";
  archive.Directories.push_back({"STAT", "", 0, {Entry(0xA0000000, 0xB0000000, "base")}});
  const auto written = WriteArchive(archive);
  ASSERT_TRUE(written.Ok()) << written.Message;
  EXPECT_EQ(written.Bytes.substr(0, 4), "KVA4");
  // With one directory, its header runs from 8 to 20, so the table position at 12 reads 20.
  EXPECT_EQ(U32(written.Bytes, 8 + 4), 20u);  // the first table follows the 8-byte header

  const auto read = ReadArchive(written.Bytes);
  ASSERT_TRUE(read.Ok()) << read.Message;
  EXPECT_EQ(read.Value.Header.InternalName, "kervane");
  EXPECT_EQ(read.Value.Header.Priority, 0);
  EXPECT_TRUE(read.Value.Header.Prerequisites.empty());
  EXPECT_EQ(EntryData(written.Bytes, read.Value.Directories[0].Entries[0]), "base");
}

class KvaArchiveFile : public test::ProgramFolderTest {};

// ReadArchiveHeader reads only the header part of a file. It separates a missing path, which
// includes a path naming a folder, from a file with a foreign signature (NotAnArchive) and from a
// file whose header does not fit (Damaged).
TEST_F(KvaArchiveFile, ReadArchiveHeaderReadsFilesAndTellsMissingFromForeignFromDamaged) {
  const auto written = WriteArchive(TwoDirectories(false));
  ASSERT_TRUE(written.Ok());
  test::WriteFile(In("mod.kvi"), written.Bytes);
  const auto header = ReadArchiveHeader(In("mod.kvi"));
  ASSERT_TRUE(header.Ok()) << header.Message;
  EXPECT_EQ(header.Header.InternalName, "Alpha");
  EXPECT_EQ(header.Header.Priority, -20);
  ASSERT_EQ(header.Header.Prerequisites.size(), 2u);
  EXPECT_EQ(header.Header.Prerequisites[1].InternalName, "exactly16bytes!!");
  EXPECT_EQ(header.Header.DirectoryCount, 2);

  // Only the header matters: a file cut after its directory headers still has one.
  test::WriteFile(In("cut.kva"), written.Bytes.substr(0, 32 + 40 + 24));
  // 96 bytes is exactly the header, two prerequisites and two directory headers.
  EXPECT_TRUE(ReadArchiveHeader(In("cut.kva")).Ok());

  // This is a version 4 header saying zero directories, which is a complete header on its own.
  test::WriteFile(In("base.kva"), std::string("KVA4\0\0\0\0", 8));
  const auto base = ReadArchiveHeader(In("base.kva"));
  ASSERT_TRUE(base.Ok()) << base.Message;
  EXPECT_EQ(base.Header.InternalName, "kervane");
  EXPECT_EQ(base.Header.Priority, 0);

  test::WriteFile(In("text.kva"), "KVTB 2.0.Text\r\n");
  EXPECT_EQ(ReadArchiveHeader(In("text.kva")).Error, ArchiveError::NotAnArchive);
  EXPECT_EQ(ReadArchiveHeader(In("none.kva")).Error, ArchiveError::Missing);
  EXPECT_EQ(ReadArchiveHeader(folder_).Error, ArchiveError::Missing);

  // Keeps the 32-byte header plus 8 bytes of the first prerequisite, then claims 0x7FFFFFFF
  // prerequisites.
  std::string lying = written.Bytes.substr(0, 40);
  PutI32(lying, 28, 0x7FFFFFFF);  // prerequisites far past the end of the file
  test::WriteFile(In("lying.kva"), lying);
  const auto damaged = ReadArchiveHeader(In("lying.kva"));
  EXPECT_EQ(damaged.Error, ArchiveError::Damaged);
  EXPECT_FALSE(damaged.Message.empty());
}

// A valid plain archive of known shape: one prerequisite, one directory "STAT" with the
// entries "hello" and "world!". Headers end at 64, the table runs 64..104, data 104..115.
std::string Sample() {
  Archive archive;
  archive.Header.InternalName = "Sample";
  archive.Header.Prerequisites = {{"kvbase", 100}};
  archive.Directories.push_back(
      {"STAT",
       "",
       0,
       {Entry(0xA0000001, 0xB0000001, "hello"), Entry(0xA0000002, 0xB0000002, "world!")}});
  return WriteArchive(archive).Bytes;
}

// Each case damages one copy of Sample and expects an error, a non-empty message and no
// directories at all, never a partial result. The offsets below follow Sample's layout: the
// directory header at 52 has its table position at 56 and its count at 60. Entry 1's offset and
// size sit at 72 and 76, and entry 2's at 92 and 96.
TEST(KvaArchive, DamagedArchivesAreErrorsNeverCrashesOrHugeAllocations) {
  const std::string sample = Sample();
  ASSERT_EQ(sample.size(), 115u);
  ASSERT_TRUE(ReadArchive(sample).Ok());
  constexpr std::size_t kTable = 56, kCount = 60, kOffset1 = 64 + 8, kSize1 = 64 + 12,
                        kOffset2 = 84 + 8, kSize2 = 84 + 12;
  struct Case {
    const char* What;
    std::function<void(std::string&)> Damage;
    ArchiveError Expected;
  };
  // Three bytes or a foreign signature is NotAnArchive, while "KVA5" followed by too few bytes is
  // Damaged. "Size past the end" reaches 104 + 12 = 116 against a 115-byte file. Offset 3 puts
  // "world!" at 107..113, inside "hello" at 104..109.
  const Case cases[] = {
      {"empty file", [](std::string& b) { b.clear(); }, ArchiveError::NotAnArchive},
      {"three bytes", [](std::string& b) { b.resize(3); }, ArchiveError::NotAnArchive},
      {"other signature", [](std::string& b) { b[3] = '6'; }, ArchiveError::NotAnArchive},
      {"signature only", [](std::string& b) { b.resize(4); }, ArchiveError::Damaged},
      {"header cut short", [](std::string& b) { b.resize(20); }, ArchiveError::Damaged},
      {"prerequisites cut", [](std::string& b) { b.resize(40); }, ArchiveError::Damaged},
      {"directory headers cut", [](std::string& b) { b.resize(60); }, ArchiveError::Damaged},
      {"data cut by one byte", [](std::string& b) { b.pop_back(); }, ArchiveError::Damaged},
      {"huge directory count", [](std::string& b) { PutI32(b, 4, 0x7FFFFFFF); },
       ArchiveError::Damaged},
      {"negative directory count", [](std::string& b) { PutI32(b, 4, -1); }, ArchiveError::Damaged},
      {"huge prerequisite count", [](std::string& b) { PutI32(b, 28, 0x10000000); },
       ArchiveError::Damaged},
      {"negative prerequisite count", [](std::string& b) { PutI32(b, 28, -5); },
       ArchiveError::Damaged},
      {"table past the end", [](std::string& b) { PutI32(b, kTable, 200); }, ArchiveError::Damaged},
      {"table inside the header", [](std::string& b) { PutI32(b, kTable, 8); },
       ArchiveError::Damaged},
      {"negative table position", [](std::string& b) { PutI32(b, kTable, -64); },
       ArchiveError::Damaged},
      {"huge entry count", [](std::string& b) { PutI32(b, kCount, 0x7FFFFFFF); },
       ArchiveError::Damaged},
      {"entry count one too many", [](std::string& b) { PutI32(b, kCount, 3); },
       ArchiveError::Damaged},
      {"offset past the end", [](std::string& b) { PutI32(b, kOffset2, 0x7FFFFFF0); },
       ArchiveError::Damaged},
      {"size past the end", [](std::string& b) { PutI32(b, kSize1, 12); }, ArchiveError::Damaged},
      {"offset and size overflowing",
       [](std::string& b) {
         PutI32(b, kOffset1, 0x7FFFFFFF);
         PutI32(b, kSize1, 0x7FFFFFFF);
       },
       ArchiveError::Damaged},
      {"negative size", [](std::string& b) { PutI32(b, kSize2, -1); }, ArchiveError::Damaged},
      {"offset below -1", [](std::string& b) { PutI32(b, kOffset2, -2); }, ArchiveError::Damaged},
      {"empty entry with a size", [](std::string& b) { PutI32(b, kOffset1, -1); },
       ArchiveError::Damaged},
      {"data overlapping another entry's", [](std::string& b) { PutI32(b, kOffset2, 3); },
       ArchiveError::Damaged},
      {"data starting with another entry's but longer",
       [](std::string& b) {
         PutI32(b, kOffset2, 0);
         PutI32(b, kSize2, 6);
       },
       ArchiveError::Damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    std::string bytes = sample;
    c.Damage(bytes);
    const auto read = ReadArchive(bytes);
    EXPECT_EQ(read.Error, c.Expected) << read.Message;
    EXPECT_FALSE(read.Message.empty());
    EXPECT_TRUE(read.Value.Directories.empty());
  }
  // Harmless edits read: an empty entry, and a zero-size entry at the very end of the file.
  std::string empty = sample;
  // Offset -1 with size 0 is how an empty entry is stored.
  PutI32(empty, kOffset2, -1);
  PutI32(empty, kSize2, 0);
  EXPECT_TRUE(ReadArchive(empty).Ok());
  std::string atEnd = sample;
  // Offset 11 lands on 104 + 11 = 115, the end of the file, and a zero size reads nothing past it.
  PutI32(atEnd, kOffset2, 11);
  PutI32(atEnd, kSize2, 0);
  EXPECT_TRUE(ReadArchive(atEnd).Ok());
  // Two entries naming the very same bytes: identical files stored once.
  std::string shared = sample;
  // Offset 0 and size 5 name exactly the bytes of "hello", so this is accepted, unlike the longer
  // size 6 case above.
  PutI32(shared, kOffset2, 0);
  PutI32(shared, kSize2, 5);
  EXPECT_TRUE(ReadArchive(shared).Ok());
}

// Entry tables that share bytes would let a small file describe any number of entries (one
// table read by every directory): refused before any entry is made.
TEST(KvaArchive, DirectoriesMayNotShareEntryTables) {
  // The reader refuses tables that share bytes before it builds any entry.
  const std::string good = WriteArchive(TwoDirectories(false)).Bytes;
  ASSERT_TRUE(ReadArchive(good).Ok());
  // Header with two prerequisites ends at 72; the directory headers follow, 12 bytes each.
  std::string shared = good;
  // Copies directory 0's table position and entry count, at 72 + 4 and 72 + 8, into directory 1's
  // header at 84, so both directories read the same table.
  PutI32(shared, 72 + 12 + 4, static_cast<std::int32_t>(U32(good, 72 + 4)));
  PutI32(shared, 72 + 12 + 8, static_cast<std::int32_t>(U32(good, 72 + 8)));
  const auto read = ReadArchive(shared);
  EXPECT_EQ(read.Error, ArchiveError::Damaged);
  EXPECT_EQ(read.Message, "directory 1's entry table overlaps directory 0's") << read.Message;
  // A table that starts inside another.
  std::string inside = good;
  // Starting 20 bytes, one entry, into directory 0's table also counts as overlap.
  PutI32(inside, 72 + 12 + 4, static_cast<std::int32_t>(U32(good, 72 + 4) + 20));
  EXPECT_EQ(ReadArchive(inside).Error, ArchiveError::Damaged);
}

// The comment below gives the registered layout: the file is 73 bytes, with bytes 65..68 holding
// "T", 1, "p", 1 and bytes 69..72 holding "abc" and its trailing zero.
TEST(KvaArchive, DamagedRegisteredArchivesAreErrors) {
  Archive archive;
  archive.Registered = true;
  archive.Header.InternalName = "Reg";
  archive.Directories.push_back({"STAT", "", 0, {Entry(0xA0000001, 0xB0000001, "abc", "T", "p")}});
  const auto written = WriteArchive(archive);
  ASSERT_TRUE(written.Ok());
  const std::string& good = written.Bytes;
  // Header 32, directory header to 44, name byte 44, table 45..65, then "T" 1 "p" 1 "abc" 0.
  ASSERT_EQ(good.size(), 65u + 4 + 4);
  ASSERT_TRUE(ReadArchive(good).Value.Registered);

  std::string noZero = good;
  noZero.back() = 'x';
  // The last byte must be the zero that closes a file's data.
  EXPECT_EQ(ReadArchive(noZero).Error, ArchiveError::Damaged);
  std::string longPath = good;
  // Byte 68 is the path's length; at 200 the path would start before the table, inside the header.
  longPath[65 + 3] = static_cast<char>(200);  // the path's length byte reaches into the header
  EXPECT_EQ(ReadArchive(longPath).Error, ArchiveError::Damaged);
  std::string noTrailer = good.substr(0, good.size() - 1);
  // Cutting the trailing zero is also damage.
  EXPECT_EQ(ReadArchive(noTrailer).Error, ArchiveError::Damaged);
}

// Every case starts from a registered TwoDirectories and expects Invalid, no bytes and a message.
// Names take at most 16 bytes and no zero byte, tags exactly 4, and type, path and directory name
// at most 255 bytes each. A registered archive needs version 5, and version 3 is refused in any
// case.
TEST(KvaArchive, WriterRefusesWhatTheLayoutCannotHold) {
  struct Case {
    const char* What;
    std::function<void(Archive&)> Change;
    ArchiveError Expected;
  };
  const std::string over255(256, 'x');
  const Case cases[] = {
      {"internal name over 16 bytes",
       [](Archive& a) { a.Header.InternalName = "seventeen-bytes!!"; }, ArchiveError::Invalid},
      {"internal name with a zero byte",
       [](Archive& a) { a.Header.InternalName = std::string("a\0b", 3); }, ArchiveError::Invalid},
      {"prerequisite name over 16 bytes",
       [](Archive& a) { a.Header.Prerequisites[0].InternalName = std::string(17, 'p'); },
       ArchiveError::Invalid},
      {"tag of 3 bytes", [](Archive& a) { a.Directories[0].Tag = "ABC"; }, ArchiveError::Invalid},
      {"tag of 5 bytes", [](Archive& a) { a.Directories[0].Tag = "ABCDE"; }, ArchiveError::Invalid},
      {"type over 255 bytes", [&](Archive& a) { a.Directories[0].Entries[0].Type = over255; },
       ArchiveError::Invalid},
      {"path over 255 bytes", [&](Archive& a) { a.Directories[0].Entries[1].Path = over255; },
       ArchiveError::Invalid},
      {"directory name over 255 bytes", [&](Archive& a) { a.Directories[1].Name = over255; },
       ArchiveError::Invalid},
      {"registered version 4", [](Archive& a) { a.Header.Version = 4; }, ArchiveError::Invalid},
      {"version 3", [](Archive& a) { a.Header.Version = 3; }, ArchiveError::Invalid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Archive archive = TwoDirectories(true);
    c.Change(archive);
    const auto written = WriteArchive(archive);
    EXPECT_EQ(written.Error, c.Expected);
    EXPECT_TRUE(written.Bytes.empty());
    EXPECT_FALSE(written.Message.empty());
  }
  // The limits themselves are accepted: 16-byte names, 255-byte type and path.
  Archive limits = TwoDirectories(true);
  // Writing at the limits must succeed and read back unchanged.
  limits.Header.InternalName = std::string(16, 'n');
  limits.Directories[0].Entries[0].Type = std::string(255, 't');
  limits.Directories[0].Entries[0].Path = std::string(255, 'p');
  const auto written = WriteArchive(limits);
  ASSERT_TRUE(written.Ok()) << written.Message;
  const auto read = ReadArchive(written.Bytes);
  ASSERT_TRUE(read.Ok()) << read.Message;
  EXPECT_EQ(read.Value.Header.InternalName, std::string(16, 'n'));
  EXPECT_EQ(read.Value.Directories[0].Entries[0].Path, std::string(255, 'p'));
}

}  // namespace
}  // namespace tb
