// The two script writers of a compile on a full project: 512 research topics of every
// auto-research level and 255 auto-enabled items of each kind, written to disk.

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "compiler/auto_enable_script.h"
#include "compiler/build_folder.h"
#include "compiler/research_jump_script.h"
#include "core/numbers.h"
#include "data/data_set.h"

namespace tb::bench {
namespace {

constexpr int kTopics = 512;
constexpr int kItems = 255;

template <class Record>
void AddItems(std::vector<Record>& items, const char* prefix) {
  for (int i = 1; i <= kItems; ++i) {
    Record r;
    r.ID = std::string(prefix) + FormatInt(i);
    r.Name = "Item " + FormatInt(i);
    r.AutoEnable = true;
    if constexpr (requires { r.DesignWindow; }) r.DesignWindow = true;
    items.push_back(r);
  }
}

struct ScriptsFixture {
  ScriptsFixture() {
    session.ProgramFolder = scratch.Path;
    ResetDataSet(session, session.StandardSet);
    ResetDataSet(session, session.ProjectSet);
    DataSet& project = session.ProjectSet;
    AddItems(project.Weapons.Items, "Wpn-");
    AddItems(project.Chassis.Items, "Body-");
    AddItems(project.Propulsion.Items, "Prop-");
    for (int i = 1; i <= kTopics; ++i) {
      ResearchTopicData topic;
      topic.ID = "R-Topic-" + FormatInt(i);
      topic.Name = "Research topic " + FormatInt(i);
      topic.AutoResearch = static_cast<std::int16_t>(i % 6);
      topic.AutoEnable = i <= kItems;
      project.Topics.Items.push_back(topic);
    }
    MarkChanged(session, project, KindNumber(ComponentKind::Topic), 2);
    CreateBuildFolders(session);
  }

  ScratchFolder scratch;
  QuietInteraction ui;
  FixedClock clock;
  Session session{ui, clock};
};

void EnablerScript(benchmark::State& state) {
  ScriptsFixture fixture;
  for (auto _ : state) {
    bool written = false;
    benchmark::DoNotOptimize(WriteEnablerScript(fixture.session, written));
  }
}
BENCHMARK(EnablerScript)->Unit(benchmark::kMillisecond);

// The compile set is merged once, as the research writer leaves it before this one runs.
void ResearchJumpScript(benchmark::State& state) {
  ScriptsFixture fixture;
  int mask = 0;
  WriteResearchJumpScript(fixture.session, mask);
  for (auto _ : state) {
    benchmark::DoNotOptimize(WriteResearchJumpScript(fixture.session, mask));
  }
}
BENCHMARK(ResearchJumpScript)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tb::bench
