// The research tree on a large standard: the research, message and function writers for a
// project of 512 topics over 2,000 stock topics, and the research check with its prerequisite
// loop search at 2,000 and 4,000 topics (it grows with the topics and links, not faster).

#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench_support.h"
#include "compiler/build_folder.h"
#include "compiler/compile_report.h"
#include "compiler/merge.h"
#include "compiler/research_checks.h"
#include "compiler/verify_compile_set.h"
#include "core/numbers.h"
#include "data/master_database.h"
#include "research/function_stats.h"
#include "research/function_types.h"
#include "research/message_stats.h"
#include "research/research_stats.h"

namespace tb::bench {
namespace {

constexpr int kStockTopics = 2000;
constexpr int kProjectTopics = 512;
constexpr int kStockWeapons = 200;

std::string TopicId(int i) {
  return "R-Topic-" + FormatInt(i);
}

// Topic i needs the two topics before it (and every 50th one of them needs a later one, a
// small loop); it makes a weapon available, replacing another, and applies an upgrade.
ResearchTopicData SyntheticTopic(int i, int count) {
  ResearchTopicData t;
  t.ID = TopicId(i);
  t.Name = "Topic " + FormatInt(i);
  t.TechLevel = 7;
  t.LeftIcon = "IMAGE_RES_WEAPONTECH";
  t.RightIcon = "IMAGE_RES_GRPDAM";
  t.MenuModel1 = "MIBODY.KVM";
  t.MenuModel2 = "0";
  t.MenuIconItem = "0";
  t.CompletionMessage = "MSG_" + FormatInt(i % 100);
  t.ResearchPoints = 1000 + i;
  if (i > 1) t.Prerequisites.push_back({0, TopicId(i - 1)});
  if (i > 2) t.Prerequisites.push_back({0, TopicId(i - 2)});
  if (i % 50 == 0 && i + 3 <= count) t.Prerequisites.push_back({0, TopicId(i + 3)});
  t.Function = "Upg-" + FormatInt(i % 300);
  return t;
}

struct ResearchFixture {
  explicit ResearchFixture(int stockTopics) {
    WriteBytes(scratch.Path / "synthetic.dtb", SyntheticWeaponFile(kStockWeapons));
    session.ProgramFolder = scratch.Path;
    ResetDataSet(session, session.StandardSet);
    LoadAnyDTB(session, "synthetic.dtb");
    ResetDataSet(session, session.ProjectSet);
    DataSet& stock = session.StandardSet;
    const auto& weapons = stock.Weapons.Items;
    for (int i = 1; i <= stockTopics; ++i) {
      ResearchTopicData t = SyntheticTopic(i, stockTopics);
      const auto w = static_cast<std::size_t>(1 + i % (kStockWeapons - 1));
      t.Results.push_back({6, weapons[w].ID, weapons[w - 1].ID});
      stock.Topics.Items.push_back(std::move(t));
    }
    for (int i = 0; i < 100; ++i) {
      ResearchMessageData m;
      m.ID = "MSG_" + FormatInt(i);
      m.Movie = "res_weapons.rpl";
      m.Slots[0].Text = "Message " + FormatInt(i) + " says \"done\"";
      stock.Messages.Items.push_back(std::move(m));
    }
    for (int i = 0; i < 300; ++i) {
      FunctionData f;
      f.ID = "Upg-" + FormatInt(i);
      f.Type = static_cast<std::int16_t>(8 + i % 13);
      InitFunctionParams(f);
      stock.Functions.Items.push_back(std::move(f));
    }
    auto& project = session.ProjectSet;
    for (int i = 1; i <= kProjectTopics; ++i) {
      ResearchTopicData t = stock.Topics.Items[static_cast<std::size_t>(i * 3)];
      if (i <= 200) {
        t.Name += " (changed)";
      } else if (i <= 212) {
        t.Ignore = true;
      } else {
        t.ID = "R-Custom-" + FormatInt(i);
        t.Prerequisites.push_back({0, "R-Custom-" + FormatInt(i - 1)});
      }
      project.Topics.Items.push_back(std::move(t));
    }
    for (int i = 0; i < 50; ++i) project.Messages.Items.push_back(stock.Messages.Items[1]);
    for (int i = 1; i <= 40; ++i) project.Functions.Items.push_back(stock.Functions.Items[i]);
    for (int kind : {13, 14, 15}) MarkChanged(session, project, kind, 2);
    CreateBuildFolders(session);
  }

  ScratchFolder scratch;
  QuietInteraction ui;
  FixedClock clock;
  Session session{ui, clock};
};

// The research, message and function files after a full merge of the three kinds.
void ResearchWriters(benchmark::State& state) {
  ResearchFixture fixture(kStockTopics);
  Session& session = fixture.session;
  for (auto _ : state) {
    for (ComponentKind kind :
         {ComponentKind::Topic, ComponentKind::Message, ComponentKind::Function}) {
      ForgetMerge(session.CompileSet, kind);
    }
    benchmark::DoNotOptimize(WriteResearchStats(session));
    benchmark::DoNotOptimize(WriteMessageStats(session));
    benchmark::DoNotOptimize(WriteFunctionStats(session));
  }
}
BENCHMARK(ResearchWriters)->Unit(benchmark::kMillisecond);

// The same after a change of values only: the merged topics are refreshed in place.
void ResearchWritersAfterAValueChange(benchmark::State& state) {
  ResearchFixture fixture(kStockTopics);
  Session& session = fixture.session;
  PrepareCompileSet(session);
  for (auto _ : state) {
    session.ProjectSet.Topics.Items[1].ResearchPoints += 1;
    MarkChanged(session, session.ProjectSet, 13, 1);
    benchmark::DoNotOptimize(WriteResearchStats(session));
  }
}
BENCHMARK(ResearchWritersAfterAValueChange)->Unit(benchmark::kMillisecond);

// The research check over the whole merged tree, loops searched 9 steps deep (the wizard's
// deepest) or as deep as the tree goes (kvtb's default).
void ResearchCheck(benchmark::State& state, int depth) {
  ResearchFixture fixture(static_cast<int>(state.range(0)));
  Session& session = fixture.session;
  PrepareCompileSet(session);
  for (auto _ : state) {
    CompileReport report;
    CheckCompileResearch(session, report, VerifyOptions{depth});
    benchmark::DoNotOptimize(report);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK_CAPTURE(ResearchCheck, Depth9, 9)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK_CAPTURE(ResearchCheck, FullDepth, kFullResearchDepth)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
}  // namespace tb::bench
