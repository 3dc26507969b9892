// The work step: producers, market trips and the food price, rent, food, hunger, deaths, the Q dump.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "economy_fixture.h"
#include "frame/util.h"
#include "population/einwohner.h"
#include "support/invariants.h"
#include "world/objects.h"
#include "island/island.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// Wage 10, rent 3, food price 2; every producer makes 5 a step and starts with 100 in cash.
class Work : public ::testing::Test {
 protected:
  Work() : game(economyIni()), insel(game.insel()), pop(*insel.Give_einwohner()), stock(insel.give_lager()) {}

  // A house at (1, 1) and one resident, who takes the first job the buildings offer.
  const Einwohner::Identity& resident() {
    addResident(pop);
    return pop.Get_identity(0);
  }

  IslandGame game;
  Insel& insel;
  Einwohner& pop;
  Lager* stock;
};

// Sets a producer's stock and price.
void offer(Feld* f, float amount, float price) {
  f->Set_zwischenlager(amount, 0);
  f->Set_verkaufspreis(price, 0);
}

}  // namespace

TEST_F(Work, ProducersWorkBelowTheStockLimitWhileTheirCashPaysTheWage) {
  ASSERT_EQ(insel.build_haus(1, 1, stock, 1), 1);
  ASSERT_EQ(insel.build_farm(2, 1, stock, 1), 1);
  Feld* farm = insel.Get_feld(2, 1);
  const Einwohner::Identity& r = resident();
  ASSERT_EQ(r.arbeitsplatz_x, 2);
  farm->Set_zwischenlager(49.9f, 0);
  const double gold = stock->getgold();

  pop.Arbeiten(stock);
  EXPECT_FLOAT_EQ(farm->Get_zwischenlager(), 54.9f);
  EXPECT_EQ(farm->Get_kasse(), 90);
  EXPECT_EQ(r.geldbeutel, 10 + 10 - 3 - 2);
  EXPECT_EQ(stock->getgold(), gold + 3 + 2);
  EXPECT_EQ(r.needsRefresh, 100);

  pop.Arbeiten(stock);  // not due again before 100
  EXPECT_EQ(r.geldbeutel, 15);

  clockCounter = 100;
  pop.Arbeiten(stock);  // the stock is full: no work, no wage
  EXPECT_FLOAT_EQ(farm->Get_zwischenlager(), 54.9f);
  EXPECT_EQ(farm->Get_kasse(), 90);
  EXPECT_EQ(r.geldbeutel, 15 - 5);

  farm->Set_zwischenlager(0, 0);
  farm->Set_kasse(9.5, 0);
  clockCounter = 200;
  pop.Arbeiten(stock);  // cash below the wage: no work either
  EXPECT_EQ(farm->Get_zwischenlager(), 0);
  EXPECT_EQ(r.geldbeutel, 5);
}

TEST_F(Work, AMarketTripBuysEarliestPlacedProducersFirstUpToOneHundredUnits) {
  ASSERT_EQ(insel.build_haus(1, 1, stock, 1), 1);
  ASSERT_EQ(insel.build_lumberjackshut(2, 1, stock, 1), 1);
  ASSERT_EQ(insel.build_erzmine(3, 1, stock, 1), 1);
  ASSERT_EQ(insel.build_farm(4, 1, insel.give_ki_lager(), 2), 1);  // the opponent's: not ours to buy
  ASSERT_EQ(insel.build_markthaus(5, 1, stock, 1), 1);
  Feld* hut = insel.Get_feld(2, 1);
  Feld* mine = insel.Get_feld(3, 1);
  offer(hut, 30, 2.0f);
  offer(mine, 90, 1.5f);
  offer(insel.Get_feld(4, 1), 40, 1.0f);
  const Einwohner::Identity& r = resident();
  ASSERT_EQ(r.arbeitsplatz_x, 5);
  const double gold = stock->getgold(), holz = stock->getholz(), erz = stock->geterz();

  pop.Arbeiten(stock);
  EXPECT_EQ(stock->getholz(), holz + 30);
  EXPECT_EQ(stock->geterz(), erz + 70);
  EXPECT_EQ(hut->Get_zwischenlager(), 0);
  EXPECT_EQ(mine->Get_zwischenlager(), 20);
  EXPECT_EQ(hut->Get_kasse(), 100 + 60);
  EXPECT_EQ(mine->Get_kasse(), 100 + 105);
  EXPECT_EQ(insel.Get_feld(4, 1)->Get_zwischenlager(), 40);
  EXPECT_EQ(stock->getgold(), gold - 60 - 105 - 10 + 3 + 2);  // goods, the market wage, rent, food
  EXPECT_EQ(r.geldbeutel, 10 + 10 - 3 - 2);
}

