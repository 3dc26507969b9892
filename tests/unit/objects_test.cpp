// Goods stocks, the price formula and the field objects: values, accessors, production cycle, land tax.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "economy_fixture.h"
#include "frame/util.h"
#include "gfx/graphics.h"
#include "support/invariants.h"
#include "world/objects.h"
#include "island/island.h"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

// Compilation stops here if Feld loses its virtual destructor, because deleting a derived building
// through a Feld* would then be undefined behaviour.
static_assert(std::has_virtual_destructor<Feld>::value, "fields are deleted through Feld*");

// Mode 0 replaces the old value, 1 adds, -1 subtracts, and any other mode returns the old value
// unchanged: (10, 3, 1) gives 13, while modes 2 and -2 leave 10.
TEST(SetVariable, SetsAddsSubtractsAndIgnoresOtherModes) {
  EXPECT_EQ(Set_variable(10, 3, 0), 3);
  EXPECT_EQ(Set_variable(10, 3, 1), 13);
  EXPECT_EQ(Set_variable(10, 3, -1), 7);
  EXPECT_EQ(Set_variable(10, 3, 2), 10);
  EXPECT_EQ(Set_variable(10, 3, -2), 10);
}

TEST(Preiskalkulation, CoversWagesAndTaxPerUnitPlusFourPercent) {
  // The price is (workers × wage + tax) / (production × workers) plus four percent: (2 × 10 + 6) /
  // (4 × 2) = 3.25, and 3.25 × 1.04 = 3.38.
  EXPECT_FLOAT_EQ(Preiskalkulation(2, 10, 6, 4.0f), 3.38f);
  // Bit for bit the single-precision steps: integer numerator, float denominator, float result.
  EXPECT_EQ(Preiskalkulation(3, 7, 5, 2.5f), static_cast<float>(26 / 7.5f) * 1.04f);
  // No workers: priced as if one worked.
  EXPECT_FLOAT_EQ(Preiskalkulation(0, 10, 6, 4.0f), 16.0f / 4.0f * 1.04f);
  // A production of zero divides by zero in floating point, so the price comes out infinite
  // instead of trapping.
  EXPECT_TRUE(std::isinf(Preiskalkulation(2, 10, 6, 0.0f)));
}

// Each test builds a fresh game from these settings. The eight ore-mine workplaces, zero gold-mine
// workplaces and 200 lumberjack workplaces each drive one edge case further down.
class FieldObjects : public ::testing::Test {
 protected:
  // The general std_ values are what a kind falls back to when it has no key of its own; the
  // farm's 4 and 100 are the values read as its own.
  FieldObjects()
      : game(economyIni({{"std_zwischenlager", "7"},
                         {"std_verkaufspreis", "3"},
                         {"farm_produktion", "4"},
                         {"farm_max_arbeiter", "4"},
                         {"farm_kasse", "100"},
                         {"erzmine_max_arbeiter", "8"},
                         {"goldmine_max_arbeiter", "0"},
                         {"lumberjackshut_max_arbeiter", "200"},
                         {"holz", "300"},
                         {"erz", "200"},
                         {"nahrung", "100"},
                         {"gold", "5000"}})),
        insel(game.insel()) {}

  // Places a building for `owner` at the current clock and returns it.
  Feld* place(int kind, int x, int y, short owner = 1) {
    // Owner 1 builds from the player's stock and any other owner from the opponent's. buildKind
    // returns 1 when the building was placed.
    Lager* stock = owner == 1 ? insel.give_lager() : insel.give_ki_lager();
    EXPECT_EQ(buildKind(insel, kind, x, y, stock, owner), 1);
    return insel.Get_feld(x, y);
  }


  // One Produce call with the given land tax and wage for both owners.
  void produce(Feld* f, int tax, int wage) {
    // The argument order is player stock, opponent stock, player tax, opponent tax, player wage,
    // opponent wage, as the opponent test below confirms by giving both sides different values.
    f->Produce(insel.give_lager(), insel.give_ki_lager(), tax, tax, wage, wage);
  }

  IslandGame game;
  // Declared after game, so it is bound only once game has been constructed; members are
  // initialised in declaration order.
  Insel& insel;
};

