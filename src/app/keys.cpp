// The added keys' table and their actions.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/keys.h"

#include "app/clock.h"
#include "app/opponent.h"
#include "app/session.h"
#include "frame/util.h"
#include "gui/gui.h"
#include "gui/statistics.h"
#include "island/island.h"

#include <allegro.h>

#include <iostream>
#include <iterator>

const KeyBinding ADDED_KEYS[] = {
    {KEY_P, KeyAction::Pause},       {KEY_1, KeyAction::Speed1},      {KEY_2, KeyAction::Speed2},
    {KEY_3, KeyAction::Speed4},      {KEY_M, KeyAction::Minimap},     {KEY_G, KeyAction::Graphs},
    {KEY_HOME, KeyAction::Home},     {KEY_F12, KeyAction::Screenshot}, {KEY_W, KeyAction::WorkSteps},
    {KEY_F1, KeyAction::Keys},
    {KEY_R, KeyAction::Reload},
};
static_assert(std::size(ADDED_KEYS) == ADDED_KEY_COUNT, "one binding per added key");

namespace {

// Diagnostics like Q and K: the residents' work steps so far, against the clock.
void printWorkSteps(const GameClock& clock, long logicSteps, const GameObjects& objects) {
  long steps = 0;
  for (int owner = 1; owner <= 2; owner++)
    if (const GoldLedger* b = objects.insel->Get_ledger(owner)) steps += b->workSteps;
  std::cout << "work steps: " << steps << " clock: " << clock.Now() << " logic steps: " << logicSteps
            << " samples: " << objects.gui->Get_statistics()->Get_samples().size() << " speed: " << clock.Speed()
            << (clock.Paused() ? " paused" : "") << std::endl;
}

}  // namespace

void addedKeys(GameClock& clock, long logicSteps, const GameObjects& objects) {
  for (const KeyBinding& b : ADDED_KEYS) {
    if (getKeyState(b.key) != KEY_PRESSED) continue;
    switch (b.action) {
      case KeyAction::Pause: clock.Set_pause(!clock.Paused()); break;
      case KeyAction::Speed1: clock.Set_speed(1); break;
      case KeyAction::Speed2: clock.Set_speed(2); break;
      case KeyAction::Speed4: clock.Set_speed(4); break;
      case KeyAction::Minimap: objects.gui->Toggle_minimap(); break;
      case KeyAction::Graphs: objects.gui->Toggle_graphs(); break;
      case KeyAction::Home: objects.gui->Go_home(); break;
      case KeyAction::Screenshot: objects.gui->Screenshot(); break;
      case KeyAction::WorkSteps: printWorkSteps(clock, logicSteps, objects); break;
      case KeyAction::Keys: objects.gui->Toggle_keys(); break;
      case KeyAction::Reload:
        if (keyHeld(KEY_LCONTROL) || keyHeld(KEY_RCONTROL)) reloadOpponent(objects);
        break;
    }
  }
}
