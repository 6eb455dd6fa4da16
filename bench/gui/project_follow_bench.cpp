// A full-size mod (255 project items of every kind) with every editor open and an item current
// in each: how long a change of the project takes to reach all of them (the lists, pickers and
// references they follow), by the kind changed, and a rebuilt stock list.

#include "core/numbers.h"
#include "data/data_set.h"
#include "data/record_editing.h"
#include "gui_bench_support.h"
#include "shell/editor_hub.h"
#include "turrets/editor_window.h"

namespace tb::bench {
namespace {

constexpr int kProjectItems = 255;

// The project's array of a kind filled with copies of the stock items, each with an ID of its
// own.
void Fill(Session& session, ComponentKind kind, const std::string& prefix) {
  VisitKindRecords(session.StandardSet, kind, [&](const auto& stock) {
    VisitKindRecords(session.ProjectSet, kind, [&](auto& project) {
      if constexpr (std::is_same_v<decltype(stock.Items),
                                   std::remove_cvref_t<decltype(project.Items)>>) {
        if (stock.Items.size() < 2) return;
        project.Items.resize(1);
        for (int i = 1; i <= kProjectItems; ++i) {
          auto copy = stock.Items[1 + static_cast<std::size_t>(i) % (stock.Items.size() - 1)];
          copy.ID = prefix + FormatInt(i);
          project.Items.push_back(copy);
        }
      }
    });
  });
}

struct FullMod : StartedProgram {
  FullMod() {
    Session& session = program->Session();
    using K = ComponentKind;
    const std::pair<K, const char*> kinds[] = {
        {K::Weapon, "Wp"},  {K::Commander, "Cr"},  {K::Sensor, "Sr"},   {K::Repair, "Rp"},
        {K::Chassis, "By"}, {K::Propulsion, "Pr"}, {K::Template, "Ut"}, {K::Structure, "Sx"},
        {K::Feature, "Ft"}, {K::Topic, "Rs"},      {K::Message, "Ms"},  {K::Function, "Fc"}};
    for (const auto& [kind, prefix] : kinds) Fill(session, kind, std::string("Mod") + prefix);
    session.History.Clear(session.ProjectSet);
    app::EditorHub& hub = *program->Editors();
    for (int module :
         {app::kModuleWeapons, app::kModuleMaintenance, app::kModuleSensors, app::kModuleDesign,
          app::kModuleUnits, app::kModuleStructures, app::kModuleWarheads, app::kModuleTerrain,
          app::kModuleResearch, app::kModuleFunctions}) {
      app::EditorWindow* editor = hub.OpenEditor(module);
      if (!editor) continue;
      editor->LoadItems();
      for (app::ItemLists* lists : editor->Lists()) lists->SetCurrent(1);
      if (const int tab = editor->EditTabOf(editor->PrimaryLists()); tab > 0) {
        editor->ChangeTab(tab);
      }
    }
    Pump();
  }
};

std::unique_ptr<FullMod> mod;

FullMod& Mod() {
  if (!mod) mod = std::make_unique<FullMod>();
  return *mod;
}

// A project item's name changes (as typing into its name box does) and every open editor
// hears of it: the kind's list, and every picker and reference list that shows the kind.
void BM_ANameChangeReachesEveryOpenEditor(benchmark::State& state) {
  FullMod& m = Mod();
  Session& session = m.program->Session();
  app::EditorHub& hub = *m.program->Editors();
  const auto kind = static_cast<ComponentKind>(state.range(0));
  int n = 0;
  for (auto _ : state) {
    SetRecordName(session.ProjectSet, kind, 1, "Renamed " + FormatInt(++n % 2));
    MarkChanged(session, session.ProjectSet, KindNumber(kind), 2);
    hub.DeliverChanges();
  }
}
BENCHMARK(BM_ANameChangeReachesEveryOpenEditor)
    ->ArgName("kind")
    ->Arg(6)
    ->Arg(1)
    ->Arg(8)
    ->Arg(10)
    ->Arg(13)
    ->Arg(14)
    ->Arg(15)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

// Every open editor builds its stock lists and pickers of weapons again (a rebuilt database).
void BM_ARebuiltStockListReachesEveryOpenEditor(benchmark::State& state) {
  FullMod& m = Mod();
  app::EditorHub& hub = *m.program->Editors();
  for (auto _ : state) {
    hub.StockKindChanged(ComponentKind::Weapon);
    hub.DeliverChanges();
  }
}
BENCHMARK(BM_ARebuiltStockListReachesEveryOpenEditor)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace
}  // namespace tb::bench

int main(int argc, char** argv) {
  return tb::bench::RunGuiBenchmarks(argc, argv, [] { tb::bench::mod.reset(); });
}
