// The island: construction, costs, building and demolition, counts, the levers and the tick.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "economy_fixture.h"
#include "frame/config.h"
#include "frame/util.h"
#include "gfx/graphics.h"
#include "gui/unpack.h"
#include "population/einwohner.h"
#include "support/invariants.h"
#include "world/objects.h"
#include "island/island.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Pairs a building kind with the key prefix its costs use in the economy ini.
struct KindOp {
  int kind;
  const char* prefix;
};

// The construction test derives the expected costs from a kind's value, which only holds because
// these kinds appear in the order of their values, starting at 1.
const std::vector<KindOp> KIND_OPS = {
    {KIND_LUMBERJACKSHUT, "lumberjackshut"}, {KIND_ERZMINE, "erzmine"},     {KIND_FARM, "farm"},
    {KIND_HAUS, "haus"},                     {KIND_MARKTHAUS, "markthaus"}, {KIND_GOLDMINE, "goldmine"},
    {KIND_FELDWEG, "feldweg"},
};

// Snapshot of the four goods of one stock, compared exactly, so any change to any good, even a
// fraction, shows.
struct Stock {
  double holz, erz, nahrung, gold;
  explicit Stock(Lager* l) : holz(l->getholz()), erz(l->geterz()), nahrung(l->getnahrung()), gold(l->getgold()) {}
  bool operator==(const Stock& o) const {
    return holz == o.holz && erz == o.erz && nahrung == o.nahrung && gold == o.gold;
  }
};

}  // namespace

TEST(IslandStart, EveryFieldIsUnownedMeadowAndBothOwnersStartAlike) {
  IslandGame game(economyIni({{"einkommen", "9"}, {"miete", "4"}, {"grundsteuer", "5"}, {"gold", "777"}}));
  Insel& insel = game.insel();
  EXPECT_TRUE(checkIslandInvariants(insel));
  EXPECT_EQ(insel.Get_size_x(), ISLAND_SIDE);
  EXPECT_EQ(insel.Get_size_y(), ISLAND_SIDE);
  for (int x = 0; x < ISLAND_SIDE; x++)
    for (int y = 0; y < ISLAND_SIDE; y++) ASSERT_EQ(insel.Get_kind(x, y), KIND_MEADOW);
  // Both owners read the same start values from the same ini.
  EXPECT_TRUE(Stock(insel.give_lager()) == Stock(insel.give_ki_lager()));
  EXPECT_EQ(insel.give_lager()->getgold(), 777);
  EXPECT_EQ(insel.give_lager()->getholz(), 1000);
  EXPECT_EQ(insel.Get_einkommen(), 9);
  EXPECT_EQ(insel.Get_ki_einkommen(), 9);
  EXPECT_EQ(insel.Get_miete(), 4);
  EXPECT_EQ(insel.Get_ki_miete(), 4);
  EXPECT_EQ(insel.Get_grundsteuer(), 5);
  EXPECT_EQ(insel.Get_ki_grundsteuer(), 5);
  for (Einwohner* pop : {insel.Give_einwohner(), insel.Give_ki_einwohner()}) {
    EXPECT_EQ(pop->Get_einkommen(), 9);
    EXPECT_EQ(pop->Get_miete(), 4);
    EXPECT_EQ(pop->Get_preis_nahrung(), 2.0f);
    EXPECT_EQ(pop->Get_anzahl_einwohner(), 0);
    EXPECT_TRUE(pop->Get_buildingList().empty());
  }
  EXPECT_EQ(insel.Give_einwohner()->Get_owner(), 1);
  EXPECT_EQ(insel.Give_ki_einwohner()->Get_owner(), 2);
  EXPECT_EQ(insel.Get_kosten().feldweg_gold, 1);
  // Meadow and a value beyond the last kind have no cost row.
  EXPECT_EQ(insel.Get_kosten().of(0), nullptr);
  EXPECT_EQ(insel.Get_kosten().of(8), nullptr);
}

