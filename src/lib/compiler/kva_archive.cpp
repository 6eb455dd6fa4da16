/*
 * Reads and writes KVA archives (version 4 or 5, plain or registered) held in memory. Reading
 * parses the header and checks every directory's entry table against the file size and the other
 * tables before any entry is allocated. It then reads the entries and checks that no data overlaps
 * a table or other data. Writing validates the archive, plans a layout of tables and deduplicated
 * data, emits bytes in that order, and checks the result against the plan. Internal failures throw
 * ArchiveFailure, and the public calls turn them through Guarded into results whose values are
 * reset on failure.
 */
#include "compiler/kva_archive.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <map>
#include <new>
#include <tuple>
#include <utility>

#include "core/numbers.h"

namespace tb {

namespace {

// Positions, counts and sizes are stored in 32-bit signed fields, so the writer refuses anything
// above this.
constexpr std::uint64_t kI32Most = std::numeric_limits<std::int32_t>::max();

// A failure inside the reader or writer, turned into a result at the public calls.
struct ArchiveFailure {
  ArchiveError Error;
  std::string Message;
};

// Caught only by Guarded below, which turns it into a result's Error and Message.
[[noreturn]] void Fail(ArchiveError error, std::string message) {
  throw ArchiveFailure{error, std::move(message)};
}

[[noreturn]] void Damaged(std::string message) {
  Fail(ArchiveError::Damaged, std::move(message));
}

std::string Num(long long value) {
  return FormatInt(value);
}

// Reads from bytes whose length the caller has already checked.
std::uint32_t U32At(std::string_view bytes, std::size_t pos) {
  std::uint32_t value = 0;
  // Little-endian, built from the most significant byte down. For example, bytes 01 02 00 00 read
  // as 0x201, which is 513.
  for (int i = 3; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[pos + static_cast<std::size_t>(i)]);
  }
  return value;
}

std::int32_t I32At(std::string_view bytes, std::size_t pos) {
  // Reinterprets the bits, so FF FF FF FF reads as -1; callers check the sign themselves.
  return static_cast<std::int32_t>(U32At(bytes, pos));
}

std::uint8_t U8At(std::string_view bytes, std::size_t pos) {
  return static_cast<std::uint8_t>(bytes[pos]);
}

// Whether `count` bytes from `pos` lie within `size` bytes (no overflow on the way).
bool Fits(std::uint64_t size, std::uint64_t pos, std::uint64_t count) {
  // Tests count against size - pos only after pos <= size holds, so no sum can overflow. For
  // example, size 10, pos 8 and count 3 fail because 3 > 2.
  return pos <= size && count <= size - pos;
}

// A count read from the file: not negative, and `count` items of `itemSize` bytes fit between
// `pos` and the end of a file of `size` bytes.
std::uint64_t CheckedCount(std::int32_t count, std::uint64_t itemSize, std::uint64_t pos,
                           std::uint64_t size, const std::string& what) {
  // Counts are checked against the file's size, not against the bytes in hand. ParseHeader makes
  // the second check itself because ReadArchiveHeader may pass only part of the file.
  if (count < 0) Damaged(what + " count is negative (" + Num(count) + ")");
  const auto wanted = static_cast<std::uint64_t>(count) * itemSize;
  if (!Fits(size, pos, wanted)) {
    Damaged(what + " count " + Num(count) + " passes the end of the file (" +
            Num(static_cast<long long>(size)) + " bytes)");
  }
  return static_cast<std::uint64_t>(count);
}

// A zero-padded name field: the bytes up to the first zero.
std::string PaddedName(std::string_view field) {
  // A field with no zero byte is taken whole.
  const auto end = field.find('\0');
  return std::string(field.substr(0, end));
}

struct ParsedHeader {
  ArchiveHeader Header;
  std::uint64_t End = 0;  // where the directory headers begin
};

// The header from `bytes` (at least the header itself), its counts checked against a file of
// `fileSize` bytes.
ParsedHeader ParseHeader(std::string_view bytes, std::uint64_t fileSize) {
  ParsedHeader parsed;
  ArchiveHeader& header = parsed.Header;
  // The signature alone decides the version; anything else is NotAnArchive rather than Damaged.
  if (bytes.size() < kArchiveSignatureSize) {
    Fail(ArchiveError::NotAnArchive, "the file is too short to be an archive");
  }
  const std::string_view signature = bytes.substr(0, kArchiveSignatureSize);
  if (signature == kArchiveSignature4) {
    header.Version = 4;
  } else if (signature == kArchiveSignature5) {
    header.Version = 5;
  } else {
    Fail(ArchiveError::NotAnArchive, "the file does not begin with \"KVA4\" or \"KVA5\"");
  }
  if (bytes.size() < kArchiveHeaderSize4) Damaged("the directory count is missing");
  header.DirectoryCount = I32At(bytes, kArchiveCountPosition);
  if (header.Version == 4) {
    // A version 4 header holds only the signature and the directory count, so the name and
    // priority get fixed values.
    header.InternalName = std::string(kBaseArchiveName);
    header.Priority = 0;
    parsed.End = kArchiveHeaderSize4;
  } else {
    if (bytes.size() < kArchiveHeaderSize5) Damaged("the header is cut short");
    header.InternalName = PaddedName(bytes.substr(kArchiveNamePosition, kArchiveNameSize));
    header.Priority = I32At(bytes, kArchivePriorityPosition);
    // The count is bounded by the file's size before reserve runs, so a huge count fails as
    // Damaged instead of allocating.
    const std::uint64_t count =
        CheckedCount(I32At(bytes, kArchivePrerequisiteCountPosition), kArchivePrerequisiteSize,
                     kArchiveHeaderSize5, fileSize, "prerequisite");
    // Also requires the prerequisites to lie within the bytes actually passed in.
    if (!Fits(bytes.size(), kArchiveHeaderSize5, count * kArchivePrerequisiteSize)) {
      Damaged("the prerequisites are cut short");
    }
    header.Prerequisites.reserve(count);
    std::size_t pos = kArchiveHeaderSize5;
    for (std::uint64_t i = 0; i < count; ++i) {
      ArchivePrerequisite prerequisite;
      prerequisite.InternalName = PaddedName(bytes.substr(pos, kArchiveNameSize));
      prerequisite.Priority = I32At(bytes, pos + kArchiveNameSize);
      header.Prerequisites.push_back(std::move(prerequisite));
      pos += kArchivePrerequisiteSize;
    }
    parsed.End = pos;
  }
  // Only checks; the directory count itself is already in the header and the return value is not
  // needed.
  CheckedCount(header.DirectoryCount, kArchiveDirectoryHeaderSize, parsed.End, fileSize,
               "directory");
  return parsed;
}

// Runs `work`, turning failures into the result's error.
template <typename Result, typename Work>
Result Guarded(Work&& work) {
  // Result must have Error and Message members. On any failure the result is rebuilt from scratch,
  // so a partly filled value never reaches the caller.
  Result result;
  try {
    work(result);
  } catch (const ArchiveFailure& failure) {
    result = Result{};
    result.Error = failure.Error;
    result.Message = failure.Message;
  } catch (const std::bad_alloc&) {
    result = Result{};
    result.Error = ArchiveError::Internal;
    result.Message = "out of memory";
  } catch (...) {
    result = Result{};
    result.Error = ArchiveError::Internal;
    result.Message = "unexpected error";
  }
  return result;
}

std::string Where(std::size_t directory, std::size_t entry) {
  return "directory " + Num(static_cast<long long>(directory)) + ", entry " +
         Num(static_cast<long long>(entry));
}

// A text stored as its characters followed by a one-byte length, ending just before `end`.
// Returns the text and moves `end` to where it begins; nothing may lie before `floor`.
std::string ShortTextBefore(std::string_view bytes, std::uint64_t& end, std::uint64_t floor,
                            const std::string& what) {
  // Reads backwards: the length byte sits at end-1 and the text occupies the length bytes before
  // it. For example, end 100 with a length byte of 5 gives bytes 94 to 98, and end becomes 94.
  // Both checks keep the text at or above floor.
  if (end < floor + 1) Damaged(what + " has no length byte");
  const std::uint64_t length = U8At(bytes, static_cast<std::size_t>(end - 1));
  if (end - 1 < floor + length) Damaged(what + " runs into the header");
  const std::uint64_t begin = end - 1 - length;
  end = begin;
  return std::string(
      bytes.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(length)));
}

