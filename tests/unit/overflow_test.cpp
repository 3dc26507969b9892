// Settings, scripts and saves may hold any number: the economy's arithmetic neither traps nor
// overflows, and gives the usual results wherever nothing overflows.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "economy_fixture.h"
#include "frame/util.h"
#include "population/einwohner.h"
#include "support/invariants.h"
#include "world/objects.h"
#include "island/island.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

const int FARM_X = 4, FARM_Y = 4;

// One cycle of land tax from a farm with `arbeiter` workers; returns the owner's gold gained.
double taxOfOneCycle(const char* rate, const char* places, int arbeiter) {
  IslandGame game(economyIni({{"grundsteuer", rate}, {"farm_max_arbeiter", places}}));
  Insel& insel = game.insel();
  EXPECT_EQ(insel.build_farm(FARM_X, FARM_Y, insel.give_lager(), 1), 1);
  insel.Get_feld(FARM_X, FARM_Y)->Set_arbeiter(arbeiter, 0);
  const double before = insel.give_lager()->getgold();
  clockCounter = 100;
  insel.tick();
  return insel.give_lager()->getgold() - before;
}

}  // namespace

TEST(Overflow, LandTaxIsTotalForAnyRateAndCount) {
  startHeadlessAllegro();
  // The usual rule: whole multiples of rate / places per worker.
  EXPECT_EQ(taxOfOneCycle("6", "4", 2), 2.0);
  EXPECT_EQ(taxOfOneCycle("7", "3", 3), 6.0);
  EXPECT_EQ(taxOfOneCycle("5", "0", 0), 0.0);
  // INT_MIN / -1 (255 places read back as -1) trapped the game at its first tax cycle.
  EXPECT_EQ(taxOfOneCycle("-2147483648", "255", 0), 0.0);
  EXPECT_EQ(taxOfOneCycle("-2147483648", "255", 1), 2147483648.0);
}

TEST(Overflow, PriceFormulaSumsWagesWithoutOverflow) {
  EXPECT_NEAR(Preiskalkulation(2, 10, 6, 4.0f), 3.38f, 1e-5);
  const float huge = Preiskalkulation(2, INT_MAX, 1, 5.0f);
  EXPECT_TRUE(std::isfinite(huge));
  EXPECT_FLOAT_EQ(huge, static_cast<float>((1.0 + 2.0 * INT_MAX) / 10.0 * 1.04));
  EXPECT_FLOAT_EQ(Preiskalkulation(0, INT_MAX, INT_MAX, 1.0f), static_cast<float>(2.0 * INT_MAX * 1.04));
}

TEST(Overflow, LeversSaturateInsteadOfWrapping) {
  startHeadlessAllegro();
  IslandGame game(economyIni());
  Insel& insel = game.insel();
  struct Case {
    int p, i, expected;
  } cases[] = {{2000000000, 1, 2000000010}, {2000000000, 1, INT_MAX}, {5, -1, INT_MAX - 5}, {-5, 0, 0}, {7, 0, 7}};
  for (const Case& f : cases) {
    insel.Set_ki_einkommen(f.p, f.i);
    EXPECT_EQ(insel.Get_ki_einkommen(), f.expected) << f.p << " " << f.i;
    EXPECT_EQ(insel.Give_ki_einwohner()->Get_einkommen(), f.expected);
  }
  EXPECT_EQ(saturated(1e300), INT_MAX);
  EXPECT_EQ(saturated(-1e300), INT_MIN);
  EXPECT_EQ(saturated(NAN), 0);
  EXPECT_EQ(saturated(-2.9), -2);
}

TEST(Overflow, PursesSaturateAtHugeWagesRentsAndPrices) {
  startHeadlessAllegro();
  IslandGame game(economyIni());
  Insel& insel = game.insel();
  Lager* stock = insel.give_lager();
  ASSERT_EQ(insel.build_haus(2, 2, stock, 1), 1);
  ASSERT_EQ(insel.build_farm(3, 2, stock, 1), 1);
  Einwohner& pop = *insel.Give_einwohner();
  addResident(pop);
  if (HasFatalFailure()) return;
  ASSERT_NE(pop.Get_identity(0).arbeitsplatz_x, -1);
  insel.Get_feld(3, 2)->Set_kasse(1e18, 0);

  // Each work step: the wage in, then rent and food out.
  pop.Set_einkommen(INT_MAX, 0);
  pop.Set_miete(0, 0);
  for (int step = 1; step <= 3; step++) {
    clockCounter = 100 * step;
    pop.Arbeiten(stock);
  }
  EXPECT_EQ(pop.Get_identity(0).geldbeutel, INT_MAX - 2);  // capped, less two meals at 2
  pop.Set_einkommen(0, 0);
  pop.Set_preis_nahrung(INT_MAX, 0);
  stock->setnahrung(0, 0);  // no food: twice the price
  clockCounter = 400;
  pop.Arbeiten(stock);
  EXPECT_EQ(pop.Get_anzahl_einwohner(), 0);  // the purse ran out at once, without wrapping around
  EXPECT_TRUE(checkIslandInvariants(insel));
  clockCounter = 0;
}
