// Residents: living quality, the arrival draw, homes, jobs in their order, demolition and setters.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "economy_fixture.h"
#include "frame/util.h"
#include "population/einwohner.h"
#include "support/invariants.h"
#include "world/objects.h"
#include "island/island.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class Residents : public ::testing::Test {
 protected:
  explicit Residents(const std::map<std::string, std::string>& changes = {})
      : game(economyIni(changes)), insel(game.insel()), pop(*insel.Give_einwohner()), stock(insel.give_lager()) {}

  void build(int kind, int x, int y, short owner = 1) {
    Lager* l = owner == 1 ? stock : insel.give_ki_lager();
    ASSERT_EQ(buildKind(insel, kind, x, y, l, owner), 1) << "kind " << kind << " at " << x << ", " << y;
  }


  IslandGame game;
  Insel& insel;
  Einwohner& pop;
  Lager* stock;
};

class RoomyResidents : public Residents {
 protected:
  RoomyResidents() : Residents({{"haus_max_arbeiter", "100"}, {"markthaus_max_arbeiter", "100"}}) {}
};

class Penniless : public Residents {
 protected:
  Penniless() : Residents({{"einkommen", "0"}}) {}
};

class OneJobEach : public Residents {
 protected:
  OneJobEach()
      : Residents({{"haus_max_arbeiter", "10"},
                   {"markthaus_max_arbeiter", "1"},
                   {"farm_max_arbeiter", "1"},
                   {"lumberjackshut_max_arbeiter", "1"},
                   {"erzmine_max_arbeiter", "1"},
                   {"goldmine_max_arbeiter", "1"}}) {}
};

}  // namespace

TEST_F(Residents, QualityCountsBuildingsBesideOwnRoadsButNotTheFirstRowOrColumn) {
  pop.Find_a_place_to_live();
  EXPECT_EQ(pop.Get_quality(), 0.0f);
  // A road with buildings on all four sides, one of them the opponent's: 4 x 0.02.
  build(KIND_FELDWEG, 10, 10);
  build(KIND_FARM, 9, 10);
  build(KIND_ERZMINE, 11, 10, 2);
  build(KIND_GOLDMINE, 10, 9);
  build(KIND_MARKTHAUS, 10, 11);
  // Roads and meadows beside a road add nothing.
  build(KIND_FELDWEG, 20, 20);
  build(KIND_FELDWEG, 21, 20);
  // At the edges: the low neighbour counts only from 2 on, the high one up to 127.
  build(KIND_FELDWEG, 1, 50);
  build(KIND_HAUS, 0, 50);
  build(KIND_FELDWEG, 50, 1);
  build(KIND_HAUS, 50, 0);
  build(KIND_FELDWEG, 2, 60);
  build(KIND_HAUS, 1, 60);  // counts
  build(KIND_FELDWEG, 126, 50);
  build(KIND_FARM, 127, 50);  // counts
  build(KIND_FELDWEG, 50, 126);
  build(KIND_FARM, 50, 127);  // counts
  // The opponent's road beside one of its farms counts for the opponent only.
  build(KIND_FELDWEG, 30, 30, 2);
  build(KIND_FARM, 31, 30, 2);

  pop.Find_a_place_to_live();
  EXPECT_NEAR(pop.Get_quality(), 0.14, 1e-6);
  insel.Give_ki_einwohner()->Find_a_place_to_live();
  EXPECT_NEAR(insel.Give_ki_einwohner()->Get_quality(), 0.02, 1e-6);
}

TEST_F(RoomyResidents, WithNobodyOutOfWorkFourDrawsInAThousandBringSomeone) {
  build(KIND_HAUS, 5, 5);
  build(KIND_MARKTHAUS, 6, 5);
  const unsigned seed = 77;
  std::srand(seed);
  for (int i = 0; i < 6000; i++) {
    pop.Find_a_place_to_live();
    pop.Find_a_place_to_work();
  }
  // Every call drew once (a house had room and nobody was homeless); arrivals got work at once.
  std::srand(seed);
  int expected = 0;
  for (int i = 0; i < 6000; i++)
    if (std::rand() % 1000 >= 996) expected++;
  EXPECT_GT(expected, 10);
  EXPECT_EQ(pop.Get_anzahl_einwohner(), expected);
  EXPECT_EQ(pop.Get_anzahl_arbeitslose(), 0);
  EXPECT_TRUE(checkIslandInvariants(insel));
}