TEST_F(Work, PartUnitsAreBoughtWholeButCountWholeAgainstTheTripAndMoveTheFoodPrice) {
  ASSERT_EQ(insel.build_haus(1, 1, stock, 1), 1);
  ASSERT_EQ(insel.build_farm(2, 1, stock, 1), 1);
  ASSERT_EQ(insel.build_goldmine(3, 1, stock, 1), 1);
  ASSERT_EQ(insel.build_markthaus(4, 1, stock, 1), 1);
  Feld* farm = insel.Get_feld(2, 1);
  Feld* mine = insel.Get_feld(3, 1);
  offer(farm, 12.5f, 3.5f);
  offer(mine, 100, 0.5f);
  const Einwohner::Identity& r = resident();
  ASSERT_EQ(r.arbeitsplatz_x, 4);
  const double gold = stock->getgold(), nahrung = stock->getnahrung();

  pop.Arbeiten(stock);
  const float price = static_cast<float>(1.1 * (2.0 / 1.1 * 0.8 + 0.2 * 3.5));
  EXPECT_EQ(pop.Get_preis_nahrung(), price);
  EXPECT_EQ(stock->getnahrung(), nahrung + 12.5 - 1);
  EXPECT_EQ(farm->Get_zwischenlager(), 0);
  EXPECT_EQ(farm->Get_kasse(), 100 + 12.5 * 3.5);
  EXPECT_EQ(mine->Get_zwischenlager(), 12);  // 100 - 12 = 88 units of room were left
  EXPECT_EQ(mine->Get_kasse(), 100 + 44);
  // The purse pays the whole units of the new food price, the treasury receives all of it.
  EXPECT_DOUBLE_EQ(stock->getgold(), gold - 43.75 + 88 - 44 - 10 + 3 + price);
  EXPECT_EQ(r.geldbeutel, 10 + 10 - 3 - 2);

  // Without food in stock the resident pays twice the whole price, and nobody receives it.
  stock->setnahrung(0.5, 0);
  const double gold2 = stock->getgold();
  clockCounter = 100;
  pop.Arbeiten(stock);
  EXPECT_EQ(stock->getnahrung(), 0.5);
  EXPECT_DOUBLE_EQ(stock->getgold(), gold2 + 12 - 6 - 10 + 3);
  EXPECT_EQ(r.geldbeutel, 15 + 10 - 3 - 4);

  // The player's food-price button steps down by whole units and stops at 0.
  insel.inc_dec_preis_nahrung(-1);
  EXPECT_FLOAT_EQ(pop.Get_preis_nahrung(), price - 1);
  insel.inc_dec_preis_nahrung(-1);
  insel.inc_dec_preis_nahrung(-1);
  EXPECT_EQ(pop.Get_preis_nahrung(), 0.0f);
  insel.inc_dec_preis_nahrung(-1);
  EXPECT_EQ(pop.Get_preis_nahrung(), 0.0f);
}

