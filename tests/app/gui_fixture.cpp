#include "gui_fixture.h"

#include <random>

#include "program_folder_fixture.h"

namespace tb::test {

namespace fs = std::filesystem;

TempProgramFolder::TempProgramFolder(bool withShippedData) {
  std::random_device random;
  path_ = fs::temp_directory_path() / ("tinkerbay-gui-" + std::to_string(random()));
  fs::create_directories(path_);
  if (withShippedData) {
    fs::copy(ShippedDataFolder(), path_, fs::copy_options::recursive);
    // Without the shipped splash scripts: their pauses would slow every start. The splash
    // tests bring their own.
    std::error_code ec;
    fs::remove_all(path_ / "splash", ec);
  }
  // A settings file keeps the one-time warning out of the way.
  WriteFile(path_ / "user.cfg", CrLf({"[KVTB 2.0]", "[Options]", "AutoSave=300", "KeepLog=1"}));
}

TempProgramFolder::~TempProgramFolder() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

}  // namespace tb::test
