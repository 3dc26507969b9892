// Speed of the opponent: a run cut by the line budget, a run of the shipped strategy, one expression.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frame/config.h"
#include "frame/util.h"
#include "gui/unpack.h"
#include "ki/ki.h"
#include "support/headless.h"
#include "island/island.h"

#include <allegro.h>
#include <benchmark/benchmark.h>

#include <string>

namespace {

// A game set up as the game does it, with the opponent reading `script` (or the shipped one).
class ScriptBenchGame {
 public:
  explicit ScriptBenchGame(const std::string& script) {
    startHeadlessAllegro();
    clockCounter = 0;
    if (!script.empty()) scratch.writeFile("bench.ki", script);
    selectGameConfig();
    UnpackAllFiles();
    insel = new Insel(nullptr);
    ki = script.empty() ? new KIntelligenz(insel) : new KIntelligenz(insel, "bench.ki", "bench.ki");
    DeleteUnpackedFiles();
  }
  ~ScriptBenchGame() {
    delete ki;
    DeleteRestUnpackedFiles();
    pop_config_state();
    delete insel;
  }
  ScratchGame scratch;
  Insel* insel = nullptr;
  KIntelligenz* ki = nullptr;
};

// The cheapest endless loop: every line is a while or an endwhile.
const char* const EMPTY_LOOP = "function start\nwhile 1 == 1\nendwhile\nend\neof\n";

// An endless loop of the most expensive lines: six-word expressions with array reads and
// a game function that looks at the island.
const char* const HEAVY_LOOP =
    "setglobals\nvar i 0\nvar r 0\nvararray arr 8\nendglobals\nfunction start\n"
    "while 1 == 1\n"
    "set r arr[i] +arr[1] *arr[2] -arr[3] /7 +r\n"
    "set arr[i] r *2 +arr[4] -arr[5] *3 +1\n"
    "call set r InselControlFeldEmpty 100 100\n"
    "if r >= arr[6]\nset i 0\nend else\nset i +1\nend\n"
    "endwhile\nend\neof\n";

void runScript(benchmark::State& state, const char* script) {
  ScriptBenchGame opponent(script);
  for (auto _ : state) opponent.ki->Think();
  state.counters["lines"] = KIntelligenz::MAX_LINES_PER_RUN;
}

void BM_KiCutRunCheapLines(benchmark::State& state) { runScript(state, EMPTY_LOOP); }
void BM_KiCutRunCostlyLines(benchmark::State& state) { runScript(state, HEAVY_LOOP); }

// One run of the shipped strategy on a fresh island (it builds while its stock lasts).
void BM_KiShippedScriptRun(benchmark::State& state) {
  ScriptBenchGame opponent("");
  for (auto _ : state) opponent.ki->Think();
}

void BM_KiExpression(benchmark::State& state) {
  int a = 5;
  Variables var;
  var["a"] = Variable{&a, 1};
  const std::string words[6] = {"1", "+a", "*3", "-4", "/2", "+a"};
  for (auto _ : state) benchmark::DoNotOptimize(Ausrechnen(var, words));
}

}  // namespace

BENCHMARK(BM_KiCutRunCheapLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KiCutRunCostlyLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KiShippedScriptRun)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KiExpression);