// Whether the first entry table (in file order) is preceded by a directory name, as in a
// registered archive; a plain archive has its first table right after the directory headers.
bool LooksRegistered(std::string_view bytes, const std::vector<ArchiveDirectory>& directories,
                     std::uint64_t headersEnd) {
  // A registered archive puts the first directory's name and length byte between the headers and
  // the earliest table. The gap before that table must therefore equal the byte just before it.
  // For example, headersEnd 60, a table at 66 and a byte of 5 at 65 give 65 - 60 == 5, so the
  // archive is registered.
  if (directories.empty()) return false;
  std::uint64_t first = directories[0].TablePosition;
  for (const auto& directory : directories) {
    first = std::min<std::uint64_t>(first, directory.TablePosition);
  }
  // A table right after the headers leaves no room for a name, which is the plain layout.
  if (first <= headersEnd) return false;
  const std::uint64_t length = U8At(bytes, static_cast<std::size_t>(first - 1));
  return first - 1 - headersEnd == length;
}

void ReadEntries(std::string_view bytes, Archive& archive, std::uint64_t headersEnd) {
  const std::uint64_t size = bytes.size();
  for (std::size_t d = 0; d < archive.Directories.size(); ++d) {
    ArchiveDirectory& directory = archive.Directories[d];
    if (archive.Registered) {
      std::uint64_t end = directory.TablePosition;
      directory.Name = ShortTextBefore(bytes, end, headersEnd,
                                       "directory " + Num(static_cast<long long>(d)) + "'s name");
    }
    // Entry offsets count from the end of the directory's own table, not from the start of the
    // file.
    const std::uint64_t base =
        directory.TablePosition + directory.Entries.size() * kArchiveEntrySize;
    for (std::size_t e = 0; e < directory.Entries.size(); ++e) {
      ArchiveEntry& entry = directory.Entries[e];
      // The whole table was checked against the file in Read, so these fixed-width reads stay in
      // bounds.
      const std::size_t pos = directory.TablePosition + e * kArchiveEntrySize;
      entry.IdA = U32At(bytes, pos);
      entry.IdB = U32At(bytes, pos + 4);
      entry.Offset = I32At(bytes, pos + 8);
      entry.Size = I32At(bytes, pos + 12);
      entry.ByteA = U8At(bytes, pos + 16);
      entry.ByteB = U8At(bytes, pos + 17);
      entry.Word = static_cast<std::uint16_t>(U8At(bytes, pos + 18) | (U8At(bytes, pos + 19) << 8));
      if (entry.Size < 0) Damaged(Where(d, e) + ": negative size " + Num(entry.Size));
      // An entry with the empty offset holds no data and must have size 0; it is skipped before
      // any offset check.
      if (entry.Offset == kArchiveEmptyOffset) {
        if (entry.Size != 0) Damaged(Where(d, e) + ": an empty entry with a size");
        continue;
      }
      if (entry.Offset < 0) Damaged(Where(d, e) + ": negative data offset " + Num(entry.Offset));
      const std::uint64_t data = base + static_cast<std::uint64_t>(entry.Offset);
      // Registered data is followed by a zero byte, which must fit in the file too.
      const std::uint64_t trailer = archive.Registered ? 1 : 0;
      if (!Fits(size, data, static_cast<std::uint64_t>(entry.Size) + trailer)) {
        Damaged(Where(d, e) + ": data passes the end of the file");
      }
      entry.DataPosition = static_cast<std::size_t>(data);
      if (archive.Registered) {
        if (bytes[static_cast<std::size_t>(data) + static_cast<std::size_t>(entry.Size)] != '\0') {
          Damaged(Where(d, e) + ": data is not followed by a zero byte");
        }
        // The path's length byte sits just before the data, and the type lies before the path.
        // Both are read backwards and may not reach into the headers.
        std::uint64_t end = data;
        entry.Path = ShortTextBefore(bytes, end, headersEnd, Where(d, e) + ": path");
        entry.Type = ShortTextBefore(bytes, end, headersEnd, Where(d, e) + ": type");
      }
    }
  }
}

