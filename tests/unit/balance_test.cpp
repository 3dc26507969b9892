// The game's own balance: a sensible player's town grows and pays its way over 20 minutes of play.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "economy_fixture.h"
#include "frame/util.h"
#include "population/einwohner.h"
#include "support/invariants.h"
#include "world/objects.h"
#include "island/island.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// 30 logic steps a second; the clock counts tenths of a second.
const int STEPS_PER_MINUTE = 1800;
const int MINUTES = 20;
// The player looks at the town every 10 seconds of game time.
const int LOOK_EVERY = 300;

// A player who builds along one road: houses on its north side, workplaces on its south side,
// each time the houses or the jobs are nearly full, and extends the road as the town grows.
class Player {
 public:
  // `first`: the workplaces built at the start; `order`: those built later, one whenever jobs run short.
  Player(Insel& insel, int x0, int y, std::vector<int> first, std::vector<int> order)
      : insel(insel), stock(*insel.give_lager()), x0(x0), road(y), first(std::move(first)), order(std::move(order)) {}

  // The start: a piece of road, two houses and the first workplaces.
  void start() {
    for (int i = 0; i < 6; i++) place(KIND_FELDWEG, x0 + i, road);
    house();
    house();
    for (int kind : first) workplace(kind);
  }

  // One look: a workplace when jobs run short, a house when homes run short.
  void look() {
    int homes = 0, jobs = 0;
    for (Feld* f : insel.Give_einwohner()->Get_buildingList()) {
      if (f->Get_owner() != 1) continue;
      const int k = insel.Get_kind(f->get_feld_x(), f->get_feld_y());
      const int room = f->Get_max_arbeiter() - f->Get_arbeiter();
      if (k == KIND_HAUS)
        homes += room;
      else if (k != KIND_FELDWEG)
        jobs += room;
    }
    if (jobs < 3 && nextWork < static_cast<int>(order.size())) {
      if (workplace(order[nextWork])) nextWork++;
    } else if (homes < 3 && jobs >= 3) {
      house();
    }
  }

  std::string log;

 private:
  bool house() {
    if (!place(KIND_HAUS, x0 + houses, road - 1)) return false;
    houses++;
    extendRoad();
    return true;
  }

  bool workplace(int kind) {
    if (!place(kind, x0 + works, road + 1)) return false;
    works++;
    extendRoad();
    return true;
  }

  void extendRoad() {
    const int want = x0 + (houses > works ? houses : works);
    while (roadEnd < want && place(KIND_FELDWEG, roadEnd, road)) roadEnd++;
  }

  bool place(int kind, int x, int y) {
    const int ok = buildKind(insel, kind, x, y, &stock, 1);
    if (ok && kind != KIND_FELDWEG) {
      static const char* const NAMES[] = {"", "hut", "ore", "farm", "house", "market", "gold"};
      char line[64];
      std::snprintf(line, sizeof line, "%d:%02d %s; ", clockCounter.load() / 600, clockCounter.load() / 10 % 60,
                    NAMES[kind]);
      log += line;
    }
    if (ok && kind == KIND_FELDWEG && x >= roadEnd) roadEnd = x + 1;
    return ok != 0;
  }

  Insel& insel;
  Lager& stock;
  int x0;
  int road;
  std::vector<int> first;
  std::vector<int> order;
  int roadEnd = 0;
  int houses = 0;
  int works = 0;
  int nextWork = 0;
};

// Residents whose work step is due at the current clock.
int dueResidents(const Einwohner& pop) {
  int due = 0;
  const int now = clockCounter.load();
  for (int i = 0; i < pop.Get_max_einwohner(); i++)
    if (pop.Get_identity(i).inUse() && pop.Get_identity(i).needsRefresh <= now) due++;
  return due;
}

struct Figures {
  int residents = 0;
  int peak = 0;
  double goldStart = 0;
  double goldEnd = 0;
  double foodMin = 0;
  int shortOfFood = 0;  // steps that began with less food than residents due
};

