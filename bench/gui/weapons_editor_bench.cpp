// The weapons editor on a large standard: 2,000 stock weapons and a project of 255. Opening the
// window builds it and fills both lists; selecting a weapon fills every page. Start-up is
// measured on the shipped data: from the program's start to the main window shown.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>
#include <filesystem>
#include <memory>

#include "bench_support.h"
#include "core/clock.h"
#include "core/file_io.h"
#include "data/data_set.h"
#include "data/master_database.h"
#include "shell/editor_hub.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "turrets/weapons_editor.h"

namespace tb::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kStockWeapons = 2000;
constexpr int kProjectWeapons = 255;

// A program folder with the shipped data (no splash) and a settings file that asks nothing at
// start-up.
void PrepareFolder(const fs::path& folder) {
  fs::copy(ShippedDataFolder(), folder, fs::copy_options::recursive);
  fs::remove_all(folder / "splash");  // start-up without the splash's pauses
  WriteBytes(folder / "user.cfg", "[KVTB 2.0]\r\n[Options]\r\nAutoSave=300\r\n");
}

void Pump() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

struct LargeStandard {
  LargeStandard() {
    PrepareFolder(scratch.Path);
    WriteBytes(scratch.Path / "synthetic.dtb", SyntheticWeaponFile(kStockWeapons));
    program = std::make_unique<app::Program>(clock);
    program->Interaction().Script = &quiet;
    program->Start(scratch.Path, "");
    Session& session = program->Session();
    program->Editors()->CloseEditor(app::kModuleWeapons);
    Pump();
    LoadAnyDTB(session, "synthetic.dtb");
    session.StandardInfo.LoadStamp += 1;
    for (int i = 1; i <= kProjectWeapons; ++i) {
      CopyStandardToProject(session, ComponentKind::Weapon,
                            session.StandardSet.Weapons.Items[static_cast<std::size_t>(i * 7)].ID);
    }
  }
  ~LargeStandard() { program.reset(); }

  ScratchFolder scratch;
  FixedClock clock;
  QuietInteraction quiet;
  std::unique_ptr<app::Program> program;
};

// Made on first use, gone before the application object.
std::unique_ptr<LargeStandard> large;

LargeStandard& Large() {
  if (!large) large = std::make_unique<LargeStandard>();
  return *large;
}

void BM_OpenWeaponsEditorAndFillBothLists(benchmark::State& state) {
  app::EditorHub& hub = *Large().program->Editors();
  for (auto _ : state) {
    app::EditorWindow* editor = hub.OpenEditor(app::kModuleWeapons);
    editor->LoadItems();  // what activation does
    Pump();
    benchmark::DoNotOptimize(editor);
    state.PauseTiming();
    if (editor->PrimaryLists()->StockList()->topLevelItemCount() != kStockWeapons ||
        editor->PrimaryLists()->ProjectList()->topLevelItemCount() != kProjectWeapons) {
      state.SkipWithError("lists not filled");
    }
    hub.CloseEditor(app::kModuleWeapons);
    Pump();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenWeaponsEditorAndFillBothLists)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SelectWeaponAndFillEveryPage(benchmark::State& state) {
  app::EditorHub& hub = *Large().program->Editors();
  auto* editor = qobject_cast<app::WeaponsEditor*>(hub.OpenEditor(app::kModuleWeapons));
  editor->ChangeTab(5);
  Pump();
  int element = 1;
  for (auto _ : state) {
    editor->SetCurWeapon(element);
    QApplication::processEvents();
    element = element % kProjectWeapons + 1;
  }
  hub.CloseEditor(app::kModuleWeapons);
  Pump();
}
BENCHMARK(BM_SelectWeaponAndFillEveryPage)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_StartUpToMainWindowShown(benchmark::State& state) {
  ScratchFolder scratch;
  PrepareFolder(scratch.Path);
  FixedClock clock;
  QuietInteraction quiet;
  for (auto _ : state) {
    auto program = std::make_unique<app::Program>(clock);
    program->Interaction().Script = &quiet;
    program->Start(scratch.Path, "");
    Pump();
    benchmark::DoNotOptimize(program->Main()->isVisible());
    state.PauseTiming();
    program->Editors()->ShuttingDown = true;
    program.reset();
    Pump();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpToMainWindowShown)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace tb::bench

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  tb::bench::large.reset();
  return 0;
}