// A span of the file that one part of the archive claims.
struct Claim {
  std::uint64_t Begin = 0;
  std::uint64_t End = 0;
  std::string What;
};

// No two entry tables may share bytes: overlapping tables would let a small file describe
// far more entries than it holds.
void CheckTablesApart(std::vector<Claim> tables) {
  // With tables sorted by start, checking neighbours is enough. If a later table overlapped an
  // earlier one, the table between them, which starts no later, would already overlap the earlier
  // one. The stable sort keeps directory order for equal starts.
  std::stable_sort(tables.begin(), tables.end(),
                   [](const Claim& a, const Claim& b) { return a.Begin < b.Begin; });
  for (std::size_t i = 1; i < tables.size(); ++i) {
    if (tables[i].Begin < tables[i - 1].End) {
      Damaged(tables[i].What + "'s entry table overlaps " + tables[i - 1].What + "'s");
    }
  }
}

// Each entry's data lies apart from every entry table, and from every other entry's data
// unless the two are the very same bytes (identical files stored once).
void CheckDataApart(const Archive& archive, const std::vector<Claim>& tables) {
  std::vector<Claim> data;
  for (std::size_t d = 0; d < archive.Directories.size(); ++d) {
    const auto& entries = archive.Directories[d].Entries;
    for (std::size_t e = 0; e < entries.size(); ++e) {
      const ArchiveEntry& entry = entries[e];
      // Empty and zero-size entries claim no bytes, so any number of them may share a position.
      if (entry.Offset == kArchiveEmptyOffset || entry.Size == 0) continue;
      data.push_back({entry.DataPosition,
                      entry.DataPosition + static_cast<std::uint64_t>(entry.Size), Where(d, e)});
    }
  }
  std::sort(data.begin(), data.end(), [](const Claim& a, const Claim& b) {
    return a.Begin != b.Begin ? a.Begin < b.Begin : a.End < b.End;
  });
  for (std::size_t i = 1; i < data.size(); ++i) {
    const Claim& before = data[i - 1];
    const Claim& claim = data[i];
    // Identical spans are allowed because the writer stores identical data once and points several
    // entries at it.
    const bool same = claim.Begin == before.Begin && claim.End == before.End;
    if (!same && claim.Begin < before.End) {
      Damaged(claim.What + ": its data overlaps the data of " + before.What);
    }
  }
  // Both lists are sorted by their beginnings: one pass finds any data inside a table.
  std::vector<Claim> sortedTables = tables;
  std::sort(sortedTables.begin(), sortedTables.end(),
            [](const Claim& a, const Claim& b) { return a.Begin < b.Begin; });
  // Data is sorted by start and the tables were already found apart, so t only moves forward. The
  // first table not ending before a span starts is the only one that could overlap it.
  std::size_t t = 0;
  for (const Claim& claim : data) {
    while (t < sortedTables.size() && sortedTables[t].End <= claim.Begin) ++t;
    if (t < sortedTables.size() && sortedTables[t].Begin < claim.End) {
      Damaged(claim.What + ": its data overlaps " + sortedTables[t].What + "'s entry table");
    }
  }
}

