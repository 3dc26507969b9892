// vantorra-sim as its users run it, a process each: a 20-minute game, and a match of eight seeds.
// SPDX-License-Identifier: GPL-2.0-or-later
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

// Processor time of the finished child processes (and theirs) in seconds: on a shared machine
// the wall clock also counts the time other programs had the processors.
double childrenCpuSeconds() {
  rusage u;
  getrusage(RUSAGE_CHILDREN, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs the simulator built beside this program on the build's data, its output thrown away.
bool runSim(const std::vector<std::string>& options) {
  std::vector<std::string> words = {VANTORRA_SIM, "--data", VANTORRA_SIM_DATA};
  words.insert(words.end(), options.begin(), options.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The wall clock is the benchmark's time; the processor time of the run is the counter cpu_s.
void BM_Sim(benchmark::State& state, const std::vector<std::string>& options) {
  double cpu = 0;
  for (auto _ : state) {
    const double before = childrenCpuSeconds();
    if (!runSim(options)) state.SkipWithError("vantorra-sim failed");
    cpu += childrenCpuSeconds() - before;
  }
  state.counters["cpu_s"] = cpu / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK_CAPTURE(BM_Sim, seed3_minutes20, std::vector<std::string>{"--seed", "3", "--minutes", "20"})
    ->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
// As many games at once as the simulator chooses (one for each processor, where it can).
BENCHMARK_CAPTURE(BM_Sim, match_1_8,
                  std::vector<std::string>{"--player-script", VANTORRA_SIM_DATA "/data/Scripts/hard.ki", "--match", "1-8"})
    ->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