// Plays `minutes` of game time for the player, 30 steps a second, and prints a line a minute.
Figures play(Insel& insel, Player& player, int minutes) {
  Einwohner& pop = *insel.Give_einwohner();
  Lager& stock = *insel.give_lager();
  Figures f;
  f.goldStart = stock.getgold();
  player.start();
  f.foodMin = stock.getnahrung();
  std::string table = "min residents jobless gold food wood ore foodprice\n";
  for (int step = 1; step <= minutes * STEPS_PER_MINUTE; step++) {
    clockCounter = step / 3;
    if (step % LOOK_EVERY == 0) player.look();
    // Enough food for everyone due now, and for one who may get a job (due at once) in this step.
    if (pop.Get_anzahl_einwohner() > 0 && stock.getnahrung() < dueResidents(pop) + 1) f.shortOfFood++;
    insel.tick();
    if (stock.getnahrung() < f.foodMin) f.foodMin = stock.getnahrung();
    if (pop.Get_anzahl_einwohner() > f.peak) f.peak = pop.Get_anzahl_einwohner();
    if (step % STEPS_PER_MINUTE == 0) {
      char line[128];
      std::snprintf(line, sizeof line, "%3d %4d %4d %8.0f %6.0f %6.0f %6.0f %5.2f\n", step / STEPS_PER_MINUTE,
                    pop.Get_anzahl_einwohner(), pop.Get_anzahl_arbeitslose(), stock.getgold(), stock.getnahrung(),
                    stock.getholz(), stock.geterz(), pop.Get_preis_nahrung());
      table += line;
    }
  }
  f.residents = pop.Get_anzahl_einwohner();
  f.goldEnd = stock.getgold();
  std::printf("%sbuilt: %s\nfood min %.1f\n", table.c_str(), player.log.c_str(), f.foodMin);
  return f;
}

}  // namespace

// Houses along a road, a market house, a farm, a lumberjack's hut, an ore mine and a gold mine to
// start; then gold mines for money, farms and market houses as the town grows, huts and mines for
// building material, and houses as they fill. Jobs keep pace with homes.
TEST(Balance, ASensiblePlayersTownGrowsPastFiftyAndEndsRicherThanItStarted) {
  IslandGame game;  // the game's own settings
  std::srand(2024);
  Player player(game.insel(), 20, 30,
                {KIND_MARKTHAUS, KIND_FARM, KIND_LUMBERJACKSHUT, KIND_ERZMINE, KIND_GOLDMINE},
                {KIND_GOLDMINE, KIND_FARM, KIND_MARKTHAUS, KIND_GOLDMINE, KIND_GOLDMINE, KIND_GOLDMINE,
                 KIND_LUMBERJACKSHUT, KIND_FARM, KIND_MARKTHAUS, KIND_GOLDMINE, KIND_ERZMINE, KIND_GOLDMINE,
                 KIND_GOLDMINE, KIND_MARKTHAUS, KIND_FARM, KIND_GOLDMINE});
  const Figures f = play(game.insel(), player, MINUTES);
  EXPECT_GT(f.residents, 50);
  EXPECT_EQ(f.shortOfFood, 0) << "food in stock ran short while residents were due";
  EXPECT_GT(f.goldEnd, f.goldStart);
  EXPECT_TRUE(checkIslandInvariants(game.insel()));
}

// The same start without a gold mine, and huts and ore mines whenever jobs run short: their goods
// cost the treasury more than rent brings in, the market stops buying, and the town starves of pay.
TEST(Balance, ATownOfHutsAndOreMinesWithoutGoldGoesBroke) {
  IslandGame game;
  std::srand(2024);
  Player player(game.insel(), 20, 30, {KIND_MARKTHAUS, KIND_FARM, KIND_LUMBERJACKSHUT, KIND_ERZMINE},
                {KIND_LUMBERJACKSHUT, KIND_ERZMINE, KIND_LUMBERJACKSHUT, KIND_ERZMINE, KIND_LUMBERJACKSHUT,
                 KIND_ERZMINE, KIND_LUMBERJACKSHUT, KIND_ERZMINE, KIND_LUMBERJACKSHUT, KIND_ERZMINE});
  const Figures f = play(game.insel(), player, 8);
  EXPECT_LT(f.goldEnd, f.goldStart / 4);
  EXPECT_LT(f.residents, f.peak);
  EXPECT_LT(f.peak, 50);
  EXPECT_TRUE(checkIslandInvariants(game.insel()));
}
