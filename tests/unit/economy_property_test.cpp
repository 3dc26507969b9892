// Random play by both owners (builds, demolitions, levers, placements, ticks) keeps the economy consistent.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "economy_fixture.h"
#include "frame/util.h"
#include "population/einwohner.h"
#include "saves/saves.h"
#include "support/invariants.h"
#include "world/objects.h"
#include "island/island.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

namespace {

int population(Insel& insel) {
  return insel.Give_einwohner()->Get_anzahl_einwohner() + insel.Give_ki_einwohner()->Get_anzahl_einwohner();
}

struct Tally {
  int builds = 0;
  int arrivals = 0;
  int deaths = 0;
  int evictions = 0;
  int reloads = 0;
};

// Small buildings and cheap costs so that fields fill, houses and jobs run full, stocks run dry
// and residents come, starve and are evicted within a few thousand steps.
std::string busyIni() {
  return economyIni({{"holz", "400"},          {"erz", "200"},
                     {"nahrung", "60"},         {"gold", "600"},
                     {"einkommen", "6"},        {"miete", "2"},
                     {"grundsteuer", "3"},      {"haus_max_arbeiter", "3"},
                     {"markthaus_max_arbeiter", "2"}, {"farm_max_arbeiter", "3"},
                     {"lumberjackshut_max_arbeiter", "2"}, {"erzmine_max_arbeiter", "2"},
                     {"goldmine_max_arbeiter", "3"}, {"farm_produktion", "4"},
                     {"goldmine_produktion", "12"}, {"farm_kasse", "40"}});
}

void play(unsigned seed, int steps, Tally& tally) {
  IslandGame game(busyIni());
  Insel& insel = game.insel();
  std::mt19937 rng(seed);
  std::srand(seed);
  auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
  auto coord = [&]() {
    // A corner of the island, its edges included, and now and then a place off it.
    const int r = static_cast<int>(rng() % 100);
    if (r == 0) return -1;
    if (r == 1) return ISLAND_SIDE;
    if (r < 6) return 127;
    return static_cast<int>(rng() % 14);
  };

  std::string last;
  for (int step = 0; step < steps; step++) {
    std::ostringstream did;
    const short owner = static_cast<short>(1 + rng() % 2);
    Lager* stock = owner == 1 ? insel.give_lager() : insel.give_ki_lager();
    Einwohner& pop = owner == 1 ? *insel.Give_einwohner() : *insel.Give_ki_einwohner();

    if (chance(6)) {
      const int kind = 1 + static_cast<int>(rng() % 7);
      const int x = coord(), y = coord();
      tally.builds += buildKind(insel, kind, x, y, stock, owner);
      did << "build kind " << kind << " at " << x << "," << y << " for " << owner << "; ";
    }
    if (chance(4)) {
      // Half the time one of the owner's own roads or buildings, else anywhere.
      int x = coord(), y = coord();
      const auto& list = pop.Get_buildingList();
      if (!list.empty() && rng() % 2) {
        auto it = list.begin();
        std::advance(it, rng() % list.size());
        x = (*it)->get_feld_x();
        y = (*it)->get_feld_y();
      }
      const int who = rng() % 4 ? owner : static_cast<int>(rng() % 3);
      const int before = population(insel);
      insel.Destroy_feld(x, y, who, stock);
      tally.evictions += before - population(insel);
      did << "destroy " << x << "," << y << " as " << who << "; ";
    }
    if (chance(3)) {
      switch (rng() % 7) {
        case 0: insel.inc_dec_einkommen(rng() % 2 ? 1 : -1); break;
        case 1: insel.inc_dec_miete(rng() % 2 ? 1 : -1); break;
        case 2: insel.inc_dec_grundsteuer(rng() % 2 ? 1 : -1); break;
        case 3: insel.inc_dec_preis_nahrung(rng() % 2 ? 1 : -1); break;
        case 4: insel.Set_ki_einkommen(static_cast<int>(rng() % 12), static_cast<int>(rng() % 4) - 1); break;
        case 5: insel.Set_ki_miete(static_cast<int>(rng() % 6), static_cast<int>(rng() % 4) - 1); break;
        case 6: insel.Set_ki_grundsteuer(static_cast<int>(rng() % 8), static_cast<int>(rng() % 4) - 1); break;
      }
      did << "lever; ";
    }
    if (chance(2)) {
      // Supplies from outside, or a treasury emptied: both owners must cope with either.
      if (rng() % 3)
        stock->setgold(300, 1), stock->setholz(60, 1), stock->seterz(30, 1), stock->setnahrung(40, 1);
      else
        stock->setgold(0, 0);
      did << "stock; ";
    }
    // More placement calls than ticks alone would make, so residents come in numbers.
    const int before = pop.Get_anzahl_einwohner();
    for (int i = 0; i < 15; i++) {
      pop.Find_a_place_to_live();
      pop.Find_a_place_to_work();
    }
    tally.arrivals += pop.Get_anzahl_einwohner() - before;

    clockCounter += static_cast<int>(rng() % 25);
    const int living = population(insel);
    insel.tick();
    const int after = population(insel);
    if (after < living) tally.deaths += living - after;
    did << "tick at " << clockCounter.load();

    ::testing::AssertionResult ok = checkIslandInvariants(insel);
    ASSERT_TRUE(ok) << "seed " << seed << ", step " << step << ": " << did.str() << " (before: " << last << ")";

    // Now and then the game is saved and loaded again: whatever state play reached must come
    // back whole, and save again to the same bytes.
    if (step % 400 == 399) {
      std::string reason;
      ASSERT_EQ(writeSaveFile(&insel, "data//prop.sav", "prop", &reason), 1) << reason;
      const std::string before = readFile("data/prop.sav");
      ASSERT_EQ(open(&insel, "data//prop.sav", &reason), 1) << "seed " << seed << ", step " << step << ": " << reason;
      ASSERT_TRUE(checkIslandInvariants(insel)) << "after loading, seed " << seed << ", step " << step;
      ASSERT_EQ(writeSaveFile(&insel, "data//prop.sav", "prop", &reason), 1) << reason;
      ASSERT_EQ(readFile("data/prop.sav"), before) << "seed " << seed << ", step " << step;
      tally.reloads++;
    }
    last = did.str();
  }
}

}  // namespace

TEST(EconomyProperty, RandomPlayByBothOwnersKeepsEveryCountAndFieldConsistent) {
  Tally tally;
  for (unsigned seed : {1u, 2u, 3u}) {
    play(seed, 2500, tally);
    if (HasFatalFailure()) return;
  }
  // The run must have reached the interesting states, or it proves little.
  EXPECT_GT(tally.builds, 150);
  EXPECT_GT(tally.arrivals, 200);
  EXPECT_GT(tally.deaths, 100);
  EXPECT_GT(tally.evictions, 10);
  EXPECT_GE(tally.reloads, 18);
  std::cout << "builds " << tally.builds << ", arrivals " << tally.arrivals << ", deaths " << tally.deaths
            << ", evicted " << tally.evictions << "\n";
}
