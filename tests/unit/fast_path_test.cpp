// The game's step against the plain walks: two islands fed the same inputs and random numbers
// must agree in every record, building value, sprite, stock, price and count after every step.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "economy_fixture.h"
#include "frame/util.h"
#include "gfx/graphics.h"
#include "population/einwohner.h"
#include "saves/saves.h"
#include "support/invariants.h"
#include "support/reference.h"
#include "world/objects.h"
#include "world/scheduler.h"
#include "island/full_island.h"
#include "island/island.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

template <typename T>
bool lockstep(T a, T b) {
  return std::memcmp(&a, &b, sizeof a) == 0;  // bit for bit, so NaN equals NaN and -0 is not 0
}

std::string wo(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

#define REQUIRE(condition, what)                                   \
  do {                                                           \
    if (!(condition)) return ::testing::AssertionFailure() << what; \
  } while (0)

::testing::AssertionResult comparePeople(Einwohner& a, Einwohner& b) {
  const std::string o = "owner " + std::to_string(a.Get_owner()) + ": ";
  REQUIRE(a.Get_anzahl_einwohner() == b.Get_anzahl_einwohner(), o << "residents " << a.Get_anzahl_einwohner() << " vs " << b.Get_anzahl_einwohner());
  REQUIRE(a.Get_anzahl_arbeitslose() == b.Get_anzahl_arbeitslose(), o << "unemployed");
  REQUIRE(lockstep(a.Get_quality(), b.Get_quality()), o << "quality " << a.Get_quality() << " vs " << b.Get_quality());
  REQUIRE(lockstep(a.Get_preis_nahrung(), b.Get_preis_nahrung()), o << "food price " << a.Get_preis_nahrung() << " vs " << b.Get_preis_nahrung());
  REQUIRE(a.Get_einkommen() == b.Get_einkommen() && a.Get_miete() == b.Get_miete(), o << "wage or rent");
  const auto& la = a.Get_buildingList();
  const auto& lb = b.Get_buildingList();
  REQUIRE(la.size() == lb.size(), o << "list length");
  for (auto i = la.begin(), j = lb.begin(); i != la.end(); ++i, ++j)
    REQUIRE((*i)->get_feld_x() == (*j)->get_feld_x() && (*i)->get_feld_y() == (*j)->get_feld_y(), o << "list order");
  for (int i = 0; i < Einwohner::MAX_EINWOHNER; i++) {
    const Einwohner::Identity& r = a.Get_identity(i);
    const Einwohner::Identity& s = b.Get_identity(i);
    REQUIRE(r.needsRefresh == s.needsRefresh && r.geldbeutel == s.geldbeutel && r.arbeitsplatz_x == s.arbeitsplatz_x &&
               r.arbeitsplatz_y == s.arbeitsplatz_y && r.wohnort_x == s.wohnort_x && r.wohnort_y == s.wohnort_y,
           o << "record " << i << ": due " << r.needsRefresh << "/" << s.needsRefresh << ", purse " << r.geldbeutel
             << "/" << s.geldbeutel << ", work " << wo(r.arbeitsplatz_x, r.arbeitsplatz_y) << "/"
             << wo(s.arbeitsplatz_x, s.arbeitsplatz_y) << ", home " << wo(r.wohnort_x, r.wohnort_y) << "/"
             << wo(s.wohnort_x, s.wohnort_y));
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult compareStocks(Lager* a, Lager* b, const char* who) {
  REQUIRE(lockstep(a->getholz(), b->getholz()) && lockstep(a->geterz(), b->geterz()) &&
             lockstep(a->getnahrung(), b->getnahrung()) && lockstep(a->getgold(), b->getgold()),
         who << " stock: gold " << a->getgold() << " vs " << b->getgold());
  return ::testing::AssertionSuccess();
}

bool inPlay(int v) { return v < 16 || v == 127; }

// The counts the island keeps against the walk over its grid: every kind, owners 0 to 2, and the
// answers outside them.
::testing::AssertionResult countsAgree(Insel& a) {
  const auto walked = referenceFieldCounts(a);
  for (int owner = -1; owner <= 3; owner++) {
    for (int kind = -1; kind <= KIND_COUNT; kind++) {
      const bool real = owner >= 0 && owner <= 2 && kind >= 0 && kind < KIND_COUNT;
      const int fields = real ? walked[owner][kind] : 0;
      REQUIRE(a.Get_number_of_fields(kind, owner) == fields,
              "fields of kind " << kind << " of owner " << owner << ": " << a.Get_number_of_fields(kind, owner)
                                << " kept, " << fields << " walked");
      REQUIRE(a.Get_number_of_buildings(kind, owner) == (isBuilding(kind) ? fields : 0),
              "buildings of kind " << kind << " of owner " << owner << ": " << a.Get_number_of_buildings(kind, owner)
                                   << " kept, " << fields << " walked");
    }
  }
  return ::testing::AssertionSuccess();
}

// Everything a player, the opponent, the drawing or a save can see; with `corner` the fields only
// where the random play builds (the rest is meadow, checked now and then in full).
::testing::AssertionResult compare(Insel& a, Insel& b, bool corner = false) {
  for (int x = 0; x < ISLAND_SIDE; x++) {
    for (int y = 0; y < ISLAND_SIDE; y++) {
      if (corner && !(inPlay(x) && inPlay(y))) continue;
      Feld* f = a.Get_feld(x, y);
      Feld* g = b.Get_feld(x, y);
      REQUIRE(a.Get_kind(x, y) == b.Get_kind(x, y) && f->Get_owner() == g->Get_owner(), "kind or owner at " << wo(x, y));
      REQUIRE(f->Get_arbeiter() == g->Get_arbeiter() && f->Get_max_arbeiter() == g->Get_max_arbeiter(),
             "count at " << wo(x, y) << ": " << f->Get_arbeiter() << " vs " << g->Get_arbeiter());
      REQUIRE(lockstep(f->Get_kasse(), g->Get_kasse()) && lockstep(f->Get_zwischenlager(), g->Get_zwischenlager()) &&
                 lockstep(f->Get_verkaufspreis(), g->Get_verkaufspreis()) && lockstep(f->getproduktion(), g->getproduktion()),
             "cash, stock or price at " << wo(x, y));
      REQUIRE(f->Get_needsRefresh() == g->Get_needsRefresh(), "cycle at " << wo(x, y) << ": " << f->Get_needsRefresh() << " vs " << g->Get_needsRefresh());
      const Animation* s = f->Peek_ani();
      const Animation* t = g->Peek_ani();
      REQUIRE(s->Get_curFrame() == t->Get_curFrame() && s->Get_needsRefresh() == t->Get_needsRefresh() &&
                 s->Is_animating() == t->Is_animating(),
             "sprite at " << wo(x, y) << ": frame " << s->Get_curFrame() << "/" << t->Get_curFrame() << ", due "
                          << s->Get_needsRefresh() << "/" << t->Get_needsRefresh() << ", running "
                          << s->Is_animating() << "/" << t->Is_animating());
    }
  }
  REQUIRE(a.Get_einkommen() == b.Get_einkommen() && a.Get_miete() == b.Get_miete() &&
             a.Get_grundsteuer() == b.Get_grundsteuer() && a.Get_ki_einkommen() == b.Get_ki_einkommen() &&
             a.Get_ki_miete() == b.Get_ki_miete() && a.Get_ki_grundsteuer() == b.Get_ki_grundsteuer(),
         "levers");
  auto r = compareStocks(a.give_lager(), b.give_lager(), "owner 1");
  if (r) r = compareStocks(a.give_ki_lager(), b.give_ki_lager(), "owner 2");
  if (r) r = countsAgree(a);
  if (r) r = countsAgree(b);
  if (r) r = comparePeople(*a.Give_einwohner(), *b.Give_einwohner());
  if (r) r = comparePeople(*a.Give_ki_einwohner(), *b.Give_ki_einwohner());
  return r;
}

// The residents a work step visits, for both owners: the step's set in index order against the
// sort the step used to do and against the plain walk. `seen` counts the records compared.
::testing::AssertionResult dueOrderAgrees(Insel& insel, long& seen) {
  const int now = clockCounter.load();
  for (Einwohner* e : {insel.Give_einwohner(), insel.Give_ki_einwohner()}) {
    const std::vector<int> sorted = PopulationReference::dueBySort(*e, now);
    REQUIRE(sorted == PopulationReference::dueByWalk(*e, now), "owner " << e->Get_owner() << ": the sort is not the walk");
    const std::vector<int> visited = PopulationReference::dueInStep(*e, now);
    REQUIRE(visited == sorted, "owner " << e->Get_owner() << ": " << visited.size() << " residents visited, "
                                        << sorted.size() << " sorted, first difference at position "
                                        << (std::mismatch(visited.begin(), visited.end(), sorted.begin(), sorted.end()).first - visited.begin()));
    seen += static_cast<long>(sorted.size());
  }
  return ::testing::AssertionSuccess();
}

// Two islands on one configuration: `current` runs the game's step, `old` the plain walks.
class Twins {
 public:
  explicit Twins(const std::string& ini) : game(ini), old(new Insel(nullptr)) {}
  ~Twins() { delete old; }
  Insel& current() { return game.insel(); }

  // The same action on both islands, each with the same random numbers.
  void both(const std::function<void(Insel&)>& act) {
    const unsigned seed = seeds();
    std::srand(seed);
    act(current());
    std::srand(seed);
    act(*old);
  }
  // The game's operation on one island and the plain walk's on the other, with the same numbers.
  void pair(const std::function<void(Insel&)>& onCurrent, const std::function<void(Insel&)>& onOld) {
    const unsigned seed = seeds();
    std::srand(seed);
    onCurrent(current());
    std::srand(seed);
    onOld(*old);
  }
  void step() {
    const unsigned seed = seeds();
    std::srand(seed);
    current().tick();
    std::srand(seed);
    referenceTick(*old);
  }
  // Saves the game's island and loads the file into both, as the menu does (clock at 0).
  void loadBoth() {
    ASSERT_TRUE(writeSaveFile(&current(), "data/twin.sav", "twin"));
    clockCounter = 0;
    // Huts wait a random time when they are built, also by the loader.
    const unsigned seed = seeds();
    std::srand(seed);
    ASSERT_TRUE(open(&current(), "data/twin.sav"));
    std::srand(seed);
    ASSERT_TRUE(open(old, "data/twin.sav"));
  }

  IslandGame game;
  Insel* old;
  std::mt19937 seeds{12345};
};

std::string bustlingIni() {
  return economyIni({{"holz", "400"}, {"erz", "200"}, {"nahrung", "60"}, {"gold", "600"}, {"einkommen", "6"},
                     {"miete", "2"}, {"grundsteuer", "3"}, {"haus_max_arbeiter", "3"},
                     {"markthaus_max_arbeiter", "2"}, {"farm_max_arbeiter", "3"}, {"lumberjackshut_max_arbeiter", "2"},
                     {"erzmine_max_arbeiter", "2"}, {"goldmine_max_arbeiter", "3"}, {"farm_produktion", "4"},
                     {"goldmine_produktion", "12"}, {"farm_kasse", "40"}});
}

struct Counters {
  int builds = 0, demolitions = 0, loads = 0, hunger = 0, clockJumps = 0, maxPeople = 0, deaths = 0;
  long due = 0;  // residents whose visiting order was compared
};

// Random play by both owners in a corner of the island: builds, demolitions, every lever, empty
// food stores, clock jumps forward and back, sprites taken out, saves loaded; compared after
// every step.
void play(unsigned seed, int steps, Counters& z) {
  Twins twins(bustlingIni());
  std::mt19937 rng(seed);
  twins.seeds.seed(seed);
  auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
  auto place = [&]() { return rng() % 50 == 0 ? 127 : static_cast<int>(rng() % 16); };
  // A small town for each owner to start from: houses, a road, workplaces of every kind.
  twins.both([&](Insel& i) {
    for (short o = 1; o <= 2; o++) {
      Lager* l = o == 1 ? i.give_lager() : i.give_ki_lager();
      l->setgold(3000, 0);
      const int y0 = o == 1 ? 1 : 9;
      for (int x = 0; x < 16; x++) {
        i.build_feldweg(x, y0 + 1, l, o);
        if (x % 2 == 0) i.build_haus(x, y0, l, o);
        buildKind(i, 1 + x % 6 == KIND_HAUS ? KIND_MARKTHAUS : 1 + x % 6, x, y0 + 2, l, o);
      }
    }
  });
  int now = 0;
  for (int k = 0; k < steps; k++) {
    const short owner = static_cast<short>(1 + rng() % 2);
    if (chance(40)) {
      // Newcomers are rare on a small island: more placement calls than the steps make.
      twins.pair(
          [&](Insel& i) {
            Einwohner& e = owner == 1 ? *i.Give_einwohner() : *i.Give_ki_einwohner();
            for (int n = 0; n < 30; n++) e.Find_a_place_to_live(), e.Find_a_place_to_work();
          },
          [&](Insel& i) {
            Einwohner& e = owner == 1 ? *i.Give_einwohner() : *i.Give_ki_einwohner();
            for (int n = 0; n < 30; n++) PopulationReference::live(e), PopulationReference::work(e);
          });
    }
    if (chance(8)) {
      const int kind = 1 + static_cast<int>(rng() % 7);
      const int x = place(), y = place();
      twins.both([&](Insel& i) {
        z.builds += buildKind(i, kind, x, y, owner == 1 ? i.give_lager() : i.give_ki_lager(), owner);
      });
    }
    if (chance(2)) {
      const int x = place(), y = place();
      twins.both([&](Insel& i) { i.Destroy_feld(x, y, owner, nullptr); });
      z.demolitions++;
    }
    if (chance(3)) {
      const int p = rng() % 2 ? 1 : -1;
      const int whichKind = static_cast<int>(rng() % 7);
      const int value = static_cast<int>(rng() % 12);
      twins.both([&](Insel& i) {
        switch (whichKind) {
          case 0: i.inc_dec_einkommen(p); break;
          case 1: i.inc_dec_miete(p); break;
          case 2: i.inc_dec_grundsteuer(p); break;
          case 3: i.inc_dec_preis_nahrung(p); break;
          case 4: i.Set_ki_einkommen(value, 0); break;
          case 5: i.Set_ki_miete(value, 0); break;
          default: i.Set_ki_grundsteuer(value, 0); break;
        }
      });
    }
    if (chance(1)) {
      twins.both([&](Insel& i) { (owner == 1 ? i.give_lager() : i.give_ki_lager())->setnahrung(0, 0); });
      z.hunger++;
    }
    if (chance(2)) {
      // Someone looks at a sprite through the handle that may change it.
      const int x = place(), y = place();
      twins.current().Get_feld(x, y)->Get_ani();
    }
    if (rng() % 1000 == 0) {
      twins.loadBoth();
      now = 0;
      z.loads++;
    }
    const int r = static_cast<int>(rng() % 400);
    if (r == 0) {
      now += 150;  // a long pause: everything catches up one step at a time
    } else if (r == 1 && now > 60) {
      now -= 60;  // the clock set back without a load
      z.clockJumps++;
    } else if (k % 3 == 0) {
      now++;
    }
    clockCounter = now;
    const int before = twins.current().Give_einwohner()->Get_anzahl_einwohner() + twins.current().Give_ki_einwohner()->Get_anzahl_einwohner();
    ASSERT_TRUE(dueOrderAgrees(twins.current(), z.due)) << "seed " << seed << ", before step " << k;
    twins.step();
    const int after = twins.current().Give_einwohner()->Get_anzahl_einwohner() + twins.current().Give_ki_einwohner()->Get_anzahl_einwohner();
    if (after < before) z.deaths++;  // residents died in the step
    z.maxPeople = std::max(z.maxPeople, twins.current().Give_einwohner()->Get_anzahl_einwohner());
    ASSERT_TRUE(compare(twins.current(), *twins.old, k % 50 != 0)) << "seed " << seed << ", after step " << k;
  }
}

TEST(FastPath, RandomPlayAgreesWithThePlainWalks) {
  Counters z;
  for (unsigned seed : {1u, 2u}) {
    play(seed, 2000, z);
    if (HasFatalFailure()) return;
  }
  // The play reached what it is meant to cover.
  EXPECT_GT(z.builds, 100);
  EXPECT_GT(z.demolitions, 50);
  EXPECT_GT(z.hunger, 20);
  EXPECT_GE(z.maxPeople, 20);
  EXPECT_GT(z.deaths, 10);
  EXPECT_GT(z.clockJumps, 3);
  EXPECT_GT(z.due, 1000);
}

TEST(FastPath, ASavedGameLoadedIntoBothAgrees) {
  Counters z;
  // A seed whose play loads saves on the way (checked below).
  play(7, 3000, z);
  EXPECT_GT(z.loads, 0);
}

// The full island with every record of both owners in use: all residents fall due in the first
// step after loading, houses keep room while no record is free, then evictions free records.
TEST(FastPath, FullIslandWithEveryRecordInUseAgrees) {
  Twins twins(economyIni({{"haus_max_arbeiter", "4"}}));
  const int full = Einwohner::MAX_EINWOHNER;
  std::srand(3);
  buildFullIsland(twins.current(), full);
  ASSERT_EQ(twins.current().Give_einwohner()->Get_anzahl_einwohner(), full);
  ASSERT_EQ(twins.current().Give_ki_einwohner()->Get_anzahl_einwohner(), full);
  twins.loadBoth();
  int most = 0, cycles = 0;
  long due = 0;
  // One clock count a step, past clock 100, where every resident and building falls due again.
  for (int k = 0; k < 110; k++) {
    clockCounter = k;
    if (k == 30) {
      for (int x : {5, 70})
        twins.both([&](Insel& i) { i.Destroy_feld(x, 0, x < 64 ? 1 : 2, nullptr); });
      // Newcomers into the freed beds at a wage of 0: with empty purses they die in the next
      // step, though they are not due for 100 counts.
      const int wage[2] = {twins.current().Get_einkommen(), twins.current().Get_ki_einkommen()};
      twins.both([&](Insel& i) { i.Set_einkommen(0, 0), i.Set_ki_einkommen(0, 0); });
      auto arrive = [&](Insel& i, int (*live)(Einwohner&)) {
        for (int n = 0; n < 20; n++) live(*i.Give_einwohner()), live(*i.Give_ki_einwohner());
      };
      twins.pair([&](Insel& i) { arrive(i, [](Einwohner& e) { return e.Find_a_place_to_live(); }); },
                 [&](Insel& i) { arrive(i, PopulationReference::live); });
      twins.both([&](Insel& i) { i.Set_einkommen(wage[0], 0), i.Set_ki_einkommen(wage[1], 0); });
      int doomed = 0;
      for (Einwohner* e : {twins.current().Give_einwohner(), twins.current().Give_ki_einwohner()})
        for (int r : PopulationReference::dueByWalk(*e, k))
          doomed += e->Get_identity(r).needsRefresh > k;
      EXPECT_GT(doomed, 2);  // of the 8 beds freed
    }
    ASSERT_TRUE(dueOrderAgrees(twins.current(), due)) << "before step " << k;
    twins.step();
    most = std::max(most, twins.current().Get_scheduler().Get_visited());
    cycles = std::max(cycles, twins.current().Get_scheduler().Get_cycles());
    ASSERT_TRUE(compare(twins.current(), *twins.old)) << "after step " << k;
  }
  EXPECT_GT(most, 5000);    // the first step visited the whole built island
  EXPECT_GT(cycles, 5000);  // at clock 100 grouped buildings ran their cycles alone
  EXPECT_GT(due, 2 * 2 * full - 1000);  // every record of both owners at clock 0 and at 100, less the evicted
  EXPECT_GT(twins.current().Get_scheduler().Get_grouped(), 10000);  // and later its sprites went in groups
  EXPECT_TRUE(checkIslandInvariants(twins.current()));
}

}  // namespace