TEST_F(FieldObjects, StockStartsWithTheConfiguredGoods) {
  // A default-constructed stock reads its start goods from the configured settings.
  Lager l;
  EXPECT_EQ(l.getholz(), 300);
  EXPECT_EQ(l.geterz(), 200);
  EXPECT_EQ(l.getnahrung(), 100);
  EXPECT_EQ(l.getgold(), 5000);
  l.setgold(5000, -1);
  // The comparison is exact: after 5000 - 5000 the treasury covers 0 but not 0.001.
  EXPECT_TRUE(l.genug_gold(0));
  EXPECT_FALSE(l.genug_gold(0.001));
  l.setgold(20, -1);  // nothing clamps the treasury
  EXPECT_EQ(l.getgold(), -20);
  // Mode 1 adds 2.5 to 300 and mode 0 sets the ore to 1, while the unknown mode 9 leaves the food
  // at 100.
  l.setholz(2.5, 1);
  l.seterz(1, 0);
  l.setnahrung(7, 9);
  EXPECT_EQ(l.getholz(), 302.5);
  EXPECT_EQ(l.geterz(), 1);
  EXPECT_EQ(l.getnahrung(), 100);
}

TEST_F(FieldObjects, MeadowAndRoadHaveNoWorkersStockCashOrPrice) {
  Feld* road = place(KIND_FELDWEG, 5, 5);
  // Both the plain meadow at (0, 0) and a road discard every setter and report zero for all
  // counts, cash, prices and production.
  for (Feld* f : {insel.Get_feld(0, 0), road}) {
    f->Set_arbeiter(3, 0);
    f->Set_max_arbeiter(3, 0);
    f->Set_zwischenlager(3, 0);
    f->Set_kasse(3, 0);
    f->Set_verkaufspreis(3, 0);
    EXPECT_EQ(f->Get_arbeiter(), 0);
    EXPECT_EQ(f->Get_max_arbeiter(), 0);
    EXPECT_EQ(f->Get_zwischenlager(), 0);
    EXPECT_EQ(f->Get_kasse(), 0);
    EXPECT_EQ(f->Get_verkaufspreis(), 0);
    EXPECT_EQ(f->getproduktion(), 0);
  }
  EXPECT_EQ(road->Get_bild(), insel.Get_image(KIND_FELDWEG));
  EXPECT_EQ(insel.Get_feld(0, 0)->Get_bild(), insel.Get_image(KIND_MEADOW));
}

TEST_F(FieldObjects, BuildingsReadGeneralThenOwnValues) {
  // The farm's workplaces, production and cash come from its own farm_ keys; its stock and price
  // fall back to the general values.
  Feld* farm = place(KIND_FARM, 3, 3);
  EXPECT_EQ(farm->getproduktion(), 4.0f);
  EXPECT_EQ(farm->Get_max_arbeiter(), 4);
  EXPECT_EQ(farm->Get_kasse(), 100);
  EXPECT_EQ(farm->Get_zwischenlager(), 7.0f);  // no kind key: the general value stays
  EXPECT_EQ(farm->Get_verkaufspreis(), 3.0f);
  EXPECT_EQ(farm->Get_arbeiter(), 0);
  // 200 workplaces do not fit the signed 8-bit count and wrap.
  EXPECT_EQ(place(KIND_LUMBERJACKSHUT, 4, 4)->Get_max_arbeiter(), 200 - 256);
}

TEST_F(FieldObjects, BuildingSettersFollowTheModesAndTruncateCounts) {
  Feld* farm = place(KIND_FARM, 3, 3);
  // The calls set 5, add 2 and subtract 1, giving 6; the unknown mode 5 leaves that 6 in place.
  farm->Set_arbeiter(5, 0);
  farm->Set_arbeiter(2, 1);
  farm->Set_arbeiter(1, -1);
  farm->Set_arbeiter(9, 5);
  EXPECT_EQ(farm->Get_arbeiter(), 6);
  farm->Set_kasse(0.25, 1);
  EXPECT_EQ(farm->Get_kasse(), 100.25);
  farm->Set_zwischenlager(2.5f, 1);
  EXPECT_EQ(farm->Get_zwischenlager(), 9.5f);
  // Mode -1 takes 1.5 off the general price of 3.
  farm->Set_verkaufspreis(1.5f, -1);
  EXPECT_EQ(farm->Get_verkaufspreis(), 1.5f);
  // The workplace count is a signed 8-bit value, so 130 reads back as -126.
  farm->Set_max_arbeiter(130, 0);
  EXPECT_EQ(farm->Get_max_arbeiter(), 130 - 256);
}