TEST_F(Residents, EachUnemployedLowersAndQualityRaisesTheChance) {
  // Four houses around one road: quality 0.08, no work anywhere.
  build(KIND_FELDWEG, 10, 10);
  build(KIND_HAUS, 9, 10);
  build(KIND_HAUS, 11, 10);
  build(KIND_HAUS, 10, 9);
  build(KIND_HAUS, 10, 11);
  const unsigned seed = 99;
  std::srand(seed);
  for (int i = 0; i < 20000; i++) pop.Find_a_place_to_live();
  // r > unemployed + 995 - 0.08: from 995 on with nobody out of work, from 999 with four, never with five.
  std::srand(seed);
  int unemployed = 0;
  for (int i = 0; i < 20000; i++)
    if (std::rand() % 1000 >= 995 + unemployed) unemployed++;
  EXPECT_EQ(unemployed, 5);
  EXPECT_EQ(pop.Get_anzahl_einwohner(), unemployed);
  EXPECT_EQ(pop.Get_anzahl_arbeitslose(), unemployed);
  EXPECT_TRUE(checkIslandInvariants(insel));
}

TEST_F(Residents, ArrivalsFillTheFirstHouseWithRoomAndBringAWage) {
  build(KIND_HAUS, 3, 3);
  build(KIND_HAUS, 4, 3, 2);
  build(KIND_HAUS, 5, 3);
  build(KIND_FARM, 6, 3);  // four jobs
  clockCounter = 40;
  for (int i = 0; i < 7; i++) addResident(pop);
  EXPECT_EQ(insel.Get_feld(3, 3)->Get_arbeiter(), 6);
  EXPECT_EQ(insel.Get_feld(4, 3)->Get_arbeiter(), 0);
  EXPECT_EQ(insel.Get_feld(5, 3)->Get_arbeiter(), 1);
  const Einwohner::Identity& seventh = pop.Get_identity(6);
  EXPECT_EQ(seventh.wohnort_x, 5);
  EXPECT_EQ(seventh.wohnort_y, 3);
  EXPECT_EQ(seventh.geldbeutel, 10);
  EXPECT_EQ(seventh.arbeitsplatz_x, -1);  // the farm is full
  EXPECT_EQ(pop.Get_anzahl_arbeitslose(), 3);
  // An arrival is due one interval later; a job makes it due at once.
  EXPECT_EQ(seventh.needsRefresh, 140);
  EXPECT_EQ(pop.Get_identity(0).needsRefresh, 40);
  EXPECT_TRUE(checkIslandInvariants(insel));

  // The first house goes; the next arrival takes the lowest free record.
  insel.Destroy_feld(3, 3, 1, stock);
  addResident(pop);
  EXPECT_EQ(pop.Get_identity(0).wohnort_x, 5);
  EXPECT_EQ(pop.Get_identity(0).arbeitsplatz_x, 6);
  EXPECT_TRUE(checkIslandInvariants(insel));
}

TEST_F(Penniless, AnArrivalWithAnEmptyPurseDiesInTheSameStep) {
  build(KIND_HAUS, 3, 3);
  for (int i = 0; i < 200000 && pop.Get_anzahl_einwohner() == 0; i++) pop.Find_a_place_to_live();
  ASSERT_EQ(pop.Get_anzahl_einwohner(), 1);
  EXPECT_EQ(pop.Get_identity(0).geldbeutel, 0);
  EXPECT_EQ(pop.Get_identity(0).needsRefresh, 100);  // not due
  pop.Arbeiten(stock);
  EXPECT_EQ(pop.Get_anzahl_einwohner(), 0);
  EXPECT_EQ(pop.Get_anzahl_arbeitslose(), 0);
  EXPECT_EQ(insel.Get_feld(3, 3)->Get_arbeiter(), 0);
  EXPECT_EQ(pop.Get_identity(0).geldbeutel, -1);
  EXPECT_EQ(pop.Get_identity(0).needsRefresh, 100);  // kept
  EXPECT_TRUE(checkIslandInvariants(insel));
}

