#pragma once

// A fresh program folder under the system's temporary folder for each test, removed after it,
// with a session on it that uses a fixed clock and scripted answers.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "core/clock.h"
#include "build_paths.h"
#include "core/session.h"
#include "scripted_interaction.h"

namespace tb::test {

// Writes bytes to a file (folders made as needed).
void WriteFile(const std::filesystem::path& path, std::string_view bytes);
std::string ReadFile(const std::filesystem::path& path);
// Lines joined with CR LF, each line ended.
std::string CrLf(std::initializer_list<std::string_view> lines);

// A master-database weapon row with every number 0 and no models.
std::string WeaponRow(const std::string& id);

// The shipped data folder of the source tree.
std::filesystem::path ShippedDataFolder();

class ProgramFolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Copies the shipped data files into the program folder.
  void CopyShippedData();
  std::filesystem::path In(std::string_view name) const { return folder_ / std::string(name); }

  std::filesystem::path folder_;
  ScriptedInteraction ui_;
  FixedClock clock_;
  Session session_{ui_, clock_};
};

}  // namespace tb::test