// The steps run in this order because each one relies on the checks made before it.
void Read(std::string_view bytes, Archive& archive) {
  const std::uint64_t size = bytes.size();
  ParsedHeader parsed = ParseHeader(bytes, size);
  archive.Header = std::move(parsed.Header);
  // Already known not to be negative and to fit the file, from the check in ParseHeader.
  const auto count = static_cast<std::size_t>(archive.Header.DirectoryCount);
  const std::uint64_t headersEnd = parsed.End + count * kArchiveDirectoryHeaderSize;
  archive.Directories.resize(count);
  // Every table is checked against the file and the others before any entry is made, so
  // that nothing is allocated for entries the file does not hold.
  std::vector<std::uint64_t> entryCounts(count);
  std::vector<Claim> tables;
  for (std::size_t d = 0; d < count; ++d) {
    ArchiveDirectory& directory = archive.Directories[d];
    const std::size_t pos = static_cast<std::size_t>(parsed.End) + d * kArchiveDirectoryHeaderSize;
    directory.Tag = std::string(bytes.substr(pos, kArchiveTagSize));
    const std::int32_t table = I32At(bytes, pos + 4);
    const std::string what = "directory " + Num(static_cast<long long>(d));
    // A table must start at or after the end of all directory headers, so it never overlaps them.
    if (table < 0 || static_cast<std::uint64_t>(table) < headersEnd) {
      Damaged(what + ": entry table at " + Num(table) + " lies inside the header");
    }
    directory.TablePosition = static_cast<std::size_t>(table);
    entryCounts[d] = CheckedCount(I32At(bytes, pos + 8), kArchiveEntrySize, directory.TablePosition,
                                  size, what + ": entry");
    // Empty tables claim no bytes and are left out of the overlap checks.
    if (entryCounts[d] > 0) {
      tables.push_back({directory.TablePosition,
                        directory.TablePosition + entryCounts[d] * kArchiveEntrySize, what});
    }
  }
  CheckTablesApart(tables);
  for (std::size_t d = 0; d < count; ++d) {
    // Allocation happens only after tables are shown to be disjoint and inside the file, so the
    // number of entries is bounded by the file's size.
    archive.Directories[d].Entries.resize(static_cast<std::size_t>(entryCounts[d]));
  }
  // Only version 5 can be registered; a version 4 file is never tested.
  archive.Registered =
      archive.Header.Version == 5 && LooksRegistered(bytes, archive.Directories, headersEnd);
  ReadEntries(bytes, archive, headersEnd);
  CheckDataApart(archive, tables);
}

