// Speed on the full island: logic steps at several populations, the worst step, the first step
// after a load, a frame, opponent runs, saving and loading; and a logic step on the start island.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frame/config.h"
#include "frame/util.h"
#include "island/camera.h"
#include "gfx/texte.h"
#include "gui/gui.h"
#include "gui/unpack.h"
#include "ki/ki.h"
#include "app/clock.h"
#include "app/step.h"
#include "population/einwohner.h"
#include "saves/saves.h"
#include "support/fake_display.h"
#include "support/headless.h"
#include "support/invariants.h"
#include "island/full_island.h"
#include "island/island.h"

#include <allegro.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

// A game set up as vantorra-sim does it, on the game's own data: the island, the texts the
// frame needs and the opponent reading the shipped script; then the full island built at
// clock 0. Kept for the whole program, one per population, so that the slow set-up of the code
// before the speed-ups is paid once; each benchmark goes on from where the last one left the
// island's clock.
struct Scene {
  explicit Scene(int residents) {
    startHeadlessAllegro();
    clockCounter = 0;
    selectGameConfig();
    UnpackAllFiles();
    texte = new Texte;
    insel = new Insel(texte);
    ki = new KIntelligenz(insel);
    DeleteUnpackedFiles();
    std::srand(1);
    buildFullIsland(*insel, residents);
  }
  // One logic step as the game and vantorra-sim run it: 3 steps to a clock count.
  void step() {
    clock.Simulate(steps++);
    logicStep(insel, ki, clock);
  }
  ScratchGame scratch;
  Texte* texte = nullptr;
  Insel* insel = nullptr;
  KIntelligenz* ki = nullptr;
  long steps = 0;
  GameClock clock;
};

Scene& scene(int residents) {
  static std::map<int, std::unique_ptr<Scene>> all;
  auto& s = all[residents];
  if (!s) s.reset(new Scene(residents));
  return *s;
}

const int STEPS = 3000;

// Processor time of this thread in milliseconds: on a shared machine the wall clock also counts
// the time other programs had the processor.
double cpuMs() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Logic steps of the island alone (Insel::tick), each timed; the mean is the benchmark's time
// and the slowest one (in processor time) a counter.
void runScript(benchmark::State& state, Insel& insel, long& steps) {
  double slowest = 0;
  for (auto _ : state) {
    clockCounter = static_cast<int>(steps++ / 3);
    const double t0 = cpuMs();
    insel.tick();
    slowest = std::max(slowest, cpuMs() - t0);
  }
  state.counters["max_step_ms"] = slowest;
  state.counters["residents"] =
      insel.Give_einwohner()->Get_anzahl_einwohner() + insel.Give_ki_einwohner()->Get_anzahl_einwohner();
}

void BM_StepStartIsland(benchmark::State& state) {
  startHeadlessAllegro();
  static IslandGame* game = nullptr;
  static long steps = 0;
  if (!game) {
    clockCounter = 0;
    game = new IslandGame;
  }
  runScript(state, game->insel(), steps);
}
BENCHMARK(BM_StepStartIsland)->Iterations(STEPS)->Unit(benchmark::kMicrosecond);

void BM_StepFullIsland(benchmark::State& state) {
  Scene& s = scene(static_cast<int>(state.range(0)));
  runScript(state, *s.insel, s.steps);
}
BENCHMARK(BM_StepFullIsland)->Arg(0)->Arg(1000)->Arg(5000)->Arg(10000)->Iterations(STEPS)->Unit(benchmark::kMillisecond);

// The step in which every resident of both owners falls due at once (the full island places
// them all at clock 0, so it recurs every 100 clock counts): the steps in between are not timed.
void BM_WorstStepFullIsland(benchmark::State& state) {
  Scene& s = scene(10000);
  for (auto _ : state) {
    state.PauseTiming();
    while (!(s.steps % 300 == 0)) {
      clockCounter = static_cast<int>(s.steps++ / 3);
      s.insel->tick();
    }
    clockCounter = static_cast<int>(s.steps++ / 3);
    state.ResumeTiming();
    s.insel->tick();
  }
}
BENCHMARK(BM_WorstStepFullIsland)->Iterations(10)->Unit(benchmark::kMillisecond);

// The first step after a saved full island was loaded: every resident and building falls due,
// and the owners' lists and living quality are made anew. Each load is not timed.
void BM_FirstStepAfterLoadFullIsland(benchmark::State& state) {
  Scene& s = scene(10000);
  writeSaveFile(s.insel, "data/bench-first.sav", "bench");
  for (auto _ : state) {
    state.PauseTiming();
    clockCounter = 0;
    if (!open(s.insel, "data/bench-first.sav")) state.SkipWithError("cannot load");
    state.ResumeTiming();
    s.insel->tick();
  }
  s.steps = 1;
}
BENCHMARK(BM_FirstStepAfterLoadFullIsland)->Iterations(10)->Unit(benchmark::kMillisecond);