TEST(IslandStart, TheGamesOwnPicturesLoadWithTheirFrameCounts) {
  ScratchGame g;
  // The picture files are unpacked before the island is built and deleted right after, so the
  // island loads its images in its constructor.
  selectGameConfig();
  UnpackAllFiles();
  Insel* insel = new Insel(nullptr);
  DeleteUnpackedFiles();
  // Expected frame count per picture index, in the order Get_image numbers them.
  const int frames[10] = {10, 32, 1, 1, 1, 1, 1, 1, 8, 8};
  for (int i = 0; i < 10; i++) {
    EXPECT_EQ(insel->Get_image(i)->Get_count(), frames[i]) << "picture " << i;
    EXPECT_GT(insel->Get_image(i)->Get_w(), 0) << "picture " << i;
  }
  EXPECT_TRUE(checkIslandInvariants(*insel));
  delete insel;
  DeleteRestUnpackedFiles();
  // Undoes selectGameConfig so later tests see the previous configuration.
  pop_config_state();
}

TEST(IslandStart, MissingKeysReadAsZero) {
  // Only farm_gold is given; every other key, the start stock and the levers included, reads as 0.
  IslandGame game("[betriebe]\nfarm_gold = 4\n");
  Insel& insel = game.insel();
  EXPECT_EQ(insel.give_lager()->getgold(), 0);
  EXPECT_EQ(insel.Get_einkommen(), 0);
  EXPECT_EQ(insel.Give_einwohner()->Get_preis_nahrung(), 0.0f);
  EXPECT_EQ(insel.Get_kosten().farm_gold, 4);
  EXPECT_EQ(insel.Get_kosten().haus_gold, 0);
  // A kind whose costs are all 0 can always be built on free meadow, even from an empty stock.
  EXPECT_EQ(insel.build_haus(1, 1, insel.give_lager(), 1), 1);
  EXPECT_EQ(insel.build_feldweg(2, 1, insel.give_lager(), 2), 1);
  // The farm wants 4 gold from a stock of 0, so it is refused.
  EXPECT_EQ(insel.build_farm(3, 1, insel.give_lager(), 1), 0);
}

class Construction : public ::testing::Test {
 protected:
  // The members are initialised in their declaration order, so game exists before insel is bound
  // to its island.
  Construction() : game(ini()), insel(game.insel()) {}

  // Each kind costs its own amounts, so a wrong cost row shows.
  static std::string ini() {
    // Each stock holds 500 of each good; each owner builds every kind once, and the dearest good,
    // gold, then sums to 238, which fits.
    std::map<std::string, std::string> c = {{"holz", "500"}, {"erz", "500"}, {"nahrung", "500"}, {"gold", "500"}};
    // The kind at position i costs 1 + 10i wood, then one more for each further good: the farm,
    // third, costs 21, 22, 23 and 24.
    int n = 1;
    for (const KindOp& k : KIND_OPS) {
      c[std::string(k.prefix) + "_holz"] = std::to_string(n);
      c[std::string(k.prefix) + "_erz"] = std::to_string(n + 1);
      c[std::string(k.prefix) + "_nahrung"] = std::to_string(n + 2);
      c[std::string(k.prefix) + "_gold"] = std::to_string(n + 3);
      n += 10;
    }
    return economyIni(c);
  }

  IslandGame game;
  Insel& insel;
};

TEST_F(Construction, EachKindIsBuiltWithItsPictureOwnerAndCost) {
  // Every build takes the next field in row 20, so the fourteen builds use x from 10 to 23.
  int x = 10;
  for (const KindOp& k : KIND_OPS) {
    for (short owner : {1, 2}) {
      Lager* stock = owner == 1 ? insel.give_lager() : insel.give_ki_lager();
      const Stock before(stock);
      ASSERT_EQ(buildKind(insel, k.kind, x, 20, stock, owner), 1) << k.prefix;
      // Same formula as in ini(), recovered from the kind value.
      const int* cost = insel.Get_kosten().of(k.kind);
      const int n = 1 + 10 * (k.kind - 1);
      EXPECT_EQ(cost[0], n);
      EXPECT_EQ(stock->getholz(), before.holz - n);
      EXPECT_EQ(stock->geterz(), before.erz - n - 1);
      EXPECT_EQ(stock->getnahrung(), before.nahrung - n - 2);
      EXPECT_EQ(stock->getgold(), before.gold - n - 3);
      Feld* f = insel.Get_feld(x, 20);
      EXPECT_EQ(insel.Get_kind(x, 20), k.kind);
      EXPECT_EQ(f->Get_owner(), owner);
      EXPECT_EQ(f->get_feld_x(), x);
      EXPECT_EQ(f->get_feld_y(), 20);
      // A built field no longer counts as empty.
      EXPECT_EQ(insel.Control_feld_empty(x, 20), 0);
      // Both populations learn of every road and building, whoever owns it.
      EXPECT_EQ(insel.Give_einwohner()->Get_buildingList().back(), f);
      EXPECT_EQ(insel.Give_ki_einwohner()->Get_buildingList().back(), f);
      x++;
    }
  }
  EXPECT_TRUE(checkIslandInvariants(insel));
  // Relies on the building kinds being consecutive from the lumberjack's hut to the gold mine.
  for (int kind = KIND_LUMBERJACKSHUT; kind <= KIND_GOLDMINE; kind++) {
    EXPECT_EQ(insel.Get_number_of_buildings(kind, 1), 1);
    EXPECT_EQ(insel.Get_number_of_buildings(kind, 2), 1);
  }
  EXPECT_EQ(insel.Get_number_of_buildings(KIND_FELDWEG, 1), 0);  // roads are not buildings
  EXPECT_EQ(insel.Get_number_of_buildings(KIND_MEADOW, 0), 0);
  // An unknown kind counts nothing rather than failing.
  EXPECT_EQ(insel.Get_number_of_buildings(8, 1), 0);
}

