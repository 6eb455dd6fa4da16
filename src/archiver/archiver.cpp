/*
 * Packs a build folder into an archive. Pack finds the resource lists and has Packer read each
 * listed file and each extra file into memory, then lays them out as an archive and turns it into
 * bytes. It reads those bytes back as a check and only then writes the file. Packer's files_ keep
 * the order the files were met in: lists in found order, then extras. Layout moves their data into
 * the entries and records in shown_ the file behind each entry, which PrintEntries pairs by
 * position with the archive read back. Every failure throws RunFailure, which RunArchiver turns
 * into exit status 1.
 */
#include "archiver.h"

#include <algorithm>
#include <new>
#include <set>
#include <tuple>

#include "archive_identifiers.h"
#include "archiver_options.h"
#include "compiler/kva_archive.h"
#include "compiler/resource_list_reader.h"
#include "core/errors.h"
#include "core/file_io.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/version.h"
#include "file_search.h"

namespace tb::archiver {

namespace {

// One file to pack, with what its verbose line shows.
struct PackedFile {
  std::string Tag;
  std::string List;    // the resource list's file name, or the extra files' list name
  int ListNumber = 0;  // 1 for the first list read, ...; 0 for the extra files
  std::string Type;
  std::string Dir;   // "stats\" or empty for the build folder
  std::string Name;  // the last part of the path
  // Emptied by Layout, which moves it into the archive entry.
  std::string Data;
};

// A failure that ends the run with status 1 and this message.
struct RunFailure {
  std::string Message;
};

[[noreturn]] void Fail(std::string message) {
  throw RunFailure{std::move(message)};
}

// Type, folder and name appear inside "[...]" on the verbose lines and, in a registered
// archive, with a one-byte length: they must fit both.
void CheckCarried(const std::string& where, const std::string& type, const std::string& path) {
  // Both the type and the full path are checked, and the first fault ends the run, even on a line
  // that would then be dropped as a duplicate or as a missing file.
  for (const std::string* text : {&type, &path}) {
    if (text->find_first_of("[]") != std::string::npos) {
      Fail(where + ": \"" + *text +
           "\" holds \"[\" or \"]\", which the archive's listing cannot show");
    }
    for (char c : *text) {
      // The cast keeps bytes 0x80 and above, which are negative as signed char, from counting as
      // control characters.
      if (static_cast<unsigned char>(c) < 0x20) Fail(where + ": a control character in a name");
    }
    if (text->size() > kArchiveShortTextMost) {
      Fail(where + ": \"" + *text + "\" is longer than 255 bytes");
    }
  }
}

PackedFile MakePacked(std::string list, int listNumber, std::string type, const std::string& path) {
  PackedFile file;
  // Only a backslash splits folders here: "stats\weapons.txt" gives Dir "stats\" with the
  // separator kept, Name "weapons.txt" and tag STAT; a path without one has an empty Dir.
  const auto split = path.find_last_of('\\');
  file.Dir = split == std::string::npos ? std::string() : path.substr(0, split + 1);
  file.Name = split == std::string::npos ? path : path.substr(split + 1);
  // List number 0 marks an extra file, which goes to MISC whatever its extension.
  file.Tag = std::string(listNumber == 0 ? kExtraFilesTag : DirectoryTagFor(file.Name));
  file.List = std::move(list);
  file.ListNumber = listNumber;
  file.Type = std::move(type);
  return file;
}

class Packer {
 public:
  Packer(const fs::path& folder, std::ostream& out, bool verbose)
      : folder_(folder), out_(out), verbose_(verbose) {}

  // Lists found by several patterns are packed once, compared by canonical path, or by the path as
  // found when that cannot be worked out; the first occurrence keeps its place. A pattern that
  // matches nothing only warns, while an expansion error ends the run.
  std::vector<fs::path> FindLists(const std::vector<std::string>& patterns) {
    std::vector<fs::path> lists;
    std::set<fs::path> seen;
    for (const std::string& pattern : patterns) {
      PatternFiles found = ExpandListPattern(folder_, pattern);
      if (!found.Error.empty()) Fail(found.Error);
      if (found.Files.empty()) out_ << "Warning: no resource list matches \"" << pattern << "\"\n";
      for (const fs::path& list : found.Files) {
        std::error_code ec;
        const fs::path key = fs::weakly_canonical(list, ec);
        if (seen.insert(ec ? list : key).second) lists.push_back(list);
      }
    }
    return lists;
  }

