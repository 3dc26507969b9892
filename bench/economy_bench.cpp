// Speed of the economy: one island logic step on an empty and on a built-up island, and a building count.
// This file holds the benchmark program's main (BENCHMARK_MAIN at the end).
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frame/util.h"
#include "population/einwohner.h"
#include "support/headless.h"
#include "support/invariants.h"
#include "world/objects.h"
#include "island/island.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Stocks large enough that nothing stalls while we measure.
void fillStocks(Insel& insel) {
  for (Lager* l : {insel.give_lager(), insel.give_ki_lager()}) {
    l->setholz(1e6, 0);
    l->seterz(1e6, 0);
    l->setnahrung(1e6, 0);
    l->setgold(1e6, 0);
  }
}

// A town for `owner` in a band of rows starting at `y0`: rows of houses along roads, and
// workplaces of every kind along the roads below; then arrivals until it is nearly full.
void buildTown(Insel& insel, short owner, int y0) {
  Lager* stock = owner == 1 ? insel.give_lager() : insel.give_ki_lager();
  for (int x = 2; x < 120; x++) {
    insel.build_feldweg(x, y0 + 1, stock, owner);
    insel.build_feldweg(x, y0 + 4, stock, owner);
  }
  for (int x = 2; x < 42; x++) insel.build_haus(x, y0, stock, owner);
  for (int x = 2; x < 42; x++) insel.build_haus(x, y0 + 2, stock, owner);
  for (int x = 2; x < 120; x += 6) {
    insel.build_markthaus(x, y0 + 3, stock, owner);
    insel.build_farm(x + 1, y0 + 3, stock, owner);
    insel.build_farm(x + 2, y0 + 3, stock, owner);
    insel.build_lumberjackshut(x + 3, y0 + 3, stock, owner);
    insel.build_erzmine(x + 4, y0 + 3, stock, owner);
    insel.build_goldmine(x + 5, y0 + 3, stock, owner);
  }
  Einwohner& pop = owner == 1 ? *insel.Give_einwohner() : *insel.Give_ki_einwohner();
  for (int i = 0; i < 300000 && pop.Get_anzahl_einwohner() < 400; i++) {
    pop.Find_a_place_to_live();
    pop.Find_a_place_to_work();
  }
}

void runTicks(benchmark::State& state, Insel& insel) {
  long step = 0;
  for (auto _ : state) {
    clockCounter = static_cast<int>(step++ / 3);
    insel.tick();
  }
  state.counters["residents"] = insel.Give_einwohner()->Get_anzahl_einwohner() +
                                insel.Give_ki_einwohner()->Get_anzahl_einwohner();
}

void BM_TickEmptyIsland(benchmark::State& state) {
  startHeadlessAllegro();
  IslandGame game;
  runTicks(state, game.insel());
}
BENCHMARK(BM_TickEmptyIsland)->Unit(benchmark::kMicrosecond);

void BM_TickBuiltUpIsland(benchmark::State& state) {
  startHeadlessAllegro();
  IslandGame game;
  fillStocks(game.insel());
  std::srand(7);
  buildTown(game.insel(), 1, 10);
  buildTown(game.insel(), 2, 60);
  runTicks(state, game.insel());
}
BENCHMARK(BM_TickBuiltUpIsland)->Unit(benchmark::kMicrosecond);

void BM_CountBuildings(benchmark::State& state) {
  startHeadlessAllegro();
  IslandGame game;
  fillStocks(game.insel());
  buildTown(game.insel(), 2, 60);
  int kind = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(game.insel().Get_number_of_buildings(kind, 2));
    kind = kind % 6 + 1;
  }
}
BENCHMARK(BM_CountBuildings)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
