// The units editor on a project of 255 templates: the Stat Sheet of one template worked out and
// drawn (terrain speeds, defence chart, durability bar), and selecting a template with the Stat
// Sheet on show, which fills every page and draws the report again.

#include "data/data_set.h"
#include "gui_bench_support.h"
#include "shell/editor_hub.h"
#include "vehicles/unit_report_chart.h"
#include "vehicles/units_editor.h"

namespace tb::bench {
namespace {

constexpr int kProjectItems = 255;

struct UnitsProject : StartedProgram {
  UnitsProject() {
    Session& session = program->Session();
    const auto& stock = session.StandardSet.Templates.Items;
    for (int i = 1; i <= kProjectItems; ++i) {
      UnitTemplateData t = stock[static_cast<std::size_t>(1 + i % (stock.size() - 1))];
      t.ID = "Unit" + std::to_string(i);
      session.ProjectSet.Templates.Items.push_back(t);
    }
    editor = qobject_cast<app::UnitsEditor*>(program->Editors()->OpenEditor(app::kModuleUnits));
    editor->LoadItems();
    editor->SetCurUnit(1);
    editor->ChangeTab(app::UnitsEditor::kTabStatSheet);
    Pump();
  }

  app::UnitsEditor* editor = nullptr;
};

std::unique_ptr<UnitsProject> project;

UnitsProject& Project() {
  if (!project) project = std::make_unique<UnitsProject>();
  return *project;
}

// A hover tank with a weapon: every terrain row and the striped bars are drawn.
void BM_DrawStatSheet(benchmark::State& state) {
  UnitsProject& p = Project();
  Session& session = p.program->Session();
  UnitTemplateData unit = session.ProjectSet.Templates.Items[1];
  unit.Body = "Body13SUP";
  unit.Prop = "Hover01";
  unit.TurretType = 6;
  unit.Turret = "Cannon-TwinHeavy";
  app::UnitReportChart* chart = p.editor->Report();
  for (auto _ : state) {
    chart->Draw(session, &unit, 420);
    chart->repaint();
  }
}
BENCHMARK(BM_DrawStatSheet)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_SelectTemplateWithStatSheetShown(benchmark::State& state) {
  app::UnitsEditor* editor = Project().editor;
  int element = 1;
  for (auto _ : state) {
    element = element % kProjectItems + 1;
    editor->SetCurUnit(element);
    editor->Report()->repaint();
  }
}
BENCHMARK(BM_SelectTemplateWithStatSheetShown)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
}  // namespace tb::bench

int main(int argc, char** argv) {
  return tb::bench::RunGuiBenchmarks(argc, argv, [] { tb::bench::project.reset(); });
}
