// The verification of the shipped standard with the demo project, as the compile wizard runs
// it on its second page: alone, and after the merge that comes before it.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>

#include "bench_support.h"
#include "compiler/compile_report.h"
#include "compiler/merge.h"
#include "compiler/verify_compile_set.h"
#include "core/file_io.h"
#include "data/file_loading.h"
#include "data/master_database.h"

namespace tb::bench {
namespace {

struct DemoProject {
  DemoProject() {
    std::filesystem::copy(ShippedDataFolder(), scratch.Path,
                          std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(scratch.Path / "MakeKVA");
    session.ProgramFolder = scratch.Path;
    ResetDataSet(session, session.StandardSet);
    ReadMasterFile(session, session.InProgramFolder("standard.dtb"));
    ResetDataSet(session, session.ProjectSet);
    const auto demo = tb::bench::SourceFolder() / "examples" / "demo.kvp";
    LoadFileByName(session, PathToBytes(demo));
    if (session.ProjectSet.FileKind <= 0) {
      throw std::runtime_error("the demo project did not load");
    }
    PrepareCompileSet(session);
  }

  ScratchFolder scratch;
  QuietInteraction ui;
  FixedClock clock;
  Session session{ui, clock};
};

void VerifyDemoProject(benchmark::State& state) {
  DemoProject demo;
  CompileReport report;
  for (auto _ : state) {
    VerifyCompileSet(demo.session, report);
    benchmark::DoNotOptimize(report);
  }
}
BENCHMARK(VerifyDemoProject)->Unit(benchmark::kMillisecond);

// Every merge redone, then the verification: what moving to the report page costs.
void PrepareAndVerifyDemoProject(benchmark::State& state) {
  DemoProject demo;
  CompileReport report;
  for (auto _ : state) {
    ForgetMerge(demo.session.CompileSet, ComponentKind::Weapon);
    PrepareCompileSet(demo.session);
    VerifyCompileSet(demo.session, report);
    benchmark::DoNotOptimize(report);
  }
}
BENCHMARK(PrepareAndVerifyDemoProject)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tb::bench