TEST_F(Construction, TheExactCostSucceedsAndLeavesNothing) {
  Lager* stock = insel.give_lager();
  const int* cost = insel.Get_kosten().of(KIND_MARKTHAUS);
  // Mode 0 sets the value, so the stock holds exactly the market house's cost.
  stock->setholz(cost[0], 0);
  stock->seterz(cost[1], 0);
  stock->setnahrung(cost[2], 0);
  stock->setgold(cost[3], 0);
  EXPECT_EQ(insel.build_markthaus(7, 7, stock, 1), 1);
  EXPECT_EQ(stock->getholz(), 0);
  EXPECT_EQ(stock->geterz(), 0);
  EXPECT_EQ(stock->getnahrung(), 0);
  EXPECT_EQ(stock->getgold(), 0);
}

TEST_F(Construction, TakenFieldsAndShortStocksAreRefusedWithoutChange) {
  Lager* stock = insel.give_lager();
  // Three fields are taken: a road and a house of owner 1 with owner 2's farm between them.
  ASSERT_EQ(insel.build_feldweg(5, 5, stock, 1), 1);
  ASSERT_EQ(insel.build_farm(6, 5, insel.give_ki_lager(), 2), 1);
  ASSERT_EQ(insel.build_haus(7, 5, stock, 1), 1);
  const Stock before(stock);
  for (int x : {5, 6, 7}) {
    Feld* there = insel.Get_feld(x, 5);
    // Every kind is refused on every taken field, whoever owns it.
    for (const KindOp& k : KIND_OPS) EXPECT_EQ(buildKind(insel, k.kind, x, 5, stock, 1), 0);
    // The field object itself is left in place, not replaced.
    EXPECT_EQ(insel.Get_feld(x, 5), there);
  }
  EXPECT_TRUE(Stock(stock) == before);

  // One good short by any amount.
  const int* cost = insel.Get_kosten().of(KIND_GOLDMINE);
  for (int g = 0; g < 4; g++) {
    // In turn each good is set half a unit below the gold mine's cost while the others match it
    // exactly: for g = 0 the wood is 50.5 against a cost of 51.
    stock->setholz(cost[0] - (g == 0 ? 0.5 : 0), 0);
    stock->seterz(cost[1] - (g == 1 ? 0.5 : 0), 0);
    stock->setnahrung(cost[2] - (g == 2 ? 0.5 : 0), 0);
    stock->setgold(cost[3] - (g == 3 ? 0.5 : 0), 0);
    const Stock shortStock(stock);
    EXPECT_EQ(insel.build_goldmine(9, 9, stock, 1), 0) << "good " << g;
    EXPECT_TRUE(Stock(stock) == shortStock);
    EXPECT_EQ(insel.Get_kind(9, 9), KIND_MEADOW);
  }
  EXPECT_TRUE(checkIslandInvariants(insel));
}

