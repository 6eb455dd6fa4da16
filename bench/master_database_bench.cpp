// Loading the master database: the shipped one, and synthetic weapon sets of growing size.

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "core/file_io.h"
#include "data/master_database.h"

namespace tb::bench {
namespace {

// Each iteration builds a fresh Session and resets only its standard set before the read, so no
// rows from an earlier read carry over; DoNotOptimize keeps the read's result from being dropped.
void LoadShippedMasterDatabase(benchmark::State& state) {
  QuietInteraction ui;
  FixedClock clock;
  for (auto _ : state) {
    Session session(ui, clock);
    session.ProgramFolder = ShippedDataFolder();
    ResetDataSet(session, session.StandardSet);
    benchmark::DoNotOptimize(ReadMasterFile(session, session.InProgramFolder("standard.dtb")));
  }
}
BENCHMARK(LoadShippedMasterDatabase)->Unit(benchmark::kMillisecond);

// The synthetic file is written once, before timing, with as many weapons as the benchmark's
// argument (2000 or 4000); every iteration then loads that same file into a new Session.
void LoadSyntheticWeapons(benchmark::State& state) {
  ScratchFolder scratch;
  WriteBytes(scratch.Path / "synthetic.dtb", SyntheticWeaponFile(static_cast<int>(state.range(0))));
  QuietInteraction ui;
  FixedClock clock;
  for (auto _ : state) {
    Session session(ui, clock);
    session.ProgramFolder = scratch.Path;
    LoadAnyDTB(session, "synthetic.dtb");
    benchmark::DoNotOptimize(session.StandardSet.Weapons.Items.size());
  }
  // Giving the weapon count as N lets Complexity() fit the load time against the two sizes.
  state.SetComplexityN(state.range(0));
}
BENCHMARK(LoadSyntheticWeapons)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
}  // namespace tb::bench
