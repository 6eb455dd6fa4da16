// Feeds arbitrary bytes to the master-database reader as a standard definition file (header,
// "sref" lines that may name the file itself, and data sections of every kind).

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "core/clock.h"
#include "core/session.h"
#include "data/master_database.h"
#include "core/silent_interaction.h"

namespace {

std::filesystem::path Folder() {
  static const std::filesystem::path folder = [] {
    auto path =
        std::filesystem::temp_directory_path() / ("tinkerbay-fuzz-dtb-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto folder = Folder();
  {
    std::ofstream out(folder / "fuzz.sdb", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  tb::SilentInteraction ui;
  tb::FixedClock clock;
  tb::Session session(ui, clock);
  session.ProgramFolder = folder;
  tb::ResetDataSet(session, session.StandardSet);
  tb::LoadAnyDTB(session, "fuzz.sdb");
  tb::ReadFormatName(session, "Wp", 1);
  return 0;
}
