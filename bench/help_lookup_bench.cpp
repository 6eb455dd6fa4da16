// A help look-up on a help database of some 500 kB: the panel must follow the focus at once
// (well under a millisecond per look-up).

#include <benchmark/benchmark.h>

#include <string>

#include "core/help_texts.h"

namespace {

// Sixty windows of eighty entries of some hundred bytes each; the window asked for is the last.
std::string LargeDatabase() {
  std::string bytes;
  for (int window = 0; window < 60; ++window) {
    bytes += "<!--form" + std::to_string(window) + "-->\r\n";
    for (int entry = 1; entry <= 80; ++entry) {
      bytes += "<" + std::to_string(entry * 10) + ">" + std::string(100, 'x') + "}\r\n";
    }
  }
  return bytes;
}

void BM_HelpLookUp(benchmark::State& state) {
  tb::HelpDatabase database;
  database.Assign(LargeDatabase());
  for (auto _ : state) {
    benchmark::DoNotOptimize(tb::HelpPanelText(database, "form59", 800, false));
  }
  state.counters["database_kB"] = static_cast<double>(database.Bytes().size()) / 1024.0;
}
BENCHMARK(BM_HelpLookUp)->Unit(benchmark::kMicrosecond);

}  // namespace