TEST_F(OneJobEach, JobsGoToMarketHousesThenFarmsThenTheRestInPlacingOrder) {
  build(KIND_HAUS, 1, 1);
  build(KIND_GOLDMINE, 2, 1);
  build(KIND_LUMBERJACKSHUT, 3, 1);
  build(KIND_MARKTHAUS, 4, 1, 2);  // the opponent's: never ours
  build(KIND_FARM, 5, 1);
  build(KIND_ERZMINE, 6, 1);
  build(KIND_MARKTHAUS, 7, 1);
  const int order[5] = {7, 5, 2, 3, 6};
  for (int i = 0; i < 5; i++) {
    clockCounter = 10 * i;
    addResident(pop);
    EXPECT_EQ(pop.Get_identity(i).arbeitsplatz_x, order[i]) << "resident " << i;
    EXPECT_EQ(pop.Get_identity(i).arbeitsplatz_y, 1);
    EXPECT_EQ(pop.Get_identity(i).needsRefresh, 10 * i);
  }
  addResident(pop);
  EXPECT_EQ(pop.Get_identity(5).arbeitsplatz_x, -1);
  EXPECT_EQ(pop.Get_anzahl_arbeitslose(), 1);
  EXPECT_EQ(pop.Find_a_place_to_work(), 0);
  EXPECT_EQ(insel.Get_feld(4, 1)->Get_arbeiter(), 0);
  EXPECT_TRUE(checkIslandInvariants(insel));

  // One job at a time: a freed workplace is taken by the next call.
  insel.Destroy_feld(2, 1, 1, stock);
  EXPECT_EQ(pop.Get_anzahl_arbeitslose(), 2);
  build(KIND_GOLDMINE, 2, 2);
  EXPECT_EQ(pop.Find_a_place_to_work(), 1);
  EXPECT_EQ(pop.Get_anzahl_arbeitslose(), 1);
  EXPECT_TRUE(checkIslandInvariants(insel));
}

TEST_F(Residents, DemolitionOffTheGridOrOfAFieldNotListedChangesNothing) {
  build(KIND_HAUS, 3, 3);
  build(KIND_FARM, 4, 3);
  addResident(pop);
  addResident(pop);
  // A coordinate of -1 is "none" in every free record: it must not be taken for a place.
  EXPECT_EQ(pop.Kill_person(-1, -1), 0);
  pop.Kill_person(60, 60);
  EXPECT_EQ(pop.Get_anzahl_einwohner(), 2);
  EXPECT_EQ(pop.Get_buildingList().size(), 2u);
  EXPECT_TRUE(checkIslandInvariants(insel));
}

TEST_F(Residents, SettersFollowTheModesAndTheFoodPriceStopsAtZero) {
  pop.Set_preis_nahrung(1, 0);
  pop.Set_preis_nahrung(2, 1);
  EXPECT_EQ(pop.Get_preis_nahrung(), 3.0f);
  pop.Set_preis_nahrung(-5, 1);
  EXPECT_EQ(pop.Get_preis_nahrung(), 0.0f);
  pop.Set_preis_nahrung(4, 7);
  EXPECT_EQ(pop.Get_preis_nahrung(), 0.0f);
  pop.Set_einkommen(3, 1);
  EXPECT_EQ(pop.Get_einkommen(), 13);
  pop.Set_einkommen(20, -1);  // the population does not clamp; the island's levers do
  EXPECT_EQ(pop.Get_einkommen(), -7);
  pop.Set_miete(5, 0);
  pop.Set_miete(1, -1);
  pop.Set_miete(9, 3);
  EXPECT_EQ(pop.Get_miete(), 4);
}

TEST_F(Residents, AveragePurseIsAWholeNumberAndZeroWithoutResidents) {
  EXPECT_EQ(pop.Get_average_geldbeutel(), 0);
  build(KIND_HAUS, 3, 3);
  for (int i = 0; i < 3; i++) addResident(pop);
  EXPECT_EQ(pop.Get_average_geldbeutel(), 10);
  pop.Set_einkommen(5, 0);
  addResident(pop);
  EXPECT_EQ(pop.Get_average_geldbeutel(), 35 / 4);
}
