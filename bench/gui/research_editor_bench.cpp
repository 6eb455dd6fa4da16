// The research editor on a standard of 2,000 topics and a project of 512: building its lists
// (what opening it does), selecting a topic with every page filled (prerequisites, results,
// choosers), and the items that refer to one weapon over that tree.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <memory>

#include "bench_support.h"
#include "core/clock.h"
#include "core/numbers.h"
#include "data/data_set.h"
#include "research/item_references.h"
#include "research/research_editor.h"
#include "shell/editor_hub.h"
#include "shell/program.h"

namespace tb::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kStockTopics = 2000;
constexpr int kProjectTopics = 512;

void Pump() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Every topic has the same fixed prerequisite. Each topic after the first also needs the one
// numbered just before it with the same prefix, so each prefix forms a single long chain. Its menu
// icon and both results name the given weapon.
ResearchTopicData Topic(const std::string& prefix, int i, const std::string& weapon) {
  ResearchTopicData t;
  t.ID = prefix + FormatInt(i);
  t.Name = "Topic " + FormatInt(i);
  t.TechLevel = 7;
  t.LeftIcon = "IMAGE_RES_WEAPONTECH";
  t.RightIcon = "IMAGE_RES_GRPDAM";
  t.MenuIconKind = 6;
  t.MenuIconItem = weapon;
  t.CompletionMessage = "MSG_RES_ENGINEERING";
  t.ResearchPoints = 1000 + i;
  // Topic 1 has no predecessor, so it starts the chain.
  if (i > 1) t.Prerequisites.push_back({0, prefix + FormatInt(i - 1)});
  t.Prerequisites.push_back({1, "A0ResearchModule1"});
  t.Function = "Upg-Research01";
  t.Results = {{6, weapon, "0"}, {6, "0", weapon}};
  return t;
}

struct ResearchProject {
  ResearchProject() {
    fs::copy(ShippedDataFolder(), scratch.Path, fs::copy_options::recursive);
    WriteBytes(scratch.Path / "user.cfg", "[KVTB 2.0]\r\n[Options]\r\nAutoSave=300\r\n");
    program = std::make_unique<app::Program>(clock);
    program->Interaction().Script = &quiet;
    program->Start(scratch.Path, "");
    Session& session = program->Session();
    const auto& weapons = session.StandardSet.Weapons.Items;
    // Row 1 is used, not row 0, the same choice of rows as the stock topics made below.
    weapon = weapons[1].ID;
    auto& stock = session.StandardSet.Topics.Items;
    // Numbering starts at the stock's current size and runs through 2000. With 300 stock topics
    // that adds 1701 and makes 2001 in total.
    for (int i = static_cast<int>(stock.size()); i <= kStockTopics; ++i) {
      stock.push_back(
          Topic("R-Stock-", i, weapons[1 + static_cast<std::size_t>(i) % (weapons.size() - 1)].ID));
    }
    for (int i = 1; i <= kProjectTopics; ++i) {
      // Every project topic names the same weapon, so the reference search below finds at least
      // 512 topics that refer to it.
      session.ProjectSet.Topics.Items.push_back(Topic("R-Mod-", i, weapon));
    }
    editor =
        qobject_cast<app::ResearchEditor*>(program->Editors()->OpenEditor(app::kModuleResearch));
    Pump();
  }
  // Resetting in the body ends the program before any member goes, the scratch folder it runs on
  // included.
  ~ResearchProject() { program.reset(); }

  ScratchFolder scratch;
  FixedClock clock;
  QuietInteraction quiet;
  std::unique_ptr<app::Program> program;
  app::ResearchEditor* editor = nullptr;
  std::string weapon;
};

// Created lazily and shared by all three benchmarks; main resets it while the QApplication still
// exists.
std::unique_ptr<ResearchProject> project;

ResearchProject& Project() {
  if (!project) project = std::make_unique<ResearchProject>();
  return *project;
}

void BM_BuildTheLists(benchmark::State& state) {
  app::ResearchEditor* editor = Project().editor;
  for (auto _ : state) {
    // These are the two calls that opening the editor makes, repeated on the full-size data.
    editor->LoadDefItems(true);
    editor->LoadItems();
  }
}
BENCHMARK(BM_BuildTheLists)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SelectATopicWithEveryPageFilled(benchmark::State& state) {
  app::ResearchEditor* editor = Project().editor;
  editor->SetCurData(1);
  // The tab is chosen outside the timed loop, so only the selections are measured.
  editor->ChangeTab(4);
  Pump();
  int element = 1;
  for (auto _ : state) {
    // Cycles over project topics 2 to 512, then 1, so no selection repeats the previous one.
    element = element % kProjectTopics + 1;
    editor->SetCurData(element);
  }
}
BENCHMARK(BM_SelectATopicWithEveryPageFilled)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_ReferencesOfAWeapon(benchmark::State& state) {
  const Session& session = Project().program->Session();
  for (auto _ : state) {
    // Kind 6 is the number the weapon references are looked up under, as in Topic's menu icon and
    // results.
    benchmark::DoNotOptimize(ListItemRefs(session, 6, Project().weapon));
  }
}
BENCHMARK(BM_ReferencesOfAWeapon)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tb::bench

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // The project, and with it the program's windows, must go while the QApplication still exists
  // and before the benchmark library shuts down.
  tb::bench::project.reset();
  benchmark::Shutdown();
  return 0;
}