// ---- writing ----

void PutU32(std::string& out, std::uint32_t value) {
  // Little-endian, low byte first, matching U32At.
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Truncates to 32 bits. The callers keep values within kI32Most, positions through CheckPosition
// and counts and sizes through Validate and the size check in Write.
void PutI32(std::string& out, std::uint64_t value) {
  PutU32(out, static_cast<std::uint32_t>(value));
}

void PutName(std::string& out, const std::string& name, const std::string& what) {
  // A zero byte would cut the name short when PaddedName reads it back, and a longer name does not
  // fit the field.
  if (name.size() > kArchiveNameSize) {
    Fail(ArchiveError::Invalid, what + " \"" + name + "\" is longer than 16 bytes");
  }
  if (name.find('\0') != std::string::npos) {
    Fail(ArchiveError::Invalid, what + " holds a zero byte");
  }
  std::string field = name;
  field.resize(kArchiveNameSize, '\0');
  out += field;
}

void CheckShortText(const std::string& text, const std::string& what) {
  if (text.size() > kArchiveShortTextMost) {
    Fail(ArchiveError::Invalid,
         what + " is longer than 255 bytes (" + Num(static_cast<long long>(text.size())) + ")");
  }
}

void PutShortText(std::string& out, const std::string& text) {
  // The text comes first and its length byte last, matching ShortTextBefore's backward reading.
  // The cast wraps for lengths over 255, so Validate must run CheckShortText first.
  out += text;
  out += static_cast<char>(text.size());
}

void CheckPosition(std::uint64_t position) {
  // Every planned position is checked as it grows, so no table or data position can overflow its
  // 32-bit field.
  if (position > kI32Most) {
    Fail(ArchiveError::TooLarge, "the archive would be larger than 2 GiB");
  }
}

// Where each entry's data goes: offsets from the directory's data base, and the data blobs.
struct Layout {
  std::vector<std::uint64_t> TablePositions;
  std::vector<std::vector<std::int64_t>> Offsets;  // -1 for an empty entry
  std::uint64_t Size = 0;
};

std::uint64_t HeaderSize(const Archive& archive) {
  // A version 5 header grows with its prerequisites, matching what Write puts out.
  if (archive.Header.Version == 4) return kArchiveHeaderSize4;
  return kArchiveHeaderSize5 + archive.Header.Prerequisites.size() * kArchivePrerequisiteSize;
}

void Validate(const Archive& archive) {
  const ArchiveHeader& header = archive.Header;
  if (header.Version != 4 && header.Version != 5) {
    Fail(ArchiveError::Invalid, "archive version " + Num(header.Version) + " is not 4 or 5");
  }
  if (archive.Registered && header.Version != 5) {
    Fail(ArchiveError::Invalid, "a registered archive must be version 5");
  }
  if (archive.Directories.size() > kI32Most || header.Prerequisites.size() > kI32Most) {
    Fail(ArchiveError::TooLarge, "too many directories or prerequisites");
  }
  for (std::size_t d = 0; d < archive.Directories.size(); ++d) {
    const ArchiveDirectory& directory = archive.Directories[d];
    const std::string what = "directory " + Num(static_cast<long long>(d));
    if (directory.Tag.size() != kArchiveTagSize) {
      Fail(ArchiveError::Invalid, what + ": the tag \"" + directory.Tag + "\" is not 4 bytes");
    }
    if (directory.Entries.size() > kI32Most)
      Fail(ArchiveError::TooLarge, what + ": too many entries");
    // Names, types and paths are written only for registered archives, so only those are checked.
    if (!archive.Registered) continue;
    CheckShortText(directory.Name, what + ": the name");
    for (std::size_t e = 0; e < directory.Entries.size(); ++e) {
      const ArchiveEntry& entry = directory.Entries[e];
      CheckShortText(entry.Type, Where(d, e) + ": the type");
      CheckShortText(entry.Path, Where(d, e) + ": the path");
    }
  }
}

// Plain layout puts the header and directory headers first, then each directory's table followed
// immediately by its data. Within one directory, identical data is stored once. For example, data
// "ab", "", "cd", "ab" gives offsets 0, empty, 2, 0, with 4 data bytes.
Layout PlanPlain(const Archive& archive) {
  Layout layout;
  std::uint64_t pos =
      HeaderSize(archive) + archive.Directories.size() * kArchiveDirectoryHeaderSize;
  for (const ArchiveDirectory& directory : archive.Directories) {
    layout.TablePositions.push_back(pos);
    pos += directory.Entries.size() * kArchiveEntrySize;
    CheckPosition(pos);
    // The keys view the entries' own Data, so they stay valid while the archive lives. Sharing
    // never crosses directories.
    std::map<std::string_view, std::uint64_t> stored;  // identical data is kept once
    std::vector<std::int64_t> offsets;
    std::uint64_t next = 0;
    for (const ArchiveEntry& entry : directory.Entries) {
      if (entry.Data.empty()) {
        offsets.push_back(kArchiveEmptyOffset);
        continue;
      }
      // A repeat finds the earlier copy's offset and adds no bytes.
      auto [it, added] = stored.emplace(entry.Data, next);
      if (added) next += entry.Data.size();
      offsets.push_back(static_cast<std::int64_t>(it->second));
      CheckPosition(pos + next);
    }
    layout.Offsets.push_back(std::move(offsets));
    pos += next;
  }
  layout.Size = pos;
  return layout;
}

using BlobKey = std::tuple<std::string_view, std::string_view, std::string_view>;

// Registered: names and tables first, then one blob per distinct (type, path, data).
Layout PlanRegistered(const Archive& archive, std::vector<const ArchiveEntry*>& blobs) {
  // Registered layout first lays out every directory as its name and length byte followed by its
  // table. After all tables come the blobs, each a type and length, a path and length, the data
  // and a zero byte. Identical (type, path, data) triples share one blob across all directories.
  // For example, a blob starting at 200 with type "txt", path "a" and 5 bytes of data puts the
  // data at 206 and the next blob at 212.
  Layout layout;
  std::uint64_t pos =
      HeaderSize(archive) + archive.Directories.size() * kArchiveDirectoryHeaderSize;
  for (const ArchiveDirectory& directory : archive.Directories) {
    pos += directory.Name.size() + 1;
    layout.TablePositions.push_back(pos);
    pos += directory.Entries.size() * kArchiveEntrySize;
    CheckPosition(pos);
  }
  // Positions here are absolute; offsets are derived per directory below.
  std::map<BlobKey, std::uint64_t> stored;  // absolute data positions
  for (std::size_t d = 0; d < archive.Directories.size(); ++d) {
    const ArchiveDirectory& directory = archive.Directories[d];
    const std::uint64_t base =
        layout.TablePositions[d] + directory.Entries.size() * kArchiveEntrySize;
    std::vector<std::int64_t> offsets;
    for (const ArchiveEntry& entry : directory.Entries) {
      if (entry.Data.empty()) {
        offsets.push_back(kArchiveEmptyOffset);
        continue;
      }
      const std::uint64_t data = pos + entry.Type.size() + 1 + entry.Path.size() + 1;
      auto [it, added] = stored.emplace(BlobKey{entry.Type, entry.Path, entry.Data}, data);
      if (added) {
        // blobs records each first occurrence in planned order, which Write follows to place them.
        blobs.push_back(&entry);
        pos = data + entry.Data.size() + 1;
        CheckPosition(pos);
      }
      // Blobs come after every table, so the offset from this directory's base is always positive.
      offsets.push_back(static_cast<std::int64_t>(it->second - base));
    }
    layout.Offsets.push_back(std::move(offsets));
  }
  layout.Size = pos;
  return layout;
}

void Write(const Archive& archive, std::string& out) {
  // Validation comes first so that no length byte or field can be truncated while writing.
  Validate(archive);
  std::vector<const ArchiveEntry*> blobs;
  const Layout layout = archive.Registered ? PlanRegistered(archive, blobs) : PlanPlain(archive);
  // Reserving the planned size means the output grows once.
  out.reserve(static_cast<std::size_t>(layout.Size));

  const ArchiveHeader& header = archive.Header;
  out += header.Version == 4 ? kArchiveSignature4 : kArchiveSignature5;
  PutI32(out, archive.Directories.size());
  if (header.Version == 5) {
    PutName(out, header.InternalName, "the internal name");
    PutU32(out, static_cast<std::uint32_t>(header.Priority));
    PutI32(out, header.Prerequisites.size());
    for (const ArchivePrerequisite& prerequisite : header.Prerequisites) {
      PutName(out, prerequisite.InternalName, "the prerequisite name");
      PutU32(out, static_cast<std::uint32_t>(prerequisite.Priority));
    }
  }
  for (std::size_t d = 0; d < archive.Directories.size(); ++d) {
    out += archive.Directories[d].Tag;
    PutI32(out, layout.TablePositions[d]);
    PutI32(out, archive.Directories[d].Entries.size());
  }
  for (std::size_t d = 0; d < archive.Directories.size(); ++d) {
    const ArchiveDirectory& directory = archive.Directories[d];
    if (archive.Registered) PutShortText(out, directory.Name);
    for (std::size_t e = 0; e < directory.Entries.size(); ++e) {
      const ArchiveEntry& entry = directory.Entries[e];
      if (entry.Data.size() > kI32Most) Fail(ArchiveError::TooLarge, Where(d, e) + ": too large");
      PutU32(out, entry.IdA);
      PutU32(out, entry.IdB);
      PutU32(out, static_cast<std::uint32_t>(layout.Offsets[d][e]));
      PutI32(out, entry.Data.size());
      out += static_cast<char>(entry.ByteA);
      out += static_cast<char>(entry.ByteB);
      out += static_cast<char>(entry.Word & 0xFF);
      out += static_cast<char>(entry.Word >> 8);
    }
    // Registered data is written after all tables, from the blob list.
    if (archive.Registered) continue;
    // Data in the order the plan gave it: each first copy once.
    std::uint64_t written = 0;
    for (std::size_t e = 0; e < directory.Entries.size(); ++e) {
      const std::int64_t offset = layout.Offsets[d][e];
      // written tracks where the next new copy belongs. An entry whose offset equals it is a first
      // copy, while a repeat points back to an earlier offset and is skipped. For example, offsets
      // 0, 2, 0 with 2-byte data write the first two entries and skip the third.
      if (offset < 0 || static_cast<std::uint64_t>(offset) != written) continue;
      out += directory.Entries[e].Data;
      written += directory.Entries[e].Data.size();
    }
  }
  for (const ArchiveEntry* entry : blobs) {
    PutShortText(out, entry->Type);
    PutShortText(out, entry->Path);
    out += entry->Data;
    out += '\0';
  }
  // Any mismatch between the plan and the bytes written means offsets in the tables would be
  // wrong, so the write fails instead.
  if (out.size() != layout.Size)
    Fail(ArchiveError::Internal, "the archive's layout did not add up");
}

}  // namespace

