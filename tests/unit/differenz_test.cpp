// The game's step against the plain walks: two islands fed the same inputs and random numbers
// must agree in every record, building value, sprite, stock, price and count after every step.
#include "economy_fixture.h"
#include "frame/util.h"
#include "gfx/graphics.h"
#include "population/einwohner.h"
#include "saves/saves.h"
#include "support/invariants.h"
#include "support/referenz.h"
#include "world/objects.h"
#include "world/takt.h"
#include "world/vollausbau.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>

namespace {

template <typename T>
bool gleich(T a, T b) {
  return std::memcmp(&a, &b, sizeof a) == 0;  // bit for bit, so NaN equals NaN and -0 is not 0
}

std::string wo(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

#define PRUEFE(bedingung, was)                                   \
  do {                                                           \
    if (!(bedingung)) return ::testing::AssertionFailure() << was; \
  } while (0)

::testing::AssertionResult vergleicheLeute(Einwohner& a, Einwohner& b) {
  const std::string o = "owner " + std::to_string(a.Get_owner()) + ": ";
  PRUEFE(a.Get_anzahl_einwohner() == b.Get_anzahl_einwohner(), o << "residents " << a.Get_anzahl_einwohner() << " vs " << b.Get_anzahl_einwohner());
  PRUEFE(a.Get_anzahl_arbeitslose() == b.Get_anzahl_arbeitslose(), o << "unemployed");
  PRUEFE(gleich(a.Get_quality(), b.Get_quality()), o << "quality " << a.Get_quality() << " vs " << b.Get_quality());
  PRUEFE(gleich(a.Get_preis_nahrung(), b.Get_preis_nahrung()), o << "food price " << a.Get_preis_nahrung() << " vs " << b.Get_preis_nahrung());
  PRUEFE(a.Get_einkommen() == b.Get_einkommen() && a.Get_miete() == b.Get_miete(), o << "wage or rent");
  const auto& la = a.Get_buildingList();
  const auto& lb = b.Get_buildingList();
  PRUEFE(la.size() == lb.size(), o << "list length");
  for (auto i = la.begin(), j = lb.begin(); i != la.end(); ++i, ++j)
    PRUEFE((*i)->get_feld_x() == (*j)->get_feld_x() && (*i)->get_feld_y() == (*j)->get_feld_y(), o << "list order");
  for (int i = 0; i < Einwohner::MAX_EINWOHNER; i++) {
    const Einwohner::Identity& r = a.Get_identity(i);
    const Einwohner::Identity& s = b.Get_identity(i);
    PRUEFE(r.needsRefresh == s.needsRefresh && r.geldbeutel == s.geldbeutel && r.arbeitsplatz_x == s.arbeitsplatz_x &&
               r.arbeitsplatz_y == s.arbeitsplatz_y && r.wohnort_x == s.wohnort_x && r.wohnort_y == s.wohnort_y,
           o << "record " << i << ": due " << r.needsRefresh << "/" << s.needsRefresh << ", purse " << r.geldbeutel
             << "/" << s.geldbeutel << ", work " << wo(r.arbeitsplatz_x, r.arbeitsplatz_y) << "/"
             << wo(s.arbeitsplatz_x, s.arbeitsplatz_y) << ", home " << wo(r.wohnort_x, r.wohnort_y) << "/"
             << wo(s.wohnort_x, s.wohnort_y));
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult vergleicheLager(Lager* a, Lager* b, const char* wer) {
  PRUEFE(gleich(a->getholz(), b->getholz()) && gleich(a->geterz(), b->geterz()) &&
             gleich(a->getnahrung(), b->getnahrung()) && gleich(a->getgold(), b->getgold()),
         wer << " stock: gold " << a->getgold() << " vs " << b->getgold());
  return ::testing::AssertionSuccess();
}

bool imSpiel(int v) { return v < 16 || v == 127; }

// Everything a player, the opponent, the drawing or a save can see; with `ecke` the fields only
// where the random play builds (the rest is meadow, checked now and then in full).
::testing::AssertionResult vergleiche(Insel& a, Insel& b, bool ecke = false) {
  for (int x = 0; x < INSEL_SIZE; x++) {
    for (int y = 0; y < INSEL_SIZE; y++) {
      if (ecke && !(imSpiel(x) && imSpiel(y))) continue;
      Feld* f = a.Get_feld(x, y);
      Feld* g = b.Get_feld(x, y);
      PRUEFE(a.Get_kind(x, y) == b.Get_kind(x, y) && f->Get_owner() == g->Get_owner(), "kind or owner at " << wo(x, y));
      PRUEFE(f->Get_arbeiter() == g->Get_arbeiter() && f->Get_max_arbeiter() == g->Get_max_arbeiter(),
             "count at " << wo(x, y) << ": " << f->Get_arbeiter() << " vs " << g->Get_arbeiter());
      PRUEFE(gleich(f->Get_kasse(), g->Get_kasse()) && gleich(f->Get_zwischenlager(), g->Get_zwischenlager()) &&
                 gleich(f->Get_verkaufspreis(), g->Get_verkaufspreis()) && gleich(f->getproduktion(), g->getproduktion()),
             "cash, stock or price at " << wo(x, y));
      PRUEFE(f->Get_needsRefresh() == g->Get_needsRefresh(), "cycle at " << wo(x, y) << ": " << f->Get_needsRefresh() << " vs " << g->Get_needsRefresh());
      const Animation* s = f->Zeige_ani();
      const Animation* t = g->Zeige_ani();
      PRUEFE(s->Get_curFrame() == t->Get_curFrame() && s->Get_needsRefresh() == t->Get_needsRefresh() &&
                 s->Is_animating() == t->Is_animating(),
             "sprite at " << wo(x, y) << ": frame " << s->Get_curFrame() << "/" << t->Get_curFrame() << ", due "
                          << s->Get_needsRefresh() << "/" << t->Get_needsRefresh() << ", running "
                          << s->Is_animating() << "/" << t->Is_animating());
    }
  }
  PRUEFE(a.Get_einkommen() == b.Get_einkommen() && a.Get_miete() == b.Get_miete() &&
             a.Get_grundsteuer() == b.Get_grundsteuer() && a.Get_ki_einkommen() == b.Get_ki_einkommen() &&
             a.Get_ki_miete() == b.Get_ki_miete() && a.Get_ki_grundsteuer() == b.Get_ki_grundsteuer(),
         "levers");
  auto r = vergleicheLager(a.give_lager(), b.give_lager(), "owner 1");
  if (r) r = vergleicheLager(a.give_ki_lager(), b.give_ki_lager(), "owner 2");
  if (r) r = vergleicheLeute(*a.Give_einwohner(), *b.Give_einwohner());
  if (r) r = vergleicheLeute(*a.Give_ki_einwohner(), *b.Give_ki_einwohner());
  return r;
}

// Two islands on one configuration: `neu` runs the game's step, `alt` the plain walks.
class Zwillinge {
 public:
  explicit Zwillinge(const std::string& ini) : game(ini), alt(new Insel(nullptr)) {}
  ~Zwillinge() { delete alt; }
  Insel& neu() { return game.insel(); }

  // The same action on both islands, each with the same random numbers.
  void beide(const std::function<void(Insel&)>& tun) {
    const unsigned saat = zufall();
    std::srand(saat);
    tun(neu());
    std::srand(saat);
    tun(*alt);
  }
  // The game's operation on one island and the plain walk's on the other, with the same numbers.
  void paar(const std::function<void(Insel&)>& neuTun, const std::function<void(Insel&)>& altTun) {
    const unsigned saat = zufall();
    std::srand(saat);
    neuTun(neu());
    std::srand(saat);
    altTun(*alt);
  }
  void schritt() {
    const unsigned saat = zufall();
    std::srand(saat);
    neu().tick();
    std::srand(saat);
    referenzTick(*alt);
  }
  // Saves the game's island and loads the file into both, as the menu does (clock at 0).
  void ladeBeide() {
    ASSERT_TRUE(schreibeSpielstand(&neu(), "data/zwilling.sav", "zwilling"));
    clockCounter = 0;
    // Huts wait a random time when they are built, also by the loader.
    const unsigned saat = zufall();
    std::srand(saat);
    ASSERT_TRUE(open(&neu(), "data/zwilling.sav"));
    std::srand(saat);
    ASSERT_TRUE(open(alt, "data/zwilling.sav"));
  }

  IslandGame game;
  Insel* alt;
  std::mt19937 zufall{12345};
};

std::string geschaeftigIni() {
  return economyIni({{"holz", "400"}, {"erz", "200"}, {"nahrung", "60"}, {"gold", "600"}, {"einkommen", "6"},
                     {"miete", "2"}, {"grundsteuer", "3"}, {"haus_max_arbeiter", "3"},
                     {"markthaus_max_arbeiter", "2"}, {"farm_max_arbeiter", "3"}, {"lumberjackshut_max_arbeiter", "2"},
                     {"erzmine_max_arbeiter", "2"}, {"goldmine_max_arbeiter", "3"}, {"farm_produktion", "4"},
                     {"goldmine_produktion", "12"}, {"farm_kasse", "40"}});
}

struct Zaehler {
  int bauten = 0, abrisse = 0, ladungen = 0, hunger = 0, ruecksprung = 0, maxLeute = 0, tode = 0;
};

// Random play by both owners in a corner of the island: builds, demolitions, every lever, empty
// food stores, clock jumps forward and back, sprites taken out, saves loaded; compared after
// every step.
void spiele(unsigned saat, int schritte, Zaehler& z) {
  Zwillinge zw(geschaeftigIni());
  std::mt19937 rng(saat);
  zw.zufall.seed(saat);
  auto chance = [&](int prozent) { return static_cast<int>(rng() % 100) < prozent; };
  auto ort = [&]() { return rng() % 50 == 0 ? 127 : static_cast<int>(rng() % 16); };
  // A small town for each owner to start from: houses, a road, workplaces of every kind.
  zw.beide([&](Insel& i) {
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
  int uhr = 0;
  for (int k = 0; k < schritte; k++) {
    const short owner = static_cast<short>(1 + rng() % 2);
    if (chance(40)) {
      // Newcomers are rare on a small island: more placement calls than the steps make.
      zw.paar(
          [&](Insel& i) {
            Einwohner& e = owner == 1 ? *i.Give_einwohner() : *i.Give_ki_einwohner();
            for (int n = 0; n < 30; n++) e.Find_a_place_to_live(), e.Find_a_place_to_work();
          },
          [&](Insel& i) {
            Einwohner& e = owner == 1 ? *i.Give_einwohner() : *i.Give_ki_einwohner();
            for (int n = 0; n < 30; n++) EinwohnerReferenz::live(e), EinwohnerReferenz::work(e);
          });
    }
    if (chance(8)) {
      const int kind = 1 + static_cast<int>(rng() % 7);
      const int x = ort(), y = ort();
      zw.beide([&](Insel& i) {
        z.bauten += buildKind(i, kind, x, y, owner == 1 ? i.give_lager() : i.give_ki_lager(), owner);
      });
    }
    if (chance(2)) {
      const int x = ort(), y = ort();
      zw.beide([&](Insel& i) { i.Destroy_feld(x, y, owner, nullptr); });
      z.abrisse++;
    }
    if (chance(3)) {
      const int p = rng() % 2 ? 1 : -1;
      const int welcher = static_cast<int>(rng() % 7);
      const int wert = static_cast<int>(rng() % 12);
      zw.beide([&](Insel& i) {
        switch (welcher) {
          case 0: i.inc_dec_einkommen(p); break;
          case 1: i.inc_dec_miete(p); break;
          case 2: i.inc_dec_grundsteuer(p); break;
          case 3: i.inc_dec_preis_nahrung(p); break;
          case 4: i.Set_ki_einkommen(wert, 0); break;
          case 5: i.Set_ki_miete(wert, 0); break;
          default: i.Set_ki_grundsteuer(wert, 0); break;
        }
      });
    }
    if (chance(1)) {
      zw.beide([&](Insel& i) { (owner == 1 ? i.give_lager() : i.give_ki_lager())->setnahrung(0, 0); });
      z.hunger++;
    }
    if (chance(2)) {
      // Someone looks at a sprite through the handle that may change it.
      const int x = ort(), y = ort();
      zw.neu().Get_feld(x, y)->Get_ani();
    }
    if (rng() % 1000 == 0) {
      zw.ladeBeide();
      uhr = 0;
      z.ladungen++;
    }
    const int r = static_cast<int>(rng() % 400);
    if (r == 0) {
      uhr += 150;  // a long pause: everything catches up one step at a time
    } else if (r == 1 && uhr > 60) {
      uhr -= 60;  // the clock set back without a load
      z.ruecksprung++;
    } else if (k % 3 == 0) {
      uhr++;
    }
    clockCounter = uhr;
    const int vorher = zw.neu().Give_einwohner()->Get_anzahl_einwohner() + zw.neu().Give_ki_einwohner()->Get_anzahl_einwohner();
    zw.schritt();
    const int nachher = zw.neu().Give_einwohner()->Get_anzahl_einwohner() + zw.neu().Give_ki_einwohner()->Get_anzahl_einwohner();
    if (nachher < vorher) z.tode++;  // residents died in the step
    z.maxLeute = std::max(z.maxLeute, zw.neu().Give_einwohner()->Get_anzahl_einwohner());
    ASSERT_TRUE(vergleiche(zw.neu(), *zw.alt, k % 50 != 0)) << "seed " << saat << ", after step " << k;
  }
}

TEST(Differenz, RandomPlayAgreesWithThePlainWalks) {
  Zaehler z;
  for (unsigned saat : {1u, 2u}) {
    spiele(saat, 2000, z);
    if (HasFatalFailure()) return;
  }
  // The play reached what it is meant to cover.
  EXPECT_GT(z.bauten, 100);
  EXPECT_GT(z.abrisse, 50);
  EXPECT_GT(z.hunger, 20);
  EXPECT_GE(z.maxLeute, 20);
  EXPECT_GT(z.tode, 10);
  EXPECT_GT(z.ruecksprung, 3);
}

TEST(Differenz, ASavedGameLoadedIntoBothAgrees) {
  Zaehler z;
  // A seed whose play loads saves on the way (checked below).
  spiele(7, 3000, z);
  EXPECT_GT(z.ladungen, 0);
}

// The full island with every record of both owners in use: all residents fall due in the first
// step after loading, houses keep room while no record is free, then evictions free records.
TEST(Differenz, FullIslandWithEveryRecordInUseAgrees) {
  Zwillinge zw(economyIni({{"haus_max_arbeiter", "4"}}));
  const int voll = Einwohner::MAX_EINWOHNER;
  std::srand(3);
  baueVolleInsel(zw.neu(), voll);
  ASSERT_EQ(zw.neu().Give_einwohner()->Get_anzahl_einwohner(), voll);
  ASSERT_EQ(zw.neu().Give_ki_einwohner()->Get_anzahl_einwohner(), voll);
  zw.ladeBeide();
  int most = 0, zyklen = 0;
  // One clock count a step, past clock 100, where every resident and building falls due again.
  for (int k = 0; k < 110; k++) {
    clockCounter = k;
    if (k == 30)
      for (int x : {5, 70})
        zw.beide([&](Insel& i) { i.Destroy_feld(x, 0, x < 64 ? 1 : 2, nullptr); });
    zw.schritt();
    most = std::max(most, zw.neu().Get_takt().Get_besucht());
    zyklen = std::max(zyklen, zw.neu().Get_takt().Get_zyklen());
    ASSERT_TRUE(vergleiche(zw.neu(), *zw.alt)) << "after step " << k;
  }
  EXPECT_GT(most, 5000);    // the first step visited the whole built island
  EXPECT_GT(zyklen, 5000);  // at clock 100 grouped buildings ran their cycles alone
  EXPECT_GT(zw.neu().Get_takt().Get_gruppiert(), 10000);  // and later its sprites went in groups
  EXPECT_TRUE(checkIslandInvariants(zw.neu()));
}

}  // namespace
