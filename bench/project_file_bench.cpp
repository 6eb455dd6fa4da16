// Saving and loading a full project: 255 weapons and an enabled warheads chart.

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "core/file_io.h"
#include "data/file_loading.h"
#include "data/master_database.h"
#include "data/project_file.h"

namespace tb::bench {
namespace {

// Adds 255 project weapons copied from stock rows at 1 + i % Last(), which never takes row 0; with
// Last() = 100, i = 99 takes row 100 and i = 100 takes row 1.
void FillProject(Session& session) {
  for (int i = 1; i <= 255; ++i) {
    WeaponData weapon =
        session.StandardSet.Weapons
            .Items[static_cast<std::size_t>(1 + i % session.StandardSet.Weapons.Last())];
    // New IDs and names keep each copy apart from the stock row it came from.
    weapon.ID = "ProjectWeapon" + std::to_string(i);
    weapon.Name = "Project weapon number " + std::to_string(i);
    session.ProjectSet.Weapons.Items.push_back(weapon);
  }
  // Rows run from 1 to kWarheadRows; enabling every one gives the saved project a full warheads
  // chart.
  for (int row = 1; row <= kWarheadRows; ++row)
    session.ProjectSet.Warheads.Rows[row].Enabled = true;
}

// session and folder are references into shipped, declared after it so they bind to a member that
// is already built.
struct ProjectBench {
  ShippedSession shipped;
  Session& session = shipped.S;
  const std::filesystem::path& folder = shipped.Scratch.Path;
  ProjectBench() { FillProject(session); }
};

void SaveFullProject(benchmark::State& state) {
  ProjectBench bench;
  const std::string path = PathToBytes(bench.folder / "full.kvp");
  for (auto _ : state) benchmark::DoNotOptimize(SaveBinary(bench.session, path));
}
BENCHMARK(SaveFullProject)->Unit(benchmark::kMillisecond);

// The project is saved once before timing; each iteration loads it into a fresh DataSet, so loads
// do not pile up in one set.
void LoadFullProject(benchmark::State& state) {
  ProjectBench bench;
  const std::string path = PathToBytes(bench.folder / "full.kvp");
  SaveBinary(bench.session, path);
  for (auto _ : state) {
    DataSet set;
    benchmark::DoNotOptimize(LoadFile(bench.session, path, set));
  }
}
BENCHMARK(LoadFullProject)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tb::bench
