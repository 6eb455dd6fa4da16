#pragma once

// A temporary program folder for GUI tests, with the shipped data files copied in.

#include <filesystem>
#include <string>

namespace tb::test {

class TempProgramFolder {
 public:
  explicit TempProgramFolder(bool withShippedData = true);
  ~TempProgramFolder();
  TempProgramFolder(const TempProgramFolder&) = delete;
  TempProgramFolder& operator=(const TempProgramFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path In(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace tb::test
