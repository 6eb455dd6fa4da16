/*
 * Turns an archive built earlier into its registered copy. It checks the input and output names,
 * reads the archive tool's verbose output from the archive's own folder, and reads and parses the
 * archive. Each entry then gets the type and path from its matching verbose line, and the result
 * is written. Every failing step returns a RegisterError with a message, and nothing is written
 * before the final step. Entries that share a type and path end up holding the same bytes.
 */
#include "companion/archive_registration.h"

#include <cstdio>
#include <map>
#include <string_view>

#include "companion/shell_options.h"
#include "companion/verbose_output.h"
#include "compiler/kva_archive.h"
#include "core/file_io.h"
#include "core/numbers.h"

namespace tb {

namespace fs = std::filesystem;

namespace {

RegisterResult Failed(RegisterError error, std::string message) {
  return {error, std::move(message)};
}

// Eight uppercase hex digits with leading zeros, so 255 prints as 000000FF; the buffer holds the
// eight digits plus the terminator.
std::string Hex(std::uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

std::string EntryWords(const ArchiveDirectory& directory, std::size_t index,
                       const ArchiveEntry& entry) {
  return "entry " + FormatInt(static_cast<long long>(index)) + " of directory " + directory.Tag +
         " (idA=" + Hex(entry.IdA) + " idB=" + Hex(entry.IdB) + ")";
}

// The registered copy of `input`: types and paths from the verbose output, one copy per type
// and path. Fails with the entry whose line is missing or ambiguous.
RegisterResult Registered(std::string_view bytes, const Archive& input,
                          const VerboseOutput& verbose, Archive& registered) {
  // The copy keeps the input's header but is marked registered and given version 5, whatever
  // version the input had.
  registered.Header = input.Header;
  registered.Header.Version = 5;
  registered.Registered = true;
  // "<type> | <path>" -> the data of the first entry with that key that holds any.
  std::map<std::string, std::string_view> copies;
  for (const ArchiveDirectory& directory : input.Directories) {
    ArchiveDirectory& out = registered.Directories.emplace_back();
    out.Tag = directory.Tag;
    for (std::size_t j = 0; j < directory.Entries.size(); ++j) {
      const ArchiveEntry& entry = directory.Entries[j];
      // An entry is matched by its index within its directory and both IDs; the first entry with
      // no line or several lines stops the whole registration, and the message names that entry.
      const EntryLookup found = FindEntryLine(verbose, static_cast<int>(j), entry.IdA, entry.IdB);
      if (found.Match == EntryMatch::Missing) {
        return Failed(RegisterError::EntryLineMissing, std::string(kShellVerboseName) +
                                                           " has no line for " +
                                                           EntryWords(directory, j, entry) + ".");
      }
      if (found.Match == EntryMatch::Ambiguous) {
        return Failed(RegisterError::EntryLineAmbiguous, std::string(kShellVerboseName) +
                                                             " has more than one line for " +
                                                             EntryWords(directory, j, entry) + ".");
      }
      ArchiveEntry& copy = out.Entries.emplace_back();
      copy.IdA = entry.IdA;
      copy.IdB = entry.IdB;
      copy.ByteA = entry.ByteA;
      copy.ByteB = entry.ByteB;
      copy.Word = entry.Word;
      copy.Type = found.Line->Type;
      copy.Path = found.Line->Dir + found.Line->Name;
      // An entry with size below 1 keeps no data and takes no part in sharing.
      if (entry.Size < 1) continue;
      // emplace keeps an existing key, so for a repeated type and path the first entry's bytes
      // win, and later entries get a copy of them even if their own bytes differ.
      const auto shared =
          copies.emplace(copy.Type + " | " + copy.Path, EntryData(bytes, entry)).first;
      copy.Data = std::string(shared->second);
    }
  }
  return {};
}

}  // namespace

std::string_view RegisterErrorDescription(RegisterError error) {
  switch (error) {
    case RegisterError::None:
      return "Registered";
    case RegisterError::InputMissing:
      return "Archive not found";
    case RegisterError::InputNotArchiveName:
      return "Not an archive name";
    case RegisterError::OutputNotArchiveName:
      return "Bad target name";
    case RegisterError::NoVerboseOutput:
      return "No verbose output";
    case RegisterError::VerboseOutputDamaged:
      return "Damaged verbose output";
    case RegisterError::InputUnreadable:
      return "Archive unreadable";
    case RegisterError::InputDamaged:
      return "Damaged archive";
    case RegisterError::EntryLineMissing:
      return "Entry line missing";
    case RegisterError::EntryLineAmbiguous:
      return "Entry line ambiguous";
    case RegisterError::OutputNotWritten:
      return "Archive not written";
  }
  // Reached only for a value outside the listed enumerators, since each listed one returns above.
  return "Unknown";
}

// An absolute name is taken as is, and a relative one is read against the folder: "a.kva" with
// folder /game gives /game/a.kva.
fs::path ResolveInFolder(const fs::path& folder, const fs::path& name) {
  return name.is_absolute() ? name : folder / name;
}

RegisterResult RegisterArchive(const fs::path& folder, const fs::path& input,
                               const fs::path& output) {
  const fs::path source = ResolveInFolder(folder, input);
  std::error_code ec;
  // With an error code, exists reports false instead of throwing when the path cannot be checked,
  // and that is treated as a missing file.
  if (!fs::exists(source, ec)) {
    return Failed(RegisterError::InputMissing, "Could not find " + PathToBytes(source) + ".");
  }
  if (!IsArchiveFileName(PathToBytes(source.filename()))) {
    return Failed(RegisterError::InputNotArchiveName,
                  "Please specify the KVA file you wish to compress.");
  }
  // Only the output's file name is checked here; its folder is resolved at the final write.
  if (!IsArchiveFileName(PathToBytes(output.filename()))) {
    return Failed(RegisterError::OutputNotArchiveName,
                  "Please specify a new file name for the registered KVA.");
  }
  // The verbose output is looked for beside the archive, not in the companion's folder, so an
  // archive given by an absolute path elsewhere needs its own verbose file there.
  const auto verboseText = ReadFileBytes(source.parent_path() / std::string(kShellVerboseName));
  if (!verboseText) {
    return Failed(RegisterError::NoVerboseOutput,
                  "Could not locate a MakeKVA verbose output for this KVA file.");
  }
  const VerboseOutput verbose = ParseVerboseOutput(*verboseText);
  if (!verbose.Ok()) {
    return Failed(RegisterError::VerboseOutputDamaged,
                  std::string(kShellVerboseName) + ": " + verbose.Error);
  }
  const auto bytes = ReadFileBytes(source);
  if (!bytes) {
    return Failed(RegisterError::InputUnreadable, "Could not read " + PathToBytes(source) + ".");
  }
  const ArchiveReadResult read = ReadArchive(*bytes);
  if (!read.Ok()) {
    return Failed(RegisterError::InputDamaged, PathToBytes(source.filename()) + ": " +
                                                   std::string(ArchiveErrorName(read.Error)) +
                                                   ": " + read.Message);
  }
  Archive registered;
  // Registered fills `registered` as it goes; on failure the partly built archive is simply
  // discarded.
  if (RegisterResult matched = Registered(*bytes, read.Value, verbose, registered); !matched.Ok()) {
    return matched;
  }
  const ArchiveWriteResult written = WriteArchive(registered);
  if (!written.Ok()) {
    return Failed(RegisterError::OutputNotWritten,
                  "Could not make the registered archive: " + written.Message);
  }
  // A relative output name is placed beside the source archive, not in the companion's folder.
  const fs::path target = ResolveInFolder(source.parent_path(), output);
  if (WriteFileAtomic(target, written.Bytes) != 0) {
    return Failed(RegisterError::OutputNotWritten, "Could not write " + PathToBytes(target) + ".");
  }
  return {};
}

}  // namespace tb
