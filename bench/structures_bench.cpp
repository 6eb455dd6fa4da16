// Structures and features: saving and loading a project of 255 of each, and the compile's
// structure and feature files for a standard of 2,000 structures.

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "compiler/build_folder.h"
#include "compiler/merge.h"
#include "core/file_io.h"
#include "data/file_loading.h"
#include "data/project_file.h"
#include "vehicles/feature_stats.h"
#include "vehicles/structure_stats.h"

namespace tb::bench {
namespace {

constexpr int kProjectItems = 255;
constexpr int kStockStructures = 2000;

// Copies stock rows at 1 + i % (size - 1), which covers rows 1 to size - 1 and never row 0; with
// 40 stock structures, i = 38 takes row 39 and i = 39 takes row 1.
void FillProject(Session& session) {
  const auto& structures = session.StandardSet.Structures.Items;
  const auto& features = session.StandardSet.Features.Items;
  for (int i = 1; i <= kProjectItems; ++i) {
    StructureData s = structures[static_cast<std::size_t>(1 + i % (structures.size() - 1))];
    s.ID = "ProjectStructure" + std::to_string(i);
    s.Name = "Project structure number " + std::to_string(i);
    session.ProjectSet.Structures.Items.push_back(s);
    FeatureData f = features[static_cast<std::size_t>(1 + i % (features.size() - 1))];
    f.ID = "ProjectFeature" + std::to_string(i);
    f.Name = "Project feature number " + std::to_string(i);
    session.ProjectSet.Features.Items.push_back(f);
  }
  MarkChanged(session, session.ProjectSet, 7, 2);
  MarkChanged(session, session.ProjectSet, 16, 2);
}

// Every iteration overwrites the same file, so only one project file exists however many runs
// there are.
void SaveStructuresProject(benchmark::State& state) {
  ShippedSession bench;
  FillProject(bench.S);
  const std::string path = PathToBytes(bench.Scratch.Path / "base.kvp");
  for (auto _ : state) benchmark::DoNotOptimize(SaveBinary(bench.S, path));
}
BENCHMARK(SaveStructuresProject)->Unit(benchmark::kMillisecond);

void LoadStructuresProject(benchmark::State& state) {
  ShippedSession bench;
  FillProject(bench.S);
  const std::string path = PathToBytes(bench.Scratch.Path / "base.kvp");
  SaveBinary(bench.S, path);
  for (auto _ : state) {
    DataSet set;
    LoadFile(bench.S, path, set);
    // A load counts only if both lists end at index 255; otherwise the run is reported as an error
    // instead of timing a partial load.
    if (set.Structures.Last() != kProjectItems || set.Features.Last() != kProjectItems) {
      state.SkipWithError("the project did not load whole");
    }
  }
}
BENCHMARK(LoadStructuresProject)->Unit(benchmark::kMillisecond);

// Grows the stock structures until there are kStockStructures + 1 = 2001 rows, since the loop goes
// on while the size is at most 2000; copies cycle over the shipped rows 1 to shipped - 1 under IDs
// from "Stock100000" upward.
void WriteStructureFiles(benchmark::State& state) {
  ShippedSession bench;
  auto& stock = bench.S.StandardSet.Structures.Items;
  const std::size_t shipped = stock.size();
  for (int i = 0; static_cast<int>(stock.size()) <= kStockStructures; ++i) {
    StructureData s = stock[1 + static_cast<std::size_t>(i) % (shipped - 1)];
    s.ID = "Stock" + std::to_string(100000 + i);
    stock.push_back(s);
  }
  FillProject(bench.S);
  CreateBuildFolders(bench.S);
  // Both merges run once, before timing, so the loop measures only the two writers, each time over
  // the same merged data.
  MergeKind(bench.S, bench.S.CompileSet, ComponentKind::Structure);
  MergeKind(bench.S, bench.S.CompileSet, ComponentKind::Weapon);
  for (auto _ : state) {
    benchmark::DoNotOptimize(WriteStructureStats(bench.S));
    benchmark::DoNotOptimize(WriteFeatureStats(bench.S));
  }
}
BENCHMARK(WriteStructureFiles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tb::bench