TEST_F(FieldObjects, ProductionCyclesFollowTheBuildTimeInStepsOfOneHundred) {
  // Placed at clock 50, the building is first due at 150, one build time of 100 later.
  clockCounter = 50;
  Feld* farm = place(KIND_FARM, 3, 3);
  Feld* house = place(KIND_HAUS, 4, 3);
  EXPECT_EQ(farm->Get_needsRefresh(), 150);
  // One count short of the due time, Produce changes nothing.
  clockCounter = 149;
  produce(farm, 6, 10);
  EXPECT_EQ(farm->Get_needsRefresh(), 150);
  clockCounter = 150;
  produce(farm, 6, 10);
  produce(house, 6, 10);
  EXPECT_EQ(farm->Get_needsRefresh(), 250);
  EXPECT_EQ(house->Get_needsRefresh(), 250);
  // After a jump of the clock the building catches up one cycle per call, not at once.
  clockCounter = 460;
  // Each due call moves the due time on by exactly 100. From 250 the calls reach 350, 450 and 550,
  // and the last call sees 550 > 460 and stays.
  produce(farm, 6, 10);
  EXPECT_EQ(farm->Get_needsRefresh(), 350);
  produce(farm, 6, 10);
  produce(farm, 6, 10);
  EXPECT_EQ(farm->Get_needsRefresh(), 550);
  produce(farm, 6, 10);
  EXPECT_EQ(farm->Get_needsRefresh(), 550);
}

TEST_F(FieldObjects, LandTaxIsPaidInWholeWorkplaceSharesAndSetsThePrice) {
  // The default farm has cash 100 and 4 workplaces.
  Feld* farm = place(KIND_FARM, 3, 3);
  farm->Set_arbeiter(3, 0);
  const double gold = insel.give_lager()->getgold();
  clockCounter = 100;
  // The integer share is 6 / 4 = 1 per worker. Three workers pay 3 gold from the farm's cash into
  // the player's stock, the price is recomputed from this cycle's tax and wage, and the opponent's
  // stock is untouched.
  produce(farm, 6, 10);  // 6 / 4 workplaces = 1 per worker
  EXPECT_EQ(insel.give_lager()->getgold(), gold + 3);
  EXPECT_EQ(farm->Get_kasse(), 97);
  EXPECT_EQ(farm->Get_verkaufspreis(), Preiskalkulation(3, 10, 6, 4.0f));
  EXPECT_EQ(insel.give_ki_lager()->getgold(), 5000);
}

TEST_F(FieldObjects, OpponentBuildingsUseTheOpponentsStockAndLevers) {
  Feld* farm = place(KIND_FARM, 3, 3, 2);
  farm->Set_arbeiter(2, 0);
  clockCounter = 100;
  // The opponent's farm uses the second tax of 8 and the second wage of 12: 8 / 4 = 2 per worker
  // times 2 workers makes 4, paid into the opponent's stock, which had already spent 20 on the
  // building.
  farm->Produce(insel.give_lager(), insel.give_ki_lager(), 4, 8, 10, 12);
  EXPECT_EQ(insel.give_lager()->getgold(), 5000);
  EXPECT_EQ(insel.give_ki_lager()->getgold(), 5000 - 20 + 4);  // built for 20, then 2 x (8 / 4)
  EXPECT_EQ(farm->Get_verkaufspreis(), Preiskalkulation(2, 12, 8, 4.0f));
}

TEST_F(FieldObjects, CashBelowTheRateStopsTaxAndPriceButNotTheCycle) {
  Feld* farm = place(KIND_FARM, 3, 3);
  farm->Set_arbeiter(4, 0);
  // The cash of 5 is below the rate of 6.
  farm->Set_kasse(5, 0);
  const double gold = insel.give_lager()->getgold();
  clockCounter = 100;
  // No tax moves and the price stays at the general 3, yet the due time still advances from 100 to
  // 200.
  produce(farm, 6, 10);
  EXPECT_EQ(insel.give_lager()->getgold(), gold);
  EXPECT_EQ(farm->Get_kasse(), 5);
  EXPECT_EQ(farm->Get_verkaufspreis(), 3.0f);
  EXPECT_EQ(farm->Get_needsRefresh(), 200);
}