ArchiveHeaderResult ParseArchiveHeader(std::string_view bytes) {
  return Guarded<ArchiveHeaderResult>([&](ArchiveHeaderResult& result) {
    // The bytes are taken to be the whole file, so counts are checked against their own length.
    result.Header = ParseHeader(bytes, bytes.size()).Header;
  });
}

// Reads only the header and its prerequisites, never the rest of the file.
ArchiveHeaderResult ReadArchiveHeader(const std::filesystem::path& path) {
  return Guarded<ArchiveHeaderResult>([&](ArchiveHeaderResult& result) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
      Fail(ArchiveError::Missing, "no archive \"" + path.string() + "\"");
    }
    const std::uint64_t fileSize = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) Fail(ArchiveError::Unreadable, "cannot read \"" + path.string() + "\"");
    // The fixed part first, then the prerequisites its count announces (checked against the
    // file's size before anything is read for them).
    auto readUpTo = [&](std::uint64_t wanted) {
      // Capping at the file's size makes a short file give a short buffer, which ParseHeader then
      // reports as too short or cut short.
      std::string bytes(static_cast<std::size_t>(std::min(wanted, fileSize)), '\0');
      // Each call reads from the start again, so the second, larger read replaces the first.
      in.seekg(0);
      in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      if (in.gcount() != static_cast<std::streamsize>(bytes.size())) {
        Fail(ArchiveError::Unreadable, "cannot read \"" + path.string() + "\"");
      }
      return bytes;
    };
    std::string bytes = readUpTo(kArchiveHeaderSize5);
    // Only a complete version 5 fixed part announces prerequisites. Their count is checked against
    // the file's size before the larger buffer is allocated.
    if (bytes.size() >= kArchiveHeaderSize5 && bytes.substr(0, 4) == kArchiveSignature5) {
      const std::int32_t count = I32At(bytes, kArchivePrerequisiteCountPosition);
      CheckedCount(count, kArchivePrerequisiteSize, kArchiveHeaderSize5, fileSize, "prerequisite");
      bytes = readUpTo(kArchiveHeaderSize5 +
                       static_cast<std::uint64_t>(count) * kArchivePrerequisiteSize);
    }
    result.Header = ParseHeader(bytes, fileSize).Header;
  });
}

