// Feeds arbitrary bytes to the archive reader as a whole archive and as a header. Whatever
// reads must write again and read back the same: header, directories, entries and data. What
// is made of an archive stays within a small multiple of its size (the entry tables together
// fit the file), and its extraction would write each path once, inside the folder, no more
// bytes than the file holds. Inputs up to 128 KB (fuzz.sh sets -max_len).

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "compiler/archive_extraction.h"
#include "compiler/kva_archive.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const tb::ArchiveHeaderResult header = tb::ParseArchiveHeader(bytes);
  const tb::ArchiveReadResult read = tb::ReadArchive(bytes);
  Check(read.Ok() == read.Message.empty());
  if (!read.Ok()) return 0;
  Check(header.Ok());
  Check(header.Header.InternalName == read.Value.Header.InternalName);

  std::size_t entries = 0;
  for (const auto& directory : read.Value.Directories) entries += directory.Entries.size();
  Check(entries * tb::kArchiveEntrySize <= size);
  const tb::ExtractionPlan plan = tb::PlanExtraction(read.Value);
  Check(plan.TotalBytes <= size);
  std::set<std::string> paths;
  for (const tb::ExtractionFile& file : plan.Files) {
    Check(paths.insert(file.Relative.generic_string()).second);  // each path written once
    Check(file.Relative.is_relative() && !file.Relative.empty());
    for (const auto& part : file.Relative) Check(part != ".." && part != "." && part != "/");
    Check(file.DataPosition <= size && file.Size <= size - file.DataPosition);
  }

  tb::Archive copy = read.Value;
  for (auto& directory : copy.Directories) {
    for (auto& entry : directory.Entries) {
      const std::string_view stored = tb::EntryData(bytes, entry);
      Check(stored.size() == static_cast<std::size_t>(entry.Size));
      entry.Data = std::string(stored);
    }
  }
  const tb::ArchiveWriteResult written = tb::WriteArchive(copy);
  Check(written.Ok());
  const tb::ArchiveReadResult again = tb::ReadArchive(written.Bytes);
  Check(again.Ok());
  Check(again.Value.Registered == copy.Registered);
  Check(again.Value.Header.InternalName == copy.Header.InternalName);
  Check(again.Value.Header.Priority == copy.Header.Priority);
  Check(again.Value.Header.Prerequisites.size() == copy.Header.Prerequisites.size());
  Check(again.Value.Directories.size() == copy.Directories.size());
  for (std::size_t d = 0; d < copy.Directories.size(); ++d) {
    const auto& before = copy.Directories[d];
    const auto& after = again.Value.Directories[d];
    Check(after.Tag == before.Tag && after.Entries.size() == before.Entries.size());
    for (std::size_t e = 0; e < before.Entries.size(); ++e) {
      const auto& x = before.Entries[e];
      const auto& y = after.Entries[e];
      Check(y.IdA == x.IdA && y.IdB == x.IdB && y.Word == x.Word);
      Check(tb::EntryData(written.Bytes, y) == x.Data);
      if (copy.Registered && !x.Data.empty()) Check(y.Type == x.Type && y.Path == x.Path);
    }
  }
  return 0;
}
