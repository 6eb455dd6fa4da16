/*
 * Gives each test a fresh, randomly named folder under the temporary folder as the session's
 * program folder, and removes it afterwards. Also provides byte-exact file helpers and a synthetic
 * weapon row.
 */
#include "program_folder_fixture.h"

#include <fstream>
#include <random>

namespace tb::test {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, std::string_view bytes) {
  // Parent folders are made first, so a test can write into a path that does not exist yet, such
  // as project.txt/kept.
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string CrLf(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (auto line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

std::string WeaponRow(const std::string& id) {
  std::string row = "\"" + id + "\",\"" + id + " name\"";
  // Columns 3 to 56 follow the two quoted id columns, 56 in all. Columns 10 to 17 are quoted as
  // text.
  for (int i = 3; i <= 56; ++i) row += i >= 10 && i <= 17 ? ",\"0\"" : ",0";
  return row;
}

fs::path ShippedDataFolder() {
  return SourceFolder() / "data";
}

void ProgramFolderTest::SetUp() {
  std::random_device random;
  folder_ = fs::temp_directory_path() /
            ("tinkerbay-test-" + std::to_string(random()) + "-" + std::to_string(random()));
  fs::create_directories(folder_);
  session_.ProgramFolder = folder_;
}

void ProgramFolderTest::TearDown() {
  // The error_code form keeps a failed removal from throwing during teardown.
  std::error_code ec;
  fs::remove_all(folder_, ec);
}

void ProgramFolderTest::CopyShippedData() {
  fs::copy(ShippedDataFolder(), folder_,
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

}  // namespace tb::test
