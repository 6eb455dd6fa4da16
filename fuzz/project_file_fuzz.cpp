// Feeds arbitrary bytes to the file loader (identification, the section loop, every record
// reader, the old chassis files), answering every question with its preselected button.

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
