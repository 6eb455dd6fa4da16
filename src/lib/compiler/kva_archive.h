#pragma once

// Mod archives (".kva", and ".kvi" for an inactive one): the layout as data, a reader that
// checks every count, position and size against the file before it uses it, and a writer.
//
// Layout (integers little-endian, positions counted from 0 from the start of the file):
//
//   signature          "KVA4" or "KVA5" (the last character is the version)
//   directory count    I32 D
//   version 5 only     internal name (16 bytes, zero padded), priority I32, prerequisite
//                      count I32 P, then P times: name (16 bytes, zero padded), priority I32
//   directory headers  D times: tag (4 bytes), table position I32 (absolute), entry count I32 N
//   entry table        N times 20 bytes: identifier A (4), identifier B (4), data offset I32
//                      (from the directory's data base; -1 for an empty entry), size I32, two
//                      single bytes, a 16-bit value
//   data               at data base + data offset; the data base of a directory is its table
//                      position + N x 20
//
// A plain archive keeps each directory's data right after its entry table. A registered
// archive (always version 5) puts a name before each entry table (its characters, then a
// one-byte length; normally empty, so a single byte 0) and keeps the files after the last
// table, each as: type characters, type length byte, path characters, path length byte, the
// data, one byte 0. A table position always points at the entry table itself.
//
// A version-4 archive is the game's own base archive: it has no header fields and counts as
// internal name "kervane", priority 0.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

inline constexpr std::string_view kArchiveSignature4 = "KVA4";
inline constexpr std::string_view kArchiveSignature5 = "KVA5";
inline constexpr std::size_t kArchiveSignatureSize = 4;
inline constexpr std::size_t kArchiveNameSize = 16;  // internal and prerequisite names
inline constexpr std::size_t kArchiveTagSize = 4;
inline constexpr std::size_t kArchiveDirectoryHeaderSize = 12;
inline constexpr std::size_t kArchivePrerequisiteSize = 20;
inline constexpr std::size_t kArchiveEntrySize = 20;
// Texts written with a one-byte length (registered type, path and directory name).
inline constexpr std::size_t kArchiveShortTextMost = 255;
inline constexpr std::int32_t kArchiveEmptyOffset = -1;
inline constexpr std::string_view kBaseArchiveName = "kervane";

// Positions of the version-5 header fields.
inline constexpr std::size_t kArchiveCountPosition = 4;
inline constexpr std::size_t kArchiveNamePosition = 8;
inline constexpr std::size_t kArchivePriorityPosition = 24;
inline constexpr std::size_t kArchivePrerequisiteCountPosition = 28;
inline constexpr std::size_t kArchiveHeaderSize4 = 8;   // signature and directory count
inline constexpr std::size_t kArchiveHeaderSize5 = 32;  // up to the first prerequisite

struct ArchivePrerequisite {
  std::string InternalName;  // at most 16 bytes, no zero byte
  std::int32_t Priority = 0;
};

struct ArchiveHeader {
  int Version = 5;           // 4 or 5
  std::string InternalName;  // version 4 reads as "kervane"
  std::int32_t Priority = 0;
  std::vector<ArchivePrerequisite> Prerequisites;
  std::int32_t DirectoryCount = 0;  // as read; the writer counts the directories itself
};

struct ArchiveEntry {
  std::uint32_t IdA = 0;
  std::uint32_t IdB = 0;
  std::int32_t Offset = kArchiveEmptyOffset;  // as read; the writer lays the data out itself
  std::int32_t Size = 0;                      // as read; the writer takes Data's size
  std::uint8_t ByteA = 0;
  std::uint8_t ByteB = 0;
  std::uint16_t Word = 0;
  std::string Type;  // registered archives only
  std::string Path;  // registered archives only
  // Reading: absolute position of the data in the file (meaningful when Size > 0); see
  // EntryData. Writing: Data holds the bytes to pack.
  std::size_t DataPosition = 0;
  std::string Data;
};

struct ArchiveDirectory {
  std::string Tag;                // exactly 4 bytes
  std::string Name;               // registered archives only (normally empty)
  std::size_t TablePosition = 0;  // as read
  std::vector<ArchiveEntry> Entries;
};

struct Archive {
  ArchiveHeader Header;
  bool Registered = false;
  std::vector<ArchiveDirectory> Directories;
};

enum class ArchiveError {
  None,
  Missing,       // no file of that name
  Unreadable,    // the file exists but could not be read
  NotAnArchive,  // too short for a signature, or a signature other than "KVA4" and "KVA5"
  Damaged,       // a count, position, size or text that does not fit the file
  Invalid,       // writing: a field the layout cannot hold
  TooLarge,      // writing: the archive would pass the 32-bit positions
  Internal,      // anything unexpected (out of memory, ...)
};

struct ArchiveHeaderResult {
  ArchiveHeader Header;
  ArchiveError Error = ArchiveError::None;
  std::string Message;  // empty on success
  bool Ok() const { return Error == ArchiveError::None; }
};

struct ArchiveReadResult {
  Archive Value;
  ArchiveError Error = ArchiveError::None;
  std::string Message;
  bool Ok() const { return Error == ArchiveError::None; }
};

struct ArchiveWriteResult {
  std::string Bytes;
  ArchiveError Error = ArchiveError::None;
  std::string Message;
  bool Ok() const { return Error == ArchiveError::None; }
};

// The header of an archive file (signature, internal name, priority, prerequisites), reading
// only the bytes the header needs.
ArchiveHeaderResult ReadArchiveHeader(const std::filesystem::path& path);
// The same from a whole file already in memory (its counts are checked against its size).
ArchiveHeaderResult ParseArchiveHeader(std::string_view bytes);

// The whole layout of an archive: header, directories and entries, plain or registered
// (found from the bytes in front of the first entry table). Nothing in the file is trusted:
// every count, position and size is checked against the file's size before it is used, no two
// entry tables may share bytes (so the entries together fit the file, and what is made of
// them stays a small multiple of its size), and an entry's data may not overlap an entry
// table or another entry's data, except that several entries may name the very same bytes.
ArchiveReadResult ReadArchive(std::string_view bytes);

// The data of an entry read by ReadArchive from the same bytes (empty for an empty entry, or
// when the entry does not fit these bytes).
std::string_view EntryData(std::string_view bytes, const ArchiveEntry& entry);

// The bytes of an archive. Each entry's data comes from its Data (an empty Data makes an empty
// entry, offset -1); offsets, sizes and table positions are computed. A plain archive stores
// identical data of one directory once; a registered archive stores entries with the same
// type, path and data once. Refuses (an error, never an exception): a version other than 4
// and 5, a registered version-4 archive, a tag that is not 4 bytes, a name over 16 bytes or
// holding a zero byte, a type, path or directory name over 255 bytes, and an archive whose
// counts or positions pass the 32-bit range. A version-4 archive has no header fields: its
// internal name, priority and prerequisites are not written.
ArchiveWriteResult WriteArchive(const Archive& archive);

// "Missing", "Damaged", ... for messages.
std::string_view ArchiveErrorName(ArchiveError error);

}  // namespace tb
