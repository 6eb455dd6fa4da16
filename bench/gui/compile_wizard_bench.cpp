// The compile wizard's second step: "Next ->" prepares the compile set, verifies it and shows
// the report tree. Measured after a change to the project's weapons (so their merge runs
// again) on the shipped standard with the demo project, and on a large standard of 2,000
// stock weapons with a project of 255.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>
#include <filesystem>
#include <memory>

#include "bench_support.h"
#include "compiler/compile_wizard.h"
#include "compiler/report_page.h"
#include "core/clock.h"
#include "data/data_set.h"
#include "data/file_loading.h"
#include "data/master_database.h"
#include "shell/editor_hub.h"
#include "shell/program.h"

namespace tb::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kStockWeapons = 2000;
constexpr int kProjectWeapons = 255;

void Pump() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// A started program on a copy of the shipped data, its weapons editor closed.
struct Running {
  Running() {
    fs::copy(ShippedDataFolder(), scratch.Path, fs::copy_options::recursive);
    fs::remove_all(scratch.Path / "splash");  // start-up without the splash's pauses
    WriteBytes(scratch.Path / "user.cfg", "[KVTB 2.0]\r\n[Options]\r\nAutoSave=300\r\n");
    program = std::make_unique<app::Program>(clock);
    program->Interaction().Script = &quiet;
    program->Start(scratch.Path, "");
    program->Editors()->CloseEditor(app::kModuleWeapons);
    Pump();
  }
  ~Running() {
    program->Editors()->ShuttingDown = true;
    program.reset();
  }
  Session& S() { return program->Session(); }

  ScratchFolder scratch;
  FixedClock clock;
  QuietInteraction quiet;
  std::unique_ptr<app::Program> program;
};

void OpenSecondStep(benchmark::State& state, Running& run) {
  auto* wizard =
      static_cast<app::CompileWizard*>(run.program->Editors()->OpenEditor(app::kModuleCompile));
  Pump();
  for (auto _ : state) {
    state.PauseTiming();
    wizard->GoBack();
    MarkChanged(run.S(), run.S().ProjectSet, KindNumber(ComponentKind::Weapon), 1);
    state.ResumeTiming();
    wizard->GoNext();
    Pump();
    benchmark::DoNotOptimize(wizard->ReportPage()->Tree()->topLevelItemCount());
  }
  if (wizard->Step() != 1) state.SkipWithError("the wizard stayed on its first step");
  run.program->Editors()->CloseEditor(app::kModuleCompile);
  Pump();
}

void BM_WizardSecondStepDemoProject(benchmark::State& state) {
  Running run;
  LoadFileByName(run.S(), (tb::bench::SourceFolder() / "examples" / "demo.kvp").string());
  OpenSecondStep(state, run);
}
BENCHMARK(BM_WizardSecondStepDemoProject)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_WizardSecondStepLargeStandard(benchmark::State& state) {
  Running run;
  WriteBytes(run.scratch.Path / "synthetic.dtb", SyntheticWeaponFile(kStockWeapons));
  LoadAnyDTB(run.S(), "synthetic.dtb");
  run.S().StandardInfo.LoadStamp += 1;
  for (int i = 1; i <= kProjectWeapons; ++i) {
    CopyStandardToProject(run.S(), ComponentKind::Weapon,
                          run.S().StandardSet.Weapons.Items[static_cast<std::size_t>(i * 7)].ID);
  }
  OpenSecondStep(state, run);
}
BENCHMARK(BM_WizardSecondStepLargeStandard)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace tb::bench

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
