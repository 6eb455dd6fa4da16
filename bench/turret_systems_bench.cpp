// Sensors and ECM systems, repair and construction systems and commanders: saving and loading a
// project that holds 255 of each, and the compile writers of the three kinds over a standard
// of 2,000 rows of each (with a project of 255 overrides, removals and new systems).

#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench_support.h"
#include "compiler/merge.h"
#include "core/file_io.h"
#include "core/numbers.h"
#include "data/file_loading.h"
#include "data/master_database.h"
#include "data/project_file.h"
#include "turrets/commander_stats.h"
#include "turrets/repair_stats.h"
#include "turrets/sensor_stats.h"

namespace tb::bench {
namespace {

constexpr int kProjectSystems = 255;
constexpr int kStockRows = 2000;

// Fields cycle with i: every third sensor has Kind 1 and the rest 0; i = 9 gives Kind 1, Type 1,
// TechLevel 3, Cost 39 and Range 1033.
SensorData Sensor(int i) {
  SensorData s;
  s.ID = "Sensor" + FormatInt(i) + "Mk1";
  s.Name = "Synthetic sensor number " + FormatInt(i);
  s.Kind = static_cast<std::int16_t>(i % 3 == 0 ? 1 : 0);
  s.Type = static_cast<std::int16_t>(i % 2);
  s.TechLevel = static_cast<std::int16_t>(1 + i % 7);
  s.Cost = static_cast<std::int16_t>(30 + i % 300);
  s.BuildTime = static_cast<std::int16_t>(400 + i % 900);
  s.Weight = 200 + i % 700;
  s.BodyPts = static_cast<std::int16_t>(100 + i % 400);
  s.Range = 1024 + i % 2048;
  s.Power = 1000;
  s.MountGFX = "MTMEDIUM.KVM";
  s.TurretGFX = "SN" + FormatInt(i % 40) + ".KVM";
  s.DesignWindow = true;
  return s;
}

// Kind alternates with the parity of i, Type is always 1, and SkillRate runs from 10 to 39.
RepairData System(int i) {
  RepairData r;
  r.ID = "Repair" + FormatInt(i) + "Mk1";
  r.Name = "Synthetic repair system number " + FormatInt(i);
  r.Kind = static_cast<std::int16_t>(i % 2);
  r.Type = 1;
  r.TechLevel = static_cast<std::int16_t>(1 + i % 7);
  r.Cost = static_cast<std::int16_t>(50 + i % 300);
  r.BuildTime = static_cast<std::int16_t>(400 + i % 900);
  r.Weight = 300 + i % 700;
  r.BodyPts = static_cast<std::int16_t>(100 + i % 400);
  r.MountGFX = "MTLIGHT.KVM";
  r.TurretGFX = "RP" + FormatInt(i % 40) + ".KVM";
  r.SkillRate = static_cast<std::int16_t>(10 + i % 30);
  r.DesignWindow = true;
  return r;
}

// WeaponID names "Weapon<n>Mk1" with n = 1 + i % weapons, so n stays between 1 and weapons; i =
// 2000 with 2000 weapons gives "Weapon1Mk1". UseRef is set for even i.
CommanderData Commander(int i, int weapons) {
  CommanderData c;
  c.ID = "Commander" + FormatInt(i) + "Mk1";
  c.Name = "Synthetic commander number " + FormatInt(i);
  c.TechLevel = static_cast<std::int16_t>(1 + i % 7);
  c.WeaponID = "Weapon" + FormatInt(1 + i % weapons) + "Mk1";
  c.UseRef = i % 2 == 0;
  c.Cost = static_cast<std::int16_t>(100 + i % 300);
  c.BuildTime = static_cast<std::int16_t>(900 + i % 900);
  c.Weight = 300 + i % 700;
  return c;
}

// 255 project systems of each kind: every fourth overrides a stock one (when `stock` is
// given), every tenth of those is left out, the others are new.
void FillProject(Session& session, int stock) {
  // The project set is cleared first, so a second call replaces the 255 systems of each kind
  // instead of adding more.
  ResetDataSet(session, session.ProjectSet);
  auto& project = session.ProjectSet;
  for (int i = 1; i <= kProjectSystems; ++i) {
    // With a stock, every fourth i uses id i * 7 (at most 1785), which matches the ID of a stock
    // row built from the same id, so the project row overrides it; every other i uses kStockRows +
    // i, past every stock id, so the row is new: i = 8 gives 56, i = 9 gives 2009.
    const int id = stock > 0 && i % 4 == 0 ? i * 7 : kStockRows + i;
    SensorData s = Sensor(id);
    RepairData r = System(id);
    // Without a stock, commanders refer to weapons 1 to 64.
    CommanderData c = Commander(id, stock > 0 ? stock : 64);
    // Only with a stock, every 40th system is marked Ignore; 40 is a multiple of 4, so each of
    // these (i = 40, 80, 120, 160, 200 and 240) is an override that gets left out.
    s.Ignore = r.Ignore = c.Ignore = stock > 0 && i % 40 == 0;
    project.Sensors.Items.push_back(s);
    project.Maintenance.Items.push_back(r);
    project.Commanders.Items.push_back(c);
  }
  for (int kind : {1, 4, 5}) MarkChanged(session, project, kind, 2);
}

struct ProjectBench {
  ShippedSession shipped;
  Session& session = shipped.S;
  const std::filesystem::path& folder = shipped.Scratch.Path;
  // With stock 0 every one of the 255 systems of each kind is new and none is ignored.
  ProjectBench() { FillProject(session, 0); }
};

void SaveTurretSystemsProject(benchmark::State& state) {
  ProjectBench bench;
  const std::string path = PathToBytes(bench.folder / "systems.kvp");
  for (auto _ : state) benchmark::DoNotOptimize(SaveBinary(bench.session, path));
}
BENCHMARK(SaveTurretSystemsProject)->Unit(benchmark::kMillisecond);

// The project is saved once before timing, and each iteration loads it into a fresh DataSet.
void LoadTurretSystemsProject(benchmark::State& state) {
  ProjectBench bench;
  const std::string path = PathToBytes(bench.folder / "systems.kvp");
  SaveBinary(bench.session, path);
  for (auto _ : state) {
    DataSet set;
    benchmark::DoNotOptimize(LoadFile(bench.session, path, set));
  }
}
BENCHMARK(LoadTurretSystemsProject)->Unit(benchmark::kMillisecond);

// A standard of 2,000 rows of each kind (and 2,000 weapons for the commanders to refer to).
struct WriterBench {
  // session is declared after ui and clock, so both exist before it is built from them.
  ScratchFolder scratch;
  QuietInteraction ui;
  FixedClock clock;
  Session session{ui, clock};
  WriterBench() {
    // The synthetic file gives the standard 2000 weapons, one for each WeaponID that Commander(i,
    // kStockRows) can produce.
    WriteBytes(scratch.Path / "synthetic.dtb", SyntheticWeaponFile(kStockRows));
    session.ProgramFolder = scratch.Path;
    ResetDataSet(session, session.StandardSet);
    LoadAnyDTB(session, "synthetic.dtb");
    auto& stock = session.StandardSet;
    // Each stock list starts with fixed rows (two sensors and two repair rows, the second of each
    // with Kind 1, and one commander), then the 2000 synthetic rows follow, so sensors and repair
    // systems end with 2002 rows and commanders with 2001.
    stock.Sensors.Items.assign(2, SensorData{});
    stock.Sensors.Items[0].ID = "ZNULLSENSOR";
    stock.Sensors.Items[1].ID = "ZNULLECM";
    stock.Sensors.Items[1].Kind = 1;
    stock.Maintenance.Items.assign(2, RepairData{});
    stock.Maintenance.Items[0].ID = "ZNULLCONSTRUCT";
    stock.Maintenance.Items[1].ID = "ZNULLREPAIR";
    stock.Maintenance.Items[1].Kind = 1;
    stock.Commanders.Items.assign(1, CommanderData{});
    stock.Commanders.Items[0].ID = "ZNULLBRAIN";
    for (int i = 1; i <= kStockRows; ++i) {
      stock.Sensors.Items.push_back(Sensor(i));
      stock.Maintenance.Items.push_back(System(i));
      stock.Commanders.Items.push_back(Commander(i, kStockRows));
    }
    FillProject(session, kStockRows);
  }
};

// Each writer with its merge, as the first compile after a change runs it.
void RunWriter(benchmark::State& state, int (*write)(Session&), ComponentKind kind) {
  // The weapon merge runs once, before timing; each iteration then forgets only the measured
  // kind's merge, so every write starts from the same state for that kind.
  WriterBench bench;
  MergeKind(bench.session, bench.session.CompileSet, ComponentKind::Weapon);
  for (auto _ : state) {
    ForgetMerge(bench.session.CompileSet, kind);
    benchmark::DoNotOptimize(write(bench.session));
  }
}

void SensorAndEcmTables(benchmark::State& state) {
  RunWriter(state, WriteSensorStats, ComponentKind::Sensor);
}
BENCHMARK(SensorAndEcmTables)->Unit(benchmark::kMillisecond);

void RepairAndConstructionTables(benchmark::State& state) {
  RunWriter(state, WriteMaintenanceStats, ComponentKind::Repair);
}
BENCHMARK(RepairAndConstructionTables)->Unit(benchmark::kMillisecond);

void BrainTable(benchmark::State& state) {
  RunWriter(state, WriteBrainStats, ComponentKind::Commander);
}
BENCHMARK(BrainTable)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tb::bench
