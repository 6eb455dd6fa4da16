// Feeds arbitrary bytes to the archive reader as a whole archive and as a header. Whatever
// reads must write again and read back the same: header, directories, entries and data.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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
