// Feeds arbitrary bytes to the project-file loader (identification, the section loop, every
// record reader), answering every question with its preselected button. A load that reports
// nothing lost must have read the whole file: the same file cut by one byte is refused or
// reports its damage, never read as a smaller project without a word.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "core/clock.h"
#include "core/session.h"
#include "core/silent_interaction.h"
#include "data/file_loading.h"

namespace {

std::filesystem::path Folder() {
  static const std::filesystem::path folder = [] {
    auto path =
        std::filesystem::temp_directory_path() / ("tinkerbay-fuzz-kvp-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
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
    const bool whole = set.FileKind > 0 && session.LoadDamage.empty();
    if (!whole || size <= 17) continue;
    Write(path, bytes.substr(0, size - 1));
    tb::DataSet cut;
    tb::LoadFile(session, path.string(), cut);
    Check(cut.FileKind <= 0 || !session.LoadDamage.empty());
    Write(path, bytes);
  }
  return 0;
}
