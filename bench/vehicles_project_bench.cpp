// Saving and loading a project of 255 chassis and 255 propulsion systems, each propulsion with
// 16 graphics entries, on the shipped standard.

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "core/file_io.h"
#include "data/file_loading.h"
#include "data/master_database.h"
#include "data/project_file.h"

namespace tb::bench {
namespace {

constexpr int kProjectItems = 255;
constexpr int kEntriesPerPropulsion = 16;

// The standard is read again from standard.dtb in the program folder and the project is cleared
// before filling, so the copies always come from the shipped rows and a second call does not add
// to an earlier project.
void FillProject(Session& session) {
  ResetDataSet(session, session.StandardSet);
  ReadMasterFile(session, session.InProgramFolder("standard.dtb"));
  ResetDataSet(session, session.ProjectSet);
  const auto& chassis = session.StandardSet.Chassis.Items;
  const auto& propulsion = session.StandardSet.Propulsion.Items;
  for (int i = 1; i <= kProjectItems; ++i) {
    // Copies cycle over stock rows 1 to size - 1 and never take row 0.
    ChassisData body = chassis[static_cast<std::size_t>(1 + i % (chassis.size() - 1))];
    body.ID = "ProjectChassis" + std::to_string(i);
    body.Name = "Project chassis number " + std::to_string(i);
    session.ProjectSet.Chassis.Items.push_back(body);
  }
  for (int i = 1; i <= kProjectItems; ++i) {
    PropulsionData prop = propulsion[static_cast<std::size_t>(1 + i % (propulsion.size() - 1))];
    prop.ID = "ProjectPropulsion" + std::to_string(i);
    prop.Name = "Project propulsion number " + std::to_string(i);
    // The copied graphics list is dropped and replaced by 16 entries; entry e of propulsion i
    // names chassis (i + e) % 255 + 1, always one of the project's chassis: i = 250, e = 10 gives
    // 260 % 255 + 1 = 6, "ProjectChassis6".
    prop.GfxList.clear();
    for (int e = 0; e < kEntriesPerPropulsion; ++e) {
      prop.GfxList.push_back({"ProjectChassis" + std::to_string((i + e) % kProjectItems + 1), 0,
                              "PSLEFT" + std::to_string(e) + ".KVM",
                              "PSRIGHT" + std::to_string(e) + ".KVM"});
    }
    session.ProjectSet.Propulsion.Items.push_back(prop);
  }
  // Enabling terrain row 1 puts a terrain table in the saved project as well.
  session.ProjectSet.Terrain.Rows[1].Enabled = true;
}

struct VehiclesBench {
  ScratchFolder scratch;
  QuietInteraction ui;
  FixedClock clock;
  Session session{ui, clock};
  VehiclesBench() {
    // The shipped data go to a scratch folder, which becomes the program folder, so standard.dtb
    // is read from there and the saved project lands beside it.
    std::filesystem::copy(ShippedDataFolder(), scratch.Path,
                          std::filesystem::copy_options::recursive);
    session.ProgramFolder = scratch.Path;
    FillProject(session);
  }
};

void SaveVehiclesProject(benchmark::State& state) {
  VehiclesBench bench;
  const std::string path = PathToBytes(bench.scratch.Path / "vehicles.kvp");
  for (auto _ : state) benchmark::DoNotOptimize(SaveBinary(bench.session, path));
}
BENCHMARK(SaveVehiclesProject)->Unit(benchmark::kMillisecond);

void LoadVehiclesProject(benchmark::State& state) {
  VehiclesBench bench;
  const std::string path = PathToBytes(bench.scratch.Path / "vehicles.kvp");
  // The project is saved once before timing, and each iteration loads it into a fresh DataSet.
  SaveBinary(bench.session, path);
  for (auto _ : state) {
    DataSet set;
    LoadFile(bench.session, path, set);
    // A load counts only if the propulsion list ends at index 255 and the first project propulsion
    // has all 16 graphics entries; otherwise the run is reported as an error.
    if (set.Propulsion.Last() != kProjectItems ||
        set.Propulsion.Items[1].GfxList.size() != kEntriesPerPropulsion) {
      state.SkipWithError("the project did not load whole");
    }
  }
}
BENCHMARK(LoadVehiclesProject)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tb::bench
