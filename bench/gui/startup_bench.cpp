// Start-up to the main window against a bare Qt window, each a process of its own started
// afresh, on the same machine in the same run. The program's start (splash off: no splash
// scripts in the program folder) is to stay within three times the bare window's.
// "SplashWithoutPauses" adds a splash script that draws a picture and a text but does not
// pause: what the splash itself costs.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"

extern char** environ;

namespace tb::bench {
namespace {

namespace fs = std::filesystem;

// Runs a program to its end; the seconds it took, or a negative number when it failed.
double RunSeconds(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  posix_spawn_file_actions_t quiet;  // the platform's chatter stays out of the table
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return -1;
  // A start that hangs (a box nobody answers) is ended after a minute and counts as failed.
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() - start > std::chrono::minutes(1)) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A program folder with the shipped data, settings that ask nothing, and no splash scripts
// (or one that does not pause).
void PrepareFolder(const fs::path& folder, bool quickSplash) {
  fs::copy(ShippedDataFolder(), folder, fs::copy_options::recursive);
  WriteBytes(folder / "user.cfg", "[KVTB 2.0]\r\n[Options]\r\nAutoSave=300\r\n");
  for (const auto& entry : fs::directory_iterator(folder / "splash")) {
    if (entry.path().extension() == ".dtb") fs::remove(entry.path());
  }
  if (quickSplash) {
    WriteBytes(folder / "splash" / "quick.dtb",
               "<IMAGE> dunes.png\r\n<DISPLAY>\r\n<TEXT> BOTTOM LEFT\r\n<WRITE> Quick\r\n");
  }
}

double bareSeconds = 0;  // the last measured mean of the bare window

void Measure(benchmark::State& state, const std::vector<std::string>& command, bool bare) {
  double total = 0;
  for (auto _ : state) {
    const double seconds = RunSeconds(command);
    if (seconds < 0) {
      state.SkipWithError("the program did not start");
      return;
    }
    state.SetIterationTime(seconds);
    total += seconds;
  }
  const double mean = total / static_cast<double>(state.iterations());
  if (bare) {
    bareSeconds = mean;
  } else if (bareSeconds > 0) {
    state.counters["x_bare"] = mean / bareSeconds;
  }
}

void BM_BareQtWindow(benchmark::State& state) {
  Measure(state, {BARE_WINDOW_PATH}, true);
}
BENCHMARK(BM_BareQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartUpSplashOff(benchmark::State& state) {
  ScratchFolder scratch;
  PrepareFolder(scratch.Path, false);
  Measure(state, {STARTUP_PROBE_PATH, scratch.Path.string()}, false);
  if (state.counters.count("x_bare") && state.counters["x_bare"] > 3) {
    state.SkipWithError("start-up is more than three times a bare window's");
  }
}
BENCHMARK(BM_StartUpSplashOff)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartUpSplashWithoutPauses(benchmark::State& state) {
  ScratchFolder scratch;
  PrepareFolder(scratch.Path, true);
  Measure(state, {STARTUP_PROBE_PATH, scratch.Path.string()}, false);
}
BENCHMARK(BM_StartUpSplashWithoutPauses)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
}  // namespace tb::bench

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);  // unless a display is asked for
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