TEST_F(Work, ATripPassesOverWhatTheTreasuryCannotPay) {
  ASSERT_EQ(insel.build_haus(1, 1, stock, 1), 1);
  ASSERT_EQ(insel.build_lumberjackshut(2, 1, stock, 1), 1);
  ASSERT_EQ(insel.build_erzmine(3, 1, stock, 1), 1);
  ASSERT_EQ(insel.build_markthaus(4, 1, stock, 1), 1);
  offer(insel.Get_feld(2, 1), 30, 2.0f);
  offer(insel.Get_feld(3, 1), 20, 1.0f);
  const Einwohner::Identity& r = resident();
  stock->setgold(50, 0);
  pop.Arbeiten(stock);
  EXPECT_EQ(insel.Get_feld(2, 1)->Get_zwischenlager(), 30);
  EXPECT_EQ(insel.Get_feld(3, 1)->Get_zwischenlager(), 0);
  EXPECT_EQ(stock->getgold(), 50 - 20 - 10 + 3 + 2);
  EXPECT_EQ(r.geldbeutel, 15);
}

TEST_F(Work, NoTripAndNoMarketWageUnlessTheTreasuryHasMoreThanTheWage) {
  ASSERT_EQ(insel.build_haus(1, 1, stock, 1), 1);
  ASSERT_EQ(insel.build_erzmine(2, 1, stock, 1), 1);
  ASSERT_EQ(insel.build_markthaus(3, 1, stock, 1), 1);
  offer(insel.Get_feld(2, 1), 1, 1.5f);
  const Einwohner::Identity& r = resident();
  stock->setgold(10, 0);
  pop.Arbeiten(stock);
  EXPECT_EQ(insel.Get_feld(2, 1)->Get_zwischenlager(), 1);
  EXPECT_EQ(stock->getgold(), 10 + 3 + 2);
  EXPECT_EQ(r.geldbeutel, 10 - 3 - 2);

  // With one more coin the trip is made and the wage paid after it, below zero if need be.
  pop.Set_miete(0, 0);
  pop.Set_preis_nahrung(0, 0);
  stock->setgold(11, 0);
  clockCounter = 100;
  pop.Arbeiten(stock);
  EXPECT_EQ(insel.Get_feld(2, 1)->Get_zwischenlager(), 0);
  EXPECT_EQ(stock->getgold(), 11 - 1.5 - 10);
  EXPECT_EQ(r.geldbeutel, 5 + 10);
}

TEST_F(Work, AnEmptyPurseEndsAResidentAndFreesItsPlaces) {
  ASSERT_EQ(insel.build_haus(1, 1, stock, 1), 1);
  ASSERT_EQ(insel.build_farm(2, 1, stock, 1), 1);
  const Einwohner::Identity& r = resident();
  pop.Set_miete(20, 0);
  EXPECT_EQ(pop.Get_deaths(), 0);
  pop.Arbeiten(stock);  // 10 + 10 - 20 - 2 = -2
  EXPECT_EQ(pop.Get_anzahl_einwohner(), 0);
  EXPECT_EQ(pop.Get_deaths(), 1);  // the warnings count it
  EXPECT_EQ(pop.Get_anzahl_arbeitslose(), 0);
  EXPECT_EQ(insel.Get_feld(1, 1)->Get_arbeiter(), 0);
  EXPECT_EQ(insel.Get_feld(2, 1)->Get_arbeiter(), 0);
  EXPECT_EQ(r.geldbeutel, -1);
  EXPECT_EQ(r.wohnort_x, -1);
  EXPECT_EQ(r.arbeitsplatz_x, -1);
  EXPECT_EQ(r.needsRefresh, 100);
  EXPECT_TRUE(checkIslandInvariants(insel));
}

TEST_F(Work, HoldingQPrintsTheCountsInLatin1) {
  ASSERT_EQ(insel.build_haus(1, 1, stock, 1), 1);
  ASSERT_EQ(insel.build_feldweg(20, 20, stock, 1), 1);
  resident();
  key[KEY_Q] = 1;
  ::testing::internal::CaptureStdout();
  pop.Arbeiten(stock);
  const std::string out = ::testing::internal::GetCapturedStdout();
  key[KEY_Q] = 0;
  EXPECT_EQ(out, std::string("---------------------------People count1\n"
                             "player:1\n"
                             "Qualit\xE4" "t:0\n"
                             "Gr\xF6\xDF" "e:2\n"));
  ::testing::internal::CaptureStdout();
  pop.Arbeiten(stock);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}
