// The design editor on a project of 255 chassis (all on the design screen) and 255 propulsion
// systems: selecting a chassis fills every chassis page, the speed table of every designable
// chassis included; selecting a propulsion system fills its pages and graphics entries.

#include "data/data_set.h"
#include "gui_bench_support.h"
#include "shell/editor_hub.h"
#include "vehicles/design_editor.h"
#include "vehicles/speed_table_chart.h"

namespace tb::bench {
namespace {

constexpr int kProjectItems = 255;

// The project gets 255 copies of stock chassis and 255 of stock propulsion, each with its own ID.
struct DesignProject : StartedProgram {
  DesignProject() {
    Session& session = program->Session();
    const auto& chassis = session.StandardSet.Chassis.Items;
    for (int i = 1; i <= kProjectItems; ++i) {
      // 1 + i % (size - 1) cycles over stock rows 1 to size - 1 and skips row 0; with 10 stock
      // chassis, i = 8 gives row 9 and i = 9 gives row 1.
      ChassisData body = chassis[static_cast<std::size_t>(1 + i % (chassis.size() - 1))];
      body.ID = "Chassis" + std::to_string(i);
      body.DesignWindow = true;
      session.ProjectSet.Chassis.Items.push_back(body);
      // This picks stock rows 1 to 9 only, so the standard needs at least 10 propulsion rows.
      PropulsionData prop = session.StandardSet.Propulsion.Items[1 + static_cast<std::size_t>(i) % 9];
      prop.ID = "Propulsion" + std::to_string(i);
      session.ProjectSet.Propulsion.Items.push_back(prop);
    }
    editor = qobject_cast<app::DesignEditor*>(program->Editors()->OpenEditor(app::kModuleDesign));
    // Reloading the lists after opening the editor makes the items pushed above appear in them.
    editor->LoadItems();
    Pump();
  }

  app::DesignEditor* editor = nullptr;
};

// Built by the first benchmark that asks for it and shared by both; main resets it while the
// QApplication still exists.
std::unique_ptr<DesignProject> project;

DesignProject& Project() {
  if (!project) project = std::make_unique<DesignProject>();
  return *project;
}

void BM_SelectChassisAndFillEveryPage(benchmark::State& state) {
  app::DesignEditor* editor = Project().editor;
  editor->SetCurBody(1);
  // The speed table tab is made current before timing, so every selection also fills that page.
  editor->ChangeTab(app::DesignEditor::kTabSpeedTable);
  Pump();
  int element = 1;
  for (auto _ : state) {
    // Cycles 2, 3, …, 255, then 1, so each iteration selects a different chassis.
    element = element % kProjectItems + 1;
    editor->SetCurBody(element);
    // Repainting right away puts the chart's drawing inside the timed iteration.
    editor->Chart()->repaint();
  }
}
BENCHMARK(BM_SelectChassisAndFillEveryPage)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_SelectPropulsionAndFillEveryPage(benchmark::State& state) {
  app::DesignEditor* editor = Project().editor;
  editor->SetCurProp(1);
  editor->ChangeTab(app::DesignEditor::kTabGraphics);
  Pump();
  int element = 1;
  for (auto _ : state) {
    element = element % kProjectItems + 1;
    editor->SetCurProp(element);
  }
}
BENCHMARK(BM_SelectPropulsionAndFillEveryPage)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
}  // namespace tb::bench

int main(int argc, char** argv) {
  return tb::bench::RunGuiBenchmarks(argc, argv, [] { tb::bench::project.reset(); });
}