TEST_F(Construction, CoordinatesOffTheIslandChangeNothing) {
  const Stock before(insel.give_lager());
  // Each side of the island just past its edge, and one point far off.
  for (auto xy : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {ISLAND_SIDE, 5}, {5, ISLAND_SIDE}, {-100, 300}}) {
    for (const KindOp& k : KIND_OPS) EXPECT_EQ(buildKind(insel, k.kind, xy.first, xy.second, insel.give_lager(), 1), 0);
    EXPECT_EQ(insel.Control_feld_empty(xy.first, xy.second), 0);
    // Demolition off the island is a no-op for an owner and for owner 0.
    insel.Destroy_feld(xy.first, xy.second, 1, insel.give_lager());
    insel.Destroy_feld(xy.first, xy.second, 0, insel.give_lager());
    EXPECT_EQ(insel.Get_feld(xy.first, xy.second), nullptr);
    // Off the island, no field is returned and the kind reads as -1.
    EXPECT_EQ(insel.Get_kind(xy.first, xy.second), -1);
  }
  EXPECT_TRUE(Stock(insel.give_lager()) == before);
  EXPECT_EQ(insel.Control_feld_empty(0, 0), 1);
  EXPECT_EQ(insel.Control_feld_empty(127, 127), 1);
  // The opposite corner from 0,0 is still on the island and can be built on.
  EXPECT_EQ(insel.build_feldweg(127, 127, insel.give_lager(), 1), 1);
  EXPECT_TRUE(checkIslandInvariants(insel));
}

TEST_F(Construction, AnOwnerOtherThanOneOrTwoEndsTheGame) {
  // A death test: the process must exit with status 1 and print text containing Owner.
  EXPECT_EXIT(insel.build_haus(3, 3, insel.give_lager(), 3), ::testing::ExitedWithCode(1), "Owner");
}

TEST_F(Construction, DemolitionNeedsTheOwnerAndGivesMeadowBack) {
  ASSERT_EQ(insel.build_feldweg(5, 5, insel.give_lager(), 1), 1);
  ASSERT_EQ(insel.build_farm(6, 5, insel.give_ki_lager(), 2), 1);
  const Stock before(insel.give_lager());
  // Owner 1 may not tear down owner 2's farm; the call is ignored.
  insel.Destroy_feld(6, 5, 1, insel.give_lager());  // the opponent's farm stays
  EXPECT_EQ(insel.Get_kind(6, 5), KIND_FARM);
  // Likewise owner 2 cannot remove owner 1's road.
  insel.Destroy_feld(5, 5, 2, insel.give_ki_lager());
  EXPECT_EQ(insel.Get_kind(5, 5), KIND_FELDWEG);
  insel.Destroy_feld(5, 5, 1, insel.give_lager());
  EXPECT_EQ(insel.Get_kind(5, 5), KIND_MEADOW);
  EXPECT_EQ(insel.Get_feld(5, 5)->Get_owner(), 0);
  EXPECT_EQ(insel.Control_feld_empty(5, 5), 1);
  EXPECT_TRUE(Stock(insel.give_lager()) == before);  // nothing refunded
  // Only the farm is left in the population's list, so demolition removes the road from it.
  EXPECT_EQ(insel.Give_einwohner()->Get_buildingList().size(), 1u);
  EXPECT_TRUE(checkIslandInvariants(insel));
  // The freed meadow can be built on again.
  EXPECT_EQ(insel.build_haus(5, 5, insel.give_lager(), 1), 1);
  EXPECT_TRUE(checkIslandInvariants(insel));
}

