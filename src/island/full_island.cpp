// The full island: every field built by both owners, residents up to a given count.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "island/full_island.h"

#include "population/einwohner.h"
#include "world/objects.h"
#include "island/island.h"

namespace {

const double PLENTY = 1e9;

void fill(Lager* l) {
  l->setholz(PLENTY, 0);
  l->seterz(PLENTY, 0);
  l->setnahrung(PLENTY, 0);
  l->setgold(PLENTY, 0);
}

// The kinds of the table in the order of their job pass (market houses, farms, the others), and
// the first house and the first road.
struct Plan {
  int workplaces[KIND_COUNT] = {};
  int count = 0;
  int house = -1;
  int road = -1;
};
constexpr Plan plan() {
  Plan p;
  for (int pass = 0; pass < KIND_COUNT; pass++)
    for (const KindRow& r : KINDS)
      if (r.jobPass == pass) p.workplaces[p.count++] = r.kind;
  for (const KindRow& r : KINDS) {
    if (r.role == KindRole::House && p.house < 0) p.house = r.kind;
    if (r.role == KindRole::Road && p.road < 0) p.road = r.kind;
  }
  return p;
}
constexpr Plan PLAN = plan();

// Which kind stands at (x, y): houses above the roads, workplaces below, every kind of workplace
// in turn along a row and shifted from one row to the next.
int kindAt(int x, int y) {
  switch (y % FULL_PERIOD) {
    case 0: return PLAN.house;
    case 1: return PLAN.road;
    default: return PLAN.workplaces[(x + y / FULL_PERIOD) % PLAN.count];
  }
}

}  // namespace

void buildFullIsland(Insel& insel, int residents) {
  fill(insel.give_lager());
  fill(insel.give_ki_lager());
  const SettingsCache once;
  for (int x = 0; x < ISLAND_SIDE; x++) {
    const short owner = x < ISLAND_SIDE / 2 ? 1 : 2;
    Lager* l = owner == 1 ? insel.give_lager() : insel.give_ki_lager();
    for (int y = 0; y < ISLAND_SIDE; y++) insel.build(kindAt(x, y), x, y, l, owner);
  }
  if (residents > Einwohner::MAX_EINWOHNER) residents = Einwohner::MAX_EINWOHNER;
  for (Einwohner* pop : {insel.Give_einwohner(), insel.Give_ki_einwohner()}) {
    // About one arrival in ten calls on this island; the bound only guards against settings
    // under which nobody ever comes.
    for (long i = 0; i < 1000L * Einwohner::MAX_EINWOHNER && pop->Get_anzahl_einwohner() < residents; i++) {
      pop->Find_a_place_to_live();
      pop->Find_a_place_to_work();
    }
  }
  fill(insel.give_lager());
  fill(insel.give_ki_lager());
}
