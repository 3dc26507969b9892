// One logic step: the island first, then the opponent when its run is due.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/step.h"

#include "app/clock.h"
#include "ki/ki.h"
#include "island/island.h"

#include <iostream>

void logicStep(Insel* insel, KIntelligenz* ki, GameClock& clock, KIntelligenz* player) {
  insel->tick();
  if (clock.Opponent_due()) {
    ki->Think();
    ki->Draw();
    if (player) player->Think();
    std::cout.flush();  // what the run wrote (the script's cout) is shown now, not when a buffer fills
  }
}