TEST_F(FieldObjects, RateBelowTheWorkplacesPaysNothingButRepricesEvenAtRateZero) {
  // With 8 workplaces a rate of 6 gives 6 / 8 = 0 per worker in whole shares.
  Feld* mine = place(KIND_ERZMINE, 3, 3);  // 8 workplaces
  mine->Set_arbeiter(8, 0);
  const double gold = insel.give_lager()->getgold();
  clockCounter = 100;
  // Nothing is paid, but the price is recalculated with the mine's production of 5. The second
  // cycle does the same with a rate of 0.
  produce(mine, 6, 10);
  EXPECT_EQ(insel.give_lager()->getgold(), gold);
  EXPECT_EQ(mine->Get_kasse(), 100);
  EXPECT_EQ(mine->Get_verkaufspreis(), Preiskalkulation(8, 10, 6, 5.0f));
  clockCounter = 200;
  produce(mine, 0, 12);
  EXPECT_EQ(mine->Get_verkaufspreis(), Preiskalkulation(8, 12, 0, 5.0f));
}

TEST_F(FieldObjects, ABuildingWithoutWorkplacesPaysNoTax) {
  // With zero workplaces no share is computed, so nothing is paid, and the cycle still advances to
  // 200.
  Feld* mine = place(KIND_GOLDMINE, 3, 3);  // 0 workplaces
  const double gold = insel.give_lager()->getgold();
  clockCounter = 100;
  produce(mine, 6, 10);
  EXPECT_EQ(insel.give_lager()->getgold(), gold);
  EXPECT_EQ(mine->Get_kasse(), 100);
  EXPECT_EQ(mine->Get_needsRefresh(), 200);
}

TEST_F(FieldObjects, BuildingsAnimateOnlyWhileManned) {
  Feld* house = place(KIND_HAUS, 3, 3);
  Feld* farm = place(KIND_FARM, 4, 3);
  // Five clock steps pass with nobody at work in either building, so both animations stay on frame
  // 0.
  for (int c = 1; c <= 5; c++) {
    clockCounter = c;
    produce(house, 6, 10);
    produce(farm, 6, 10);
  }
  EXPECT_FALSE(house->Get_ani()->Is_animating());
  EXPECT_EQ(house->Get_ani()->Get_curFrame(), 0);
  EXPECT_EQ(farm->Get_ani()->Get_curFrame(), 0);
  // A single worker in the house is enough for its animation to start within two calls.
  house->Set_arbeiter(1, 1);
  clockCounter = 6;
  produce(house, 6, 10);
  clockCounter = 7;
  produce(house, 6, 10);
  EXPECT_TRUE(house->Get_ani()->Is_animating());
  EXPECT_GT(house->Get_ani()->Get_curFrame(), 0);
}

TEST_F(FieldObjects, SpritesGetTheirKindsSettings) {
  Feld* hut = place(KIND_LUMBERJACKSHUT, 3, 3);
  // The lumberjack's sprite has 35 frames, animation mode 2 and per-frame tick counts that differ
  // by frame. The opponent's ore mine, the meadow and the road each get their own frame counts.
  Animation* a = hut->Get_ani();
  EXPECT_EQ(a->Get_frame_count(), 35);
  EXPECT_EQ(a->Get_useAni(), 2);
  EXPECT_EQ(a->Get_ticks(0), 3);
  for (int f = 1; f <= 5; f++) EXPECT_EQ(a->Get_ticks(f), 20);
  EXPECT_EQ(a->Get_ticks(6), 3);
  EXPECT_EQ(a->Get_ticks(22), 1);
  EXPECT_EQ(a->Get_foreground(), insel.Get_image(KIND_LUMBERJACKSHUT));
  Feld* mine = place(KIND_ERZMINE, 4, 3, 2);
  EXPECT_EQ(mine->Get_ani()->Get_frame_count(), 15);
  EXPECT_EQ(mine->Get_ani()->Get_ticks(0), 1);
  Feld* meadow = insel.Get_feld(0, 0);
  EXPECT_EQ(meadow->Get_ani()->Get_frame_count(), 20);
  EXPECT_EQ(place(KIND_FELDWEG, 5, 3)->Get_ani()->Get_frame_count(), 20);
}
