// Questions the island answers without changing anything: why a build or demolition would be
// refused, and the owners' gold accounts.
#include "world/world.h"

#include "population/einwohner.h"
#include "world/objects.h"

// The rules of building, in order: on the island, free (roads and buildings of either owner
// block), then each good in turn. build() goes by this answer.
Ablehnung Insel::Bau_pruefen(int kind, int x, int y, const Lager* stock, short owner) {
  (void)owner;  // both owners build under the same rules
  Ablehnung a;
  if (!onIsland(x, y)) {
    a.grund = ABL_AUSSERHALB;
    return a;
  }
  if (array[x][y]->Get_owner() != 0) {
    a.grund = ABL_BELEGT;
    return a;
  }
  const int* cost = kosten.of(kind);
  if (!cost || !stock) {
    a.grund = ABL_NICHTS;
    return a;
  }
  const double have[4] = {stock->getholz(), stock->geterz(), stock->getnahrung(), stock->getgold()};
  for (int g = 0; g < 4; g++) {
    if (have[g] < cost[g]) {
      a.grund = ABL_MANGEL;
      a.gut = g;
      a.vorhanden = have[g];
      a.kosten = cost[g];
      return a;
    }
  }
  return a;
}

Ablehnung Insel::Abriss_pruefen(int x, int y, int owner) {
  Ablehnung a;
  if (!onIsland(x, y))
    a.grund = ABL_AUSSERHALB;
  else if (array[x][y]->Get_owner() == 0)
    a.grund = ABL_NICHTS;
  else if (array[x][y]->Get_owner() != owner)
    a.grund = ABL_NICHT_DEIN;
  return a;
}

void Insel::Buchfuehrung() {
  if (buchAn) return;
  buchAn = true;
  buch[0] = Kassenbuch();
  buch[1] = Kassenbuch();
  einwohner->Set_kassenbuch(&buch[0]);
  ki_einwohner->Set_kassenbuch(&buch[1]);
}

const Kassenbuch* Insel::Get_kassenbuch(int owner) const {
  if (!buchAn || (owner != 1 && owner != 2)) return nullptr;
  return &buch[owner - 1];
}
