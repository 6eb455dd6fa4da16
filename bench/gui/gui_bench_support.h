#pragma once

// What the editor benchmarks share: the program started on a scratch copy of the shipped data,
// pumping its events, and a main that runs the benchmarks inside a QApplication.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <functional>
#include <memory>

#include "bench_support.h"
#include "core/clock.h"
#include "shell/program.h"

namespace tb::bench {

inline void Pump() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

struct StartedProgram {
  StartedProgram() {
    std::filesystem::copy(ShippedDataFolder(), scratch.Path,
                          std::filesystem::copy_options::recursive);
    WriteBytes(scratch.Path / "user.cfg", "[KVTB 2.0]\r\n[Options]\r\nAutoSave=300\r\n");
    program = std::make_unique<app::Program>(clock);
    program->Interaction().Script = &quiet;
    program->Start(scratch.Path, "");
  }
  ~StartedProgram() { program.reset(); }

  ScratchFolder scratch;
  FixedClock clock;
  QuietInteraction quiet;
  std::unique_ptr<app::Program> program;
};

// Runs the benchmarks (under the offscreen platform unless another is set); `cleanup` runs
// while the application still exists.
inline int RunGuiBenchmarks(int argc, char** argv, const std::function<void()>& cleanup) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  cleanup();
  return 0;
}

}  // namespace tb::bench