ArchiveReadResult ReadArchive(std::string_view bytes) {
  return Guarded<ArchiveReadResult>([&](ArchiveReadResult& result) { Read(bytes, result.Value); });
}

std::string_view EntryData(std::string_view bytes, const ArchiveEntry& entry) {
  // Gives an empty view for empty entries, zero sizes, or a position outside the bytes passed in.
  if (entry.Offset < 0 || entry.Size <= 0) return {};
  if (!Fits(bytes.size(), entry.DataPosition, static_cast<std::uint64_t>(entry.Size))) return {};
  return bytes.substr(entry.DataPosition, static_cast<std::size_t>(entry.Size));
}

ArchiveWriteResult WriteArchive(const Archive& archive) {
  return Guarded<ArchiveWriteResult>(
      [&](ArchiveWriteResult& result) { Write(archive, result.Bytes); });
}

std::string_view ArchiveErrorName(ArchiveError error) {
  switch (error) {
    case ArchiveError::None:
      return "None";
    case ArchiveError::Missing:
      return "Missing";
    case ArchiveError::Unreadable:
      return "Unreadable";
    case ArchiveError::NotAnArchive:
      return "Not an archive";
    case ArchiveError::Damaged:
      return "Damaged";
    case ArchiveError::Invalid:
      return "Invalid";
    case ArchiveError::TooLarge:
      return "Too large";
    case ArchiveError::Internal:
      return "Internal";
  }
  // Reached only for a value outside the listed enumerators.
  return "Unknown";
}

}  // namespace tb
