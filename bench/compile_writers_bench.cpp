// The merge and the compile writers on a large standard: 2,000 stock weapons with a project of
// 255 weapons (overrides, removals and new ones), as a compile runs them.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench_support.h"
#include "compiler/compile_report.h"
#include "compiler/merge.h"
#include "compiler/names_output.h"
#include "compiler/resource_lists.h"
#include "compiler/weapon_checks.h"
#include "core/numbers.h"
#include "data/master_database.h"
#include "turrets/warhead_stats.h"
#include "turrets/weapon_stats.h"

namespace tb::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kStockWeapons = 2000;
constexpr int kProjectWeapons = 255;

struct CompileFixture {
  CompileFixture() {
    for (const char* name : {"Warheads110.dtb", "Version111.sdb"}) {
      fs::copy_file(ShippedDataFolder() / name, scratch.Path / name);
    }
    WriteBytes(scratch.Path / "synthetic.dtb", SyntheticWeaponFile(kStockWeapons));
    session.ProgramFolder = scratch.Path;
    ResetDataSet(session, session.StandardSet);
    LoadAnyDTB(session, "Warheads110.dtb");
    LoadAnyDTB(session, "synthetic.dtb");
    ReadStandardHeaderFile(session, "Version111.sdb", session.StandardInfo);
    ResetDataSet(session, session.ProjectSet);

    auto& project = session.ProjectSet.Weapons.Items;
    for (int i = 1; i <= kProjectWeapons; ++i) {
      WeaponData weapon = session.StandardSet.Weapons.Items[static_cast<std::size_t>(i * 7)];
      if (i <= 100) {
        weapon.Name += " (changed)";  // an override
        weapon.SalvoFire = static_cast<std::int16_t>(i % 3);
      } else if (i <= 120) {
        weapon.Ignore = true;  // a stock weapon left out
      } else {
        weapon.ID = "Custom" + FormatInt(i) + "Mk2";  // a new weapon
        weapon.Name = "Custom weapon " + FormatInt(i);
      }
      project.push_back(weapon);
    }
    session.ProjectSet.Warheads.Rows[2].Enabled = true;
    session.ProjectSet.ModelLinks = {"components\\*.kvm"};
    MarkChanged(session, session.ProjectSet, 6, 2);
  }

  ScratchFolder scratch;
  QuietInteraction ui;
  FixedClock clock;
  Session session{ui, clock};
};

void MergeWeapons(benchmark::State& state) {
  CompileFixture fixture;
  for (auto _ : state) {
    ForgetMerge(fixture.session.CompileSet, ComponentKind::Weapon);
    benchmark::DoNotOptimize(
        MergeKind(fixture.session, fixture.session.CompileSet, ComponentKind::Weapon));
  }
}
BENCHMARK(MergeWeapons)->Unit(benchmark::kMillisecond);

// Everything a compile does before the archive tool runs, for this data: a full merge, the
// checks, the weapon, warhead and names tables and the resource lists, written to disk.
void MergeAndWriters(benchmark::State& state) {
  CompileFixture fixture;
  Session& session = fixture.session;
  for (auto _ : state) {
    ForgetMerge(session.CompileSet, ComponentKind::Weapon);
    PrepareCompileSet(session);
    CompileReport report;
    CheckCompileWeapons(session, report);
    benchmark::DoNotOptimize(report);
    WriteWeaponStats(session);
    WriteWarheadStats(session);
    WriteNames(session);
    WriteResourceLists(session, false, 0);
  }
}
BENCHMARK(MergeAndWriters)->Unit(benchmark::kMillisecond);

// A compile of an unchanged project: the merge is skipped.
void UnchangedCompile(benchmark::State& state) {
  CompileFixture fixture;
  Session& session = fixture.session;
  for (auto _ : state) {
    PrepareCompileSet(session);
    WriteWeaponStats(session);
    WriteNames(session);
  }
}
BENCHMARK(UnchangedCompile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tb::bench
