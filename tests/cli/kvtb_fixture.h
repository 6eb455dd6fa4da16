#pragma once

// kvtb as a modder's script runs it: a program folder of its own with the shipped data and the
// archive tool, projects packed from JSON, exit codes, stdout and stderr.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "program_folder_fixture.h"
#include "run_program.h"

namespace tb::test {

namespace fs = std::filesystem;

class KvtbFixture : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    CopyShippedData();
    fs::create_directories(In("MakeKVA"));
    fs::copy_file(MakeKvaPath(), In("MakeKVA/MakeKVA"));
  }

  ProgramRun Kvtb(const std::vector<std::string>& arguments) {
    return RunProgram(installed_.empty() ? KvtbPath() : installed_, arguments,
                      {{"TINKERBAY_HOME", folder_.string()}}, folder_.string());
  }

  // From now on kvtb runs from a copy in the program folder, as an installation there: the
  // archive tools in its build folder are then its own, and nothing replaces them.
  void InstallKvtbInProgramFolder() {
    fs::copy_file(KvtbPath(), In("kvtb"), fs::copy_options::overwrite_existing);
    installed_ = In("kvtb").string();
  }

  // An archive tool (or companion) of our own making: a shell script.
  void FakeTool(std::string_view name, std::string_view script) {
    const fs::path path = In("MakeKVA") / std::string(name);
    fs::remove(path);
    WriteFile(path, "#!/bin/sh\n" + std::string(script) + "\n");
    fs::permissions(path, fs::perms::owner_all);
  }

  // The program folder's files (not its folders), by name.
  std::vector<std::string> FilesInProgramFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // A project written from JSON; the JSON is completed with defaults.
  void Pack(const std::string& name, const nlohmann::json& json) {
    WriteFile(In(name + ".json"), json.dump());
    const ProgramRun run = Kvtb({"pack", In(name + ".json").string(), "-o", In(name).string()});
    ASSERT_EQ(run.Status, 0) << run.Err;
  }

  static nlohmann::json Weapon(const std::string& id) {
    return {{"ID", id},
            {"Name", "Weapon " + id},
            {"Type", 8},
            {"TechLevel", 1},
            {"Cost", 100},
            {"BuildTime", 500},
            {"Weight", 300},
            {"BodyPts", 100},
            {"ShortRange", 512},
            {"LongRange", 1024},
            {"ShortHit", 70},
            {"LongHit", 50},
            {"ShotReload", 10},
            {"Firepower", 30},
            {"Airspeed", 1500},
            {"RotateSide", true},
            {"Targets", 1},
            {"DesignWindow", true},
            {"TurretGFX", "GNMNT1.KVM"},
            {"MuzzleGFX", "GNMUZ1.KVM"}};
  }

  // A project that compiles: above the priorities of the standard's required archives (100
  // and 110).
  void PackCompilable(const std::string& name = "mod.kvp",
                      const std::string& archive = "Alpha.kva") {
    Pack(name,
         {{"header", {{"InternalName", "Alpha"}, {"Priority", 120}, {"ArchiveFile", archive}}},
          {"weapons", {Weapon("W1")}}});
  }

 private:
  std::string installed_;
};

}  // namespace tb::test