  // number is the list's 1-based position and becomes the Word of its entries.
  void AddList(const fs::path& list, int number) {
    const std::string listName = PathToBytes(list.filename());
    const auto bytes = ReadFileBytes(list);
    if (!bytes) Fail("cannot read the resource list \"" + PathToBytes(list) + "\"");
    if (verbose_) out_ << "Resource list [" << listName << "]\n";
    const ResourceListResult read = ReadResourceList(*bytes);
    if (!read.Ok()) {
      Fail("resource list \"" + listName + "\", line " + FormatInt(read.ErrorLine) + ": " +
           read.Error);
    }
    for (const ListedFile& listed : read.Files) {
      const std::string path =
          listed.Folder.empty() ? listed.Name : listed.Folder + "\\" + listed.Name;
      const std::string where = listName + ", line " + FormatInt(listed.Line);
      CheckCarried(where, listed.Type, path);
      // The key is the list's file name, the type and the path, all in upper case, so lines that
      // differ only in letter case count as the same file.
      if (!listed_.emplace(ToUpper(listName), ToUpper(listed.Type), ToUpper(path)).second) {
        continue;  // the same file with the same type twice in one list: packed once
      }
      // A listed file that cannot be found is skipped with a warning; one that is found but cannot
      // be read ends the run in Read.
      const auto found = FindFileNoCase(folder_, path);
      if (!found) {
        out_ << "Warning: " << where << ": \"" << path << "\" not found; skipped\n";
        continue;
      }
      PackedFile file = MakePacked(listName, number, listed.Type, path);
      file.Data = Read(*found);
      files_.push_back(std::move(file));
    }
  }

  void AddExtra(const std::string& given) {
    std::optional<fs::path> found;
    // given is never empty, because the option parser refuses an empty -a value. A leading slash
    // or backslash means the path is used as it stands, with no search that ignores case.
    const bool absolute = given[0] == '/' || given[0] == '\\';
    if (absolute) {
      if (IsRegularFile(PathFromBytes(given))) found = PathFromBytes(given);
    } else {
      found = FindFileNoCase(folder_, given);
    }
    if (!found) Fail("no extra file \"" + given + "\"");
    const std::string name = FileNamePart(given);
    CheckCarried("extra file \"" + given + "\"", std::string(kExtraFilesType), name);
    // All extras share one list name and type and are stored under their name alone, so two names
    // that differ only in case would carry the same key and path.
    if (!extraNames_.insert(ToUpper(name)).second) {
      Fail("two extra files are named \"" + name + "\"");
    }
    PackedFile file =
        MakePacked(std::string(kExtraFilesList), 0, std::string(kExtraFilesType), name);
    file.Data = Read(*found);
    files_.push_back(std::move(file));
  }

  // The archive's directories in tag order, each file in the order it was met.
  Archive Layout(const ArchiverOptions& options) {
    Archive archive;
    archive.Header.Version = 5;
    archive.Header.InternalName = options.InternalName;
    archive.Header.Priority = options.Priority;
    archive.Header.Prerequisites = options.Prerequisites;
    IdentifierMaker identifiers;
    // Each tag scans every file, so files keep the order they were met in within a directory.
    // Identifiers are made in archive order, so on a collision the entry laid out first keeps the
    // plain hash.
    for (std::string_view tag : DirectoryTagOrder()) {
      ArchiveDirectory directory;
      directory.Tag = std::string(tag);
      for (PackedFile& file : files_) {
        if (file.Tag != tag) continue;
        ArchiveEntry entry;
        std::tie(entry.IdA, entry.IdB) =
            identifiers.Make(file.List, file.Type, file.Dir + file.Name);
        // A ListNumber above 65535 is clamped to fit the 16-bit field; extra files keep 0.
        entry.Word = static_cast<std::uint16_t>(std::min(file.ListNumber, 0xFFFF));
        entry.Type = file.Type;
        entry.Path = file.Dir + file.Name;
        // The data is moved out, so Layout can run only once for a Packer.
        entry.Data = std::move(file.Data);
        directory.Entries.push_back(std::move(entry));
        // These pointers into files_ stay valid because no file is added after Layout.
        shown_.push_back(&file);
      }
      // A directory with no files is left out, so an archive can hold fewer directories than there
      // are tags.
      if (!directory.Entries.empty()) archive.Directories.push_back(std::move(directory));
    }
    return archive;
  }

