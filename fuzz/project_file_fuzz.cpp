// Feeds arbitrary bytes to the file loader (identification, the section loop, every record
// reader, the old chassis files), answering every question with its preselected button. A project
// load that reports nothing lost must have kept all it read: the same file cut by one byte is
// refused, reports its damage, or (when the byte lay past the last record an older format reads)
// holds the same data, never a smaller project without a word. (The old text files are left out
// of that rule: their last line break is optional.)

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <type_traits>

#include "core/clock.h"
#include "core/session.h"
#include "core/silent_interaction.h"
#include "data/data_set.h"
#include "data/file_loading.h"

namespace {

// A first standard with the chassis old chassis files name, so that those files are
// converted all the way.
void WriteFirstStandard(const std::filesystem::path& folder) {
  std::ofstream out(folder / "Version110.sdb", std::ios::binary | std::ios::trunc);
  out << "KVTB 2.0.Text\r\nid=1.10\r\nname=Fuzz\r\ndata\r\nNew.Bodys\r\n";
  out << "\"ZNULLBODY\",\"\",0,0,0,0,0,0,0,0,0,0,0,0,0,\"0\",\"0\",0\r\n";
  for (const char* id : {"TransporterBody", "Body9REC", "Body8MBT", "Body7ABT", "Body6SUPP",
                         "Body5REC", "Body4ABT", "Body3MBT", "Body2SUP", "Body1REC", "Body14SUP",
                         "Body13SUP", "Body12SUP", "Body11ABT", "Body10MBT"}) {
    out << "\"" << id << "\",\"" << id << "\",1,1,1,1,10,100,0,0,1000,1000,10,10,100,\"0\","
        << "\"0\",-1\r\n";
  }
  out << "End.Bodys\r\n";
}

std::filesystem::path Folder() {
  static const std::filesystem::path folder = [] {
    auto path =
        std::filesystem::temp_directory_path() / ("tinkerbay-fuzz-kvp-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    WriteFirstStandard(path);
    return path;
  }();
  return folder;
}

// Whether two loads of a project hold the same records, tables and archive settings.
bool SameData(const tb::DataSet& a, const tb::DataSet& b) {
  bool same = a.LoadedKinds == b.LoadedKinds && a.InternalName == b.InternalName &&
              a.ArchiveFile == b.ArchiveFile && a.Priority == b.Priority &&
              a.Corequisites == b.Corequisites && a.Standard == b.Standard &&
              a.Warheads == b.Warheads && a.Terrain == b.Terrain && a.ModelLinks == b.ModelLinks;
  for (int number = 0; number < tb::kKindCount && same; ++number) {
    const auto kind = static_cast<tb::ComponentKind>(number);
    tb::VisitKindRecords(a, kind, [&](const auto& left) {
      tb::VisitKindRecords(b, kind, [&](const auto& right) {
        if constexpr (std::is_same_v<decltype(left), decltype(right)>) {
          same = same && left.Items == right.Items;
        }
      });
    });
  }
  return same;
}

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void Write(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto path = Folder() / "fuzz.kvp";
  Write(path, bytes);
  tb::SilentInteraction ui;
  tb::FixedClock clock;
  tb::Session session(ui, clock);
  session.ProgramFolder = Folder();
  for (const bool debug : {false, true}) {  // both forms of the load-error dialog
    session.DebugMode = debug;
    tb::DataSet set;
    tb::LoadFile(session, path.string(), set);
    const bool whole = set.FileKind == tb::kFileProject && session.LoadDamage.empty();
    if (!whole || size <= 17) continue;
    Write(path, bytes.substr(0, size - 1));
    tb::DataSet cut;
    tb::LoadFile(session, path.string(), cut);
    Check(cut.FileKind <= 0 || !session.LoadDamage.empty() || SameData(set, cut));
    Write(path, bytes);
  }
  return 0;
}