TEST_F(Construction, DemolishingHomesAndWorkplacesUpdatesThePopulation) {
  Einwohner& pop = *insel.Give_einwohner();
  Lager* stock = insel.give_lager();
  ASSERT_EQ(insel.build_haus(1, 1, stock, 1), 1);
  ASSERT_EQ(insel.build_haus(2, 1, stock, 1), 1);
  ASSERT_EQ(insel.build_farm(3, 1, stock, 1), 1);
  for (int i = 0; i < 6; i++) addResident(pop);  // the first house fills; four get the farm's jobs
  for (int i = 0; i < 2; i++) addResident(pop);  // two more in the second house, without work
  // On a house the worker count is its number of residents.
  ASSERT_EQ(insel.Get_feld(1, 1)->Get_arbeiter(), 6);
  ASSERT_EQ(insel.Get_feld(2, 1)->Get_arbeiter(), 2);
  ASSERT_EQ(insel.Get_feld(3, 1)->Get_arbeiter(), 4);
  // Eight residents, four of them employed at the farm, leaves four without work.
  ASSERT_EQ(pop.Get_anzahl_arbeitslose(), 4);
  ASSERT_TRUE(checkIslandInvariants(insel));

  // The first house goes: its six leave, the farm's four workers among them.
  insel.Destroy_feld(1, 1, 1, stock);
  // Two residents remain, both in the second house and both without work.
  EXPECT_EQ(pop.Get_anzahl_einwohner(), 2);
  EXPECT_EQ(pop.Get_anzahl_arbeitslose(), 2);
  EXPECT_EQ(insel.Get_feld(3, 1)->Get_arbeiter(), 0);
  EXPECT_TRUE(checkIslandInvariants(insel));

  // Each call gives one unemployed resident a job at the farm, so two calls employ both.
  pop.Find_a_place_to_work();
  pop.Find_a_place_to_work();
  ASSERT_EQ(pop.Get_anzahl_arbeitslose(), 0);
  // The farm goes: its two workers lose their jobs and stay.
  insel.Destroy_feld(3, 1, 1, stock);
  EXPECT_EQ(pop.Get_anzahl_einwohner(), 2);
  EXPECT_EQ(pop.Get_anzahl_arbeitslose(), 2);
  EXPECT_TRUE(checkIslandInvariants(insel));
}

// ---------------------------------------------------------------------------------------------
// Levers

class Levers : public ::testing::Test {
 protected:
  // Every lever starts low (einkommen 1, miete 1, grundsteuer 3, food price 1) so a few steps
  // reach zero.
  Levers() : game(economyIni({{"einkommen", "1"}, {"miete", "1"}, {"grundsteuer", "3"}, {"preis_nahrung", "1"}})),
             insel(game.insel()) {}
  IslandGame game;
  Insel& insel;
};

TEST_F(Levers, PlayerLeversStopAtZeroAndReachThePopulation) {
  // The second step from 1 would go to -1 and stops at 0 instead.
  insel.inc_dec_einkommen(-1);
  insel.inc_dec_einkommen(-1);
  EXPECT_EQ(insel.Get_einkommen(), 0);
  EXPECT_EQ(insel.Give_einwohner()->Get_einkommen(), 0);
  insel.inc_dec_einkommen(1);
  EXPECT_EQ(insel.Give_einwohner()->Get_einkommen(), 1);
  insel.inc_dec_miete(1);
  EXPECT_EQ(insel.Give_einwohner()->Get_miete(), 2);
  insel.inc_dec_miete(-1);
  insel.inc_dec_miete(-1);
  insel.inc_dec_miete(-1);
  EXPECT_EQ(insel.Get_miete(), 0);
  EXPECT_EQ(insel.Give_einwohner()->Get_miete(), 0);
  // A step of 5 from 3 clamps to 0 in one call.
  insel.inc_dec_grundsteuer(-5);
  EXPECT_EQ(insel.Get_grundsteuer(), 0);
  insel.inc_dec_grundsteuer(1);
  EXPECT_EQ(insel.Get_grundsteuer(), 1);
  // The opponent's levers and population are not touched.
  EXPECT_EQ(insel.Get_ki_einkommen(), 1);
  EXPECT_EQ(insel.Give_ki_einwohner()->Get_miete(), 1);
}

TEST_F(Levers, FoodPriceStepsByOneAndStopsAtZero) {
  Einwohner& pop = *insel.Give_einwohner();
  insel.inc_dec_preis_nahrung(1);
  EXPECT_EQ(pop.Get_preis_nahrung(), 2.0f);
  EXPECT_EQ(insel.Give_ki_einwohner()->Get_preis_nahrung(), 1.0f);  // the opponent has no such lever
  insel.inc_dec_preis_nahrung(-1);
  insel.inc_dec_preis_nahrung(-1);
  insel.inc_dec_preis_nahrung(-1);
  EXPECT_EQ(pop.Get_preis_nahrung(), 0.0f);
}

