// The edit history with a project of 255 weapons: recording a typed value (every key marks the
// weapons changed), and undoing and redoing a step in the library.

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "core/numbers.h"
#include "data/data_set.h"
#include "data/edit_history.h"

namespace tb::bench {
namespace {

constexpr int kProjectWeapons = 255;
// The kind numbers handed to Undo and Redo; 6 is the number the weapon edits here are marked with.
const std::vector<int> kWeaponKinds{6, 11};

struct HistoryFixture {
  HistoryFixture() {
    ResetDataSet(session, session.ProjectSet);
    auto& items = session.ProjectSet.Weapons.Items;
    for (int i = 1; i <= kProjectWeapons; ++i) {
      WeaponData weapon;
      weapon.ID = "Weapon" + FormatInt(i);
      weapon.Name = "Project weapon number " + FormatInt(i);
      weapon.TurretGFX = "GNMNT" + FormatInt(i % 20) + ".KVM";
      weapon.MuzzleGFX = "GNMUZ" + FormatInt(i % 40) + ".KVM";
      items.push_back(weapon);
    }
    // Clearing after the fill makes the 255 weapons the starting state, not a step that can be
    // undone.
    session.History.Clear(session.ProjectSet);
  }
  QuietInteraction ui;
  FixedClock clock;
  Session session{ui, clock};
};

void BM_RecordOneTypedKey(benchmark::State& state) {
  HistoryFixture fixture;
  Session& session = fixture.session;
  int value = 0;
  for (auto _ : state) {
    // The value changes on every key and stays below 999, so it fits the int16 field; the 999th
    // key wraps to 0.
    session.ProjectSet.Weapons.Items[128].Firepower = static_cast<std::int16_t>(++value % 999);
    MarkChanged(session, session.ProjectSet, 6, 1);
  }
}
BENCHMARK(BM_RecordOneTypedKey)->Unit(benchmark::kMicrosecond);

void BM_UndoOrRedoOneStepInTheLibrary(benchmark::State& state) {
  HistoryFixture fixture;
  Session& session = fixture.session;
  // A single recorded step before the loop gives the first Undo something to undo.
  session.ProjectSet.Weapons.Items[128].Firepower = 77;
  MarkChanged(session, session.ProjectSet, 6, 1);
  bool undo = true;
  for (auto _ : state) {
    // Alternating keeps the history one step deep: each Undo is answered by a Redo of that same
    // step.
    const auto step = undo ? session.History.Undo(session, kWeaponKinds)
                           : session.History.Redo(session, kWeaponKinds);
    benchmark::DoNotOptimize(step);
    undo = !undo;
  }
}
BENCHMARK(BM_UndoOrRedoOneStepInTheLibrary)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tb::bench
