// The full island: every field built by both owners, residents up to a given count.
#include "population/full_island.h"

#include "population/einwohner.h"
#include "world/objects.h"
#include "world/world.h"

namespace {

const double PLENTY = 1e9;

void fill(Lager* l) {
  l->setholz(PLENTY, 0);
  l->seterz(PLENTY, 0);
  l->setnahrung(PLENTY, 0);
  l->setgold(PLENTY, 0);
}

// Which kind stands at (x, y): houses above the roads, workplaces below, the five kinds in turn
// along a row and shifted from one row to the next.
int kindAt(int x, int y) {
  switch (y % FULL_PERIOD) {
    case 0: return KIND_HAUS;
    case 1: return KIND_FELDWEG;
    default: {
      static const int WORKPLACES[5] = {KIND_MARKTHAUS, KIND_FARM, KIND_LUMBERJACKSHUT, KIND_ERZMINE, KIND_GOLDMINE};
      return WORKPLACES[(x + y / FULL_PERIOD) % 5];
    }
  }
}

}  // namespace

void buildFullIsland(Insel& insel, int residents) {
  fill(insel.give_lager());
  fill(insel.give_ki_lager());
  const SettingsCache once;
  for (int x = 0; x < INSEL_SIZE; x++) {
    const short owner = x < INSEL_SIZE / 2 ? 1 : 2;
    Lager* l = owner == 1 ? insel.give_lager() : insel.give_ki_lager();
    for (int y = 0; y < INSEL_SIZE; y++) insel.build(kindAt(x, y), x, y, l, owner);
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
