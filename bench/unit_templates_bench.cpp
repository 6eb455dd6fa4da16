// Unit templates: the verification of a project with 255 templates over a stock database of
// some 2,000 rows, and the Stat Sheet's figures of one template.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_support.h"
#include "compiler/compile_report.h"
#include "compiler/merge.h"
#include "compiler/template_checks.h"
#include "compiler/verify_compile_set.h"
#include "data/data_set.h"
#include "vehicles/unit_analysis.h"

namespace tb::bench {
namespace {

// The shipped standard grown to about 2,000 rows (weapons, chassis and templates copied under
// new IDs) and a project of 255 templates spread over them.
struct BigTemplateProject : ShippedSession {
  BigTemplateProject() {
    DataSet& stock = S.StandardSet;
    auto grow = [](auto& items, int count, std::size_t from) {
      for (int i = 0; i < count; ++i) {
        auto copy = items[from];
        copy.ID += "-x" + std::to_string(i);
        items.push_back(copy);
      }
    };
    grow(stock.Weapons.Items, 1200, 2);
    grow(stock.Chassis.Items, 300, 2);
    grow(stock.Templates.Items, 400, 2);
    MarkChanged(S, stock, 0, 2);
    for (int i = 0; i < 255; ++i) {
      UnitTemplateData t = stock.Templates.Items[static_cast<std::size_t>(1 + i % 17)];
      t.ID = "Custom" + std::to_string(i);
      t.Body = stock.Chassis.Items[static_cast<std::size_t>(2 + i)].ID;
      S.ProjectSet.Templates.Items.push_back(t);
    }
    MarkChanged(S, S.ProjectSet, 10, 2);
    PrepareCompileSet(S);
  }
};

void VerifyTemplates(benchmark::State& state) {
  const auto project = std::make_unique<BigTemplateProject>();
  CompileReport report;
  for (auto _ : state) {
    ClearReport(report);
    CheckCompileTemplates(project->S, report);
    benchmark::DoNotOptimize(report);
  }
}
BENCHMARK(VerifyTemplates)->Unit(benchmark::kMillisecond);

void VerifyWholeSetWithTemplates(benchmark::State& state) {
  const auto project = std::make_unique<BigTemplateProject>();
  CompileReport report;
  for (auto _ : state) {
    VerifyCompileSet(project->S, report);
    benchmark::DoNotOptimize(report);
  }
}
BENCHMARK(VerifyWholeSetWithTemplates)->Unit(benchmark::kMillisecond);

void StatSheetFigures(benchmark::State& state) {
  const auto project = std::make_unique<BigTemplateProject>();
  const UnitTemplateData& t = project->S.ProjectSet.Templates.Items.back();
  for (auto _ : state) benchmark::DoNotOptimize(AnalyseUnit(project->S, t));
}
BENCHMARK(StatSheetFigures)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tb::bench