// One frame into the memory back buffer over the middle of the full island, with the build
// menu open, the house tool chosen and the pointer over the map; while scrolling (4 pixels right,
// then back) the fields are painted anew every frame, standing the kept painting is reused.
void frameOverDensestView(benchmark::State& state, bool scrolling) {
  Scene& s = scene(10000);
  FakeDisplay display;
  // The camera and the interface read their pictures from the unpacked files, as in the game.
  std::filesystem::current_path(s.scratch.dir());
  UnpackAllFiles();
  Camera camera(s.insel);
  Gui gui(s.texte, s.insel, &camera);
  DeleteUnpackedFiles();
  camera.Set_x(32 * (64 - 64) + 4064 - 300, 0);
  camera.Set_y(16 * (64 + 64) + 100 - 265, 0);
  gameDLG[GDLG_BUILD].flags |= D_SELECTED;
  subGameDLG[TOOL_HAUS].flags |= D_SELECTED;
  FakeDisplay::mouse(500, 330);
  int way = 1;
  for (auto _ : state) {
    if (scrolling) {
      camera.Set_x(4, way);
      way = -way;
    }
    gui.DoGraphicStuff();
  }
  gameDLG[GDLG_BUILD].flags &= ~D_SELECTED;
  subGameDLG[TOOL_HAUS].flags &= ~D_SELECTED;
}

void BM_FrameDensestView(benchmark::State& state) { frameOverDensestView(state, false); }
BENCHMARK(BM_FrameDensestView)->Unit(benchmark::kMillisecond);

void BM_FrameDensestViewScrolling(benchmark::State& state) { frameOverDensestView(state, true); }
BENCHMARK(BM_FrameDensestViewScrolling)->Unit(benchmark::kMillisecond);

// One run of the shipped opponent script on the full island, where it finds no room to build.
void BM_OpponentRunFullIsland(benchmark::State& state) {
  Scene& s = scene(10000);
  for (auto _ : state) s.ki->Think();
}
BENCHMARK(BM_OpponentRunFullIsland)->Unit(benchmark::kMillisecond);

// The first run of the hard opponent (data/Scripts/hard.ki) on the full island, where its half
// has no room: it walks the whole half once. A fresh opponent for each run, made untimed.
void BM_HardOpponentFirstRunFullIsland(benchmark::State& state) {
  Scene& s = scene(10000);
  const int wage = s.insel->Get_ki_einkommen(), tax = s.insel->Get_ki_grundsteuer();
  for (auto _ : state) {
    state.PauseTiming();
    KIntelligenz* hard = new KIntelligenz(s.insel, "data/Scripts/hard.ki", "hard.ki");
    state.ResumeTiming();
    hard->Think();
    state.PauseTiming();
    delete hard;
    state.ResumeTiming();
  }
  // Its levers are the opponent's: the island goes on as the shipped opponent left it.
  s.insel->Set_ki_einkommen(wage, 0);
  s.insel->Set_ki_grundsteuer(tax, 0);
}
BENCHMARK(BM_HardOpponentFirstRunFullIsland)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_SaveFullIsland(benchmark::State& state) {
  Scene& s = scene(10000);
  for (auto _ : state)
    if (!writeSaveFile(s.insel, "data/bench.sav", "bench")) state.SkipWithError("cannot save");
}
BENCHMARK(BM_SaveFullIsland)->Unit(benchmark::kMillisecond);

// The autosave's two halves on the largest game: what play waits for (the file made and checked
// in memory) and what its thread does (written safely to the disk).
void BM_AutosaveInPlayFullIsland(benchmark::State& state) {
  Scene& s = scene(10000);
  std::string bytes;
  for (auto _ : state)
    if (!makeSaveBytes(s.insel, "Autosave", &bytes)) state.SkipWithError("cannot make the file");
}
BENCHMARK(BM_AutosaveInPlayFullIsland)->Unit(benchmark::kMillisecond);

void BM_AutosaveOnItsThreadFullIsland(benchmark::State& state) {
  Scene& s = scene(10000);
  std::string bytes;
  makeSaveBytes(s.insel, "Autosave", &bytes);
  for (auto _ : state)
    if (!writeSaveBytes("data/Autosave.sav", bytes)) state.SkipWithError("cannot write");
}
BENCHMARK(BM_AutosaveOnItsThreadFullIsland)->Unit(benchmark::kMillisecond);

void BM_LoadFullIsland(benchmark::State& state) {
  Scene& s = scene(10000);
  writeSaveFile(s.insel, "data/bench.sav", "bench");
  for (auto _ : state) {
    clockCounter = 0;
    if (!open(s.insel, "data/bench.sav")) state.SkipWithError("cannot load");
  }
  s.steps = 0;
}
BENCHMARK(BM_LoadFullIsland)->Unit(benchmark::kMillisecond);

}  // namespace
