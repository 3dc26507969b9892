// What each action of the key table does.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/keys.h"

#include "app/clock.h"
#include "app/opponent.h"
#include "app/session.h"
#include "frame/config.h"
#include "frame/scaled_screen.h"
#include "frame/util.h"
#include "gui/gui.h"
#include "gui/key_rows.h"
#include "gui/statistics.h"
#include "island/island.h"
#include "gui/graphs.h"
#include "sound/sound.h"

#include <allegro.h>

#include <cstdio>
#include <iostream>
#include <string>

// An action without its case is an error, not a key that silently does nothing.
#pragma GCC diagnostic error "-Wswitch"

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

// N: every sound off or back on, kept in the settings; the description panel says which (and
// when it could not be kept).
void mute(const GameObjects& objects) {
  toggleMute();
  std::string reason;
  const bool kept = keepSoundVolumes(&reason);
  if (!kept) std::fprintf(stderr, "vantorra: the sound settings are not kept: %s\n", reason.c_str());
  if (!objects.gui || !objects.texte) return;
  TextCache words(objects.texte);
  const bool muted = soundVolumes().muted;
  objects.gui->Message(words(muted ? "00802" : "00803"),
                       kept ? words(muted ? "00804" : "00805") : words("00806"), !kept);
}

// Full screen and back; the choice is kept in the settings for the next start. A display that
// cannot switch leaves the picture as it was, and the panel says why.
void switchScreen(const GameObjects& objects) {
  const bool on = !fullScreen;
  std::string why;
  if (!switchFullScreen(on, &why)) {
    objects.gui->Notice(on ? "00770" : "00771", why, true);
    return;
  }
  if (!writeSetting("fenster", "vollbild", on ? "1" : "0", &why)) objects.gui->Notice("00772", why, true);
}

// The row's modifiers are down; others are not looked at.
bool modifiersHeld(int modifiers) {
  return (!(modifiers & MOD_SHIFT) || shiftHeld()) && (!(modifiers & MOD_CTRL) || ctrlHeld()) &&
         (!(modifiers & MOD_ALT) || altHeld());
}

}  // namespace

void addedKeys(GameClock& clock, long logicSteps, const GameObjects& objects) {
  int pressed[KEY_MAX];
  for (int i = 0; i < KEY_ROW_COUNT; i++) {
    const KeyRow& b = KEY_ROWS[i];
    if (b.action == KeyAction::None) continue;
    // A key's press is read once a step, by its first row with an action: rows that share the
    // key (a plain and a Ctrl row of one letter) see the same press.
    int first = 0;
    while (KEY_ROWS[first].key != b.key || KEY_ROWS[first].action == KeyAction::None) first++;
    if (first == i) pressed[b.key] = getKeyState(b.key);
    if (pressed[b.key] != KEY_PRESSED || !modifiersHeld(b.modifiers)) continue;
    switch (b.action) {
      case KeyAction::None:
      case KeyAction::Count: break;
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
      case KeyAction::Reload: reloadOpponent(objects); break;
      case KeyAction::Mute: mute(objects); break;
      case KeyAction::FullScreen: switchScreen(objects); break;
    }
  }
}
