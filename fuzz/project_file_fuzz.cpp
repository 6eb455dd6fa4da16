// Feeds arbitrary bytes to the project-file loader (identification, the section loop, every
// record reader), answering every question with its preselected button.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "core/clock.h"
#include "core/session.h"
#include "data/file_loading.h"
#include "core/silent_interaction.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto path = Folder() / "fuzz.kvp";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  tb::SilentInteraction ui;
  tb::FixedClock clock;
  tb::Session session(ui, clock);
  session.ProgramFolder = Folder();
  tb::DataSet set;
  tb::LoadFile(session, path.string(), set);
  session.DebugMode = true;  // the other load-error dialog
  tb::LoadFile(session, path.string(), set);
  return 0;
}