TEST_F(Levers, OpponentLeversSetAddSubtractAndClamp) {
  // Mode -1 subtracts: 3 minus 5 clamps to 0.
  insel.Set_ki_grundsteuer(5, -1);
  EXPECT_EQ(insel.Get_ki_grundsteuer(), 0);
  // Mode 1 adds: 0 plus 4.
  insel.Set_ki_grundsteuer(4, 1);
  EXPECT_EQ(insel.Get_ki_grundsteuer(), 4);
  // Mode 0 sets the value outright.
  insel.Set_ki_einkommen(7, 0);
  EXPECT_EQ(insel.Get_ki_einkommen(), 7);
  EXPECT_EQ(insel.Give_ki_einwohner()->Get_einkommen(), 7);
  EXPECT_EQ(insel.Give_einwohner()->Get_einkommen(), 1);
  // Another mode keeps the lever but still hands it over: a population changed behind the
  // lever's back gets the lever's value again.
  insel.Give_ki_einwohner()->Set_einkommen(99, 0);
  // Mode 5 leaves the lever at 7 and pushes 7 over the 99 set on the population.
  insel.Set_ki_einkommen(3, 5);
  EXPECT_EQ(insel.Get_ki_einkommen(), 7);
  EXPECT_EQ(insel.Give_ki_einwohner()->Get_einkommen(), 7);
  // Adds 4 to 1, making 5; then subtracting 10 clamps to 0.
  insel.Set_ki_miete(4, 1);
  insel.Set_ki_miete(10, -1);
  EXPECT_EQ(insel.Get_ki_miete(), 0);
  EXPECT_EQ(insel.Give_ki_einwohner()->Get_miete(), 0);
  EXPECT_EQ(insel.Get_grundsteuer(), 3);
}

TEST_F(Levers, OpponentWageIsPaidFromThenOn) {
  Lager* stock = insel.give_ki_lager();
  ASSERT_EQ(insel.build_haus(1, 1, stock, 2), 1);
  ASSERT_EQ(insel.build_farm(2, 1, stock, 2), 1);
  insel.Set_ki_einkommen(7, 0);
  addResident(*insel.Give_ki_einwohner());
  // A reference into the population's identities; it is read again after Arbeiten below.
  const Einwohner::Identity& r = insel.Give_ki_einwohner()->Get_identity(0);
  EXPECT_EQ(r.geldbeutel, 7);  // arrivals bring a wage
  const int purse = r.geldbeutel;
  insel.Give_ki_einwohner()->Arbeiten(stock);  // due at once after getting the job
  // +7 wage, -1 rent, -1 food (price 1)
  EXPECT_EQ(r.geldbeutel, purse + 7 - 1 - 1);
}

// ---------------------------------------------------------------------------------------------
// The tick

TEST(IslandTick, BuildingsAreServedBeforeResidentsEveryStep) {
  // Farm cash of 10 exactly covers one wage of 10, so a tax taken first leaves too little for the
  // next wage.
  IslandGame game(economyIni({{"einkommen", "10"}, {"grundsteuer", "4"}, {"farm_kasse", "10"}}));
  Insel& insel = game.insel();
  Lager* stock = insel.give_lager();
  ASSERT_EQ(insel.build_haus(1, 1, stock, 1), 1);
  ASSERT_EQ(insel.build_farm(2, 1, stock, 1), 1);
  addResident(*insel.Give_einwohner());
  // The farm's cycle is due at 100 and the worker's step too. The farm pays its tax of 1 out of
  // its cash of 10 first, so the worker finds 9 < wage 10 in the same tick and is not paid.
  clockCounter = 100;
  Feld* farm = insel.Get_feld(2, 1);
  insel.Give_einwohner()->Arbeiten(stock);  // the job made the worker due at once: use that step
  ASSERT_EQ(farm->Get_kasse(), 0);          // paid 10
  // Refill the cash and clear the farm's intermediate store, so only the tick's own effects show
  // below.
  farm->Set_kasse(10, 0);
  farm->Set_zwischenlager(0, 0);
  const Einwohner::Identity& r = insel.Give_einwohner()->Get_identity(0);
  const int purse = r.geldbeutel;
  // A single step with the clock still at 100, so the farm and the worker are both due in it.
  insel.tick();
  EXPECT_EQ(farm->Get_kasse(), 9);
  // Nothing was produced into the intermediate store in this step.
  EXPECT_EQ(farm->Get_zwischenlager(), 0);
  EXPECT_EQ(r.geldbeutel, purse - 3 - 2);  // rent and food only
  EXPECT_TRUE(checkIslandInvariants(insel));
}