  // One line per packed file, in archive order; `archive` is the written archive read back.
  void PrintEntries(const Archive& archive) const {
    // next walks shown_ in step with the entries. It relies on the archive read back holding the
    // same entries in the order Layout made them. Offsets and sizes are taken from that archive.
    std::size_t next = 0;
    for (const ArchiveDirectory& directory : archive.Directories) {
      const std::size_t count = directory.Entries.size();
      out_ << "Directory " << directory.Tag << " (" << count
           << (count == 1 ? " file)\n" : " files)\n");
      for (std::size_t j = 0; j < directory.Entries.size(); ++j) {
        const ArchiveEntry& entry = directory.Entries[j];
        const PackedFile& file = *shown_[next++];
        out_ << j << ") offset=" << entry.Offset << " size=" << entry.Size
             << " idA=" << FormatIdentifier(entry.IdA) << " idB=" << FormatIdentifier(entry.IdB)
             << " name=[" << file.Name << "] dir=[" << file.Dir << "] type=[" << file.Type << "]\n";
      }
    }
  }

  std::size_t FileCount() const { return files_.size(); }

 private:
  std::string Read(const fs::path& path) {
    auto bytes = ReadFileBytes(path);
    if (!bytes) Fail("cannot read \"" + PathToBytes(path) + "\"");
    return std::move(*bytes);
  }

  fs::path folder_;
  std::ostream& out_;
  bool verbose_;
  std::vector<PackedFile> files_;
  std::vector<const PackedFile*> shown_;
  std::set<std::tuple<std::string, std::string, std::string>> listed_;
  std::set<std::string> extraNames_;
};

int Pack(const ArchiverOptions& options, const fs::path& folder, std::ostream& out) {
  Packer packer(folder, out, options.Verbose);
  const std::vector<fs::path> lists = packer.FindLists(options.ListPatterns);
  // Lists are numbered from 1 in the order FindLists returned them; extras are added after all
  // lists.
  for (std::size_t i = 0; i < lists.size(); ++i) packer.AddList(lists[i], static_cast<int>(i) + 1);
  for (const std::string& extra : options.ExtraFiles) packer.AddExtra(extra);
  // Only a warning: an archive without files is still laid out and written.
  if (packer.FileCount() == 0) out << "Warning: nothing to pack; the archive holds no files\n";

  const Archive archive = packer.Layout(options);
  const ArchiveWriteResult written = WriteArchive(archive);
  if (!written.Ok()) Fail("cannot lay out the archive: " + written.Message);
  // The bytes are read back before anything touches the disk, so an archive that does not read
  // back leaves no file behind.
  const ArchiveReadResult check = ReadArchive(written.Bytes);
  if (!check.Ok()) Fail("the archive does not read back: " + check.Message);

  const fs::path given = PathFromBytes(options.Output);
  // A relative -o is taken from the build folder, not from wherever the process was started.
  const fs::path target = given.is_absolute() ? given : folder / given;
  const int code = WriteFileAtomic(target, written.Bytes);
  if (code != 0) {
    // The file and the system's reason; a full disk in plain words.
    Fail("cannot write " +
         (code == kErrDiskFull ? PathToBytes(target) + ": Disk full" : LastFailureReason()));
  }
  // Printed only after the file is written, from the archive read back, so offsets and sizes match
  // the bytes on disk.
  if (options.Verbose) packer.PrintEntries(check.Value);
  out << "Wrote " << options.Output << ": " << packer.FileCount() << " file(s) in "
      << check.Value.Directories.size() << " directories, " << written.Bytes.size() << " bytes\n";
  return 0;
}

}  // namespace

int RunArchiver(const std::vector<std::string>& arguments, const fs::path& folder,
                std::ostream& out, std::ostream& err) {
  std::string error;
  const ArchiverOptions options = ParseArchiverOptions(arguments, error);
  // Help wins over an error: a -h met before a bad argument still prints the usage with status 0,
  // but parsing stops at the bad argument, so a later -h is never seen.
  if (options.Help) {
    out << kArchiverUsage;
    return 0;
  }
  if (!error.empty()) {
    err << "makekva: " << error << "\n\n" << kArchiverUsage;
    return 2;
  }
  // The banner is printed only when the options are valid.
  out << "Tinkerbay archive tool (makekva) " << ProgramVersionNumbers() << '\n';
  try {
    return Pack(options, folder, out);
  } catch (const RunFailure& failure) {
    // out is flushed first so the banner and warnings come before the error when both streams
    // share a terminal.
    out.flush();
    err << "makekva: " << failure.Message << '\n';
  } catch (const std::bad_alloc&) {
    err << "makekva: out of memory\n";
  } catch (const std::exception& e) {
    err << "makekva: " << e.what() << '\n';
  }
  return 1;
}

}  // namespace tb::archiver
