// Questions the island answers without changing anything: why a build or demolition would be
// refused.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "island/island.h"

#include "world/objects.h"

// The rules of building, in order: on the island, free (roads and buildings of either owner
// block), then each good in turn. build() goes by this answer.
Refusal Insel::Check_build(int kind, int x, int y, const Lager* stock, short owner) {
  (void)owner;  // both owners build under the same rules
  Refusal a;
  if (!onIsland(x, y)) {
    a.reason = REFUSAL_OFF_ISLAND;
    return a;
  }
  if (array[x][y]->Get_owner() != 0) {
    a.reason = REFUSAL_TAKEN;
    return a;
  }
  const int* cost = kosten.of(kind);
  if (!cost || !stock) {
    a.reason = REFUSAL_NOTHING;
    return a;
  }
  const double have[4] = {stock->getholz(), stock->geterz(), stock->getnahrung(), stock->getgold()};
  for (int g = 0; g < 4; g++) {
    if (have[g] < cost[g]) {
      a.reason = REFUSAL_SHORT;
      a.good = g;
      a.inStock = have[g];
      a.cost = cost[g];
      return a;
    }
  }
  return a;
}

Refusal Insel::Check_demolition(int x, int y, int owner) {
  Refusal a;
  if (!onIsland(x, y))
    a.reason = REFUSAL_OFF_ISLAND;
  else if (array[x][y]->Get_owner() == 0)
    a.reason = REFUSAL_NOTHING;
  else if (array[x][y]->Get_owner() != owner)
    a.reason = REFUSAL_NOT_YOURS;
  return a;
}
